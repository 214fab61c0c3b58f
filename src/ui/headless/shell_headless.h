// The headless shell, help viewer and clipboard: recorders and an in-memory clipboard.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/ports.h"

namespace ui::headless {

// Calls to the shell and to help are appended to lists in call order and start nothing, so a test
// compares the lists with what it expects. The defaulted equality compares every field, which lets
// a whole record be checked at once. The clipboard keeps just its latest text and a count of
// writes.
struct ShellOpen {
    std::string file;
    std::string parameters;
    std::string directory;
    std::string verb;  // empty: the file's default verb
    friend bool operator==(const ShellOpen&, const ShellOpen&) = default;
};

class HeadlessShell final : public Shell {
public:
    void open(const std::string& file, const std::string& parameters, const std::string& directory) override {
        // The empty braces leave the verb blank, which tells this call from execute with a named
        // verb.
        opened_.push_back({file, parameters, directory, {}});
    }
    void execute(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory) override {
        // The verb comes first in the call but last in the record; all four are strings, so a
        // swapped order would still compile.
        opened_.push_back({file, parameters, directory, verb});
    }
    [[nodiscard]] const std::vector<ShellOpen>& opened() const { return opened_; }

private:
    std::vector<ShellOpen> opened_;
};

struct HelpCall {
    std::string file;
    int context = 0;
    friend bool operator==(const HelpCall&, const HelpCall&) = default;
};

class HeadlessHelp final : public Help {
public:
    bool showContext(const std::string& helpFile, int context) override {
        calls_.push_back({helpFile, context});
        // The call is recorded whatever the result, so failed calls are listed too.
        return result_;
    }
    // What WinHelp answers from now on.
    void setResult(bool result) { result_ = result; }
    [[nodiscard]] const std::vector<HelpCall>& calls() const { return calls_; }

private:
    bool result_ = true;
    std::vector<HelpCall> calls_;
};

class HeadlessClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override {
        text_ = text;
        ++writes_;
    }
    std::optional<std::string> text() override { return text_; }
    [[nodiscard]] int writes() const { return writes_; }

private:
    // Holds nothing until the first setText; setting "" afterwards gives an empty string, not an
    // empty optional.
    std::optional<std::string> text_;
    int writes_ = 0;
};

}  // namespace ui::headless
