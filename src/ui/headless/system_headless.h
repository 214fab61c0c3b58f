// The headless screen, process and single-instance mutex: settable values and recorders.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ports/ports.h"

namespace ui::headless {

class HeadlessScreen final : public Screen {
public:
    int width() override { return width_; }
    int height() override { return height_; }
    std::optional<Point> cursorPos() override { return cursor_; }
    int dpi() override { return dpi_; }

    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void setCursor(Point screen) { cursor_ = screen; }
    // The display's scale; a form hears of a later change through its DPI event.
    void setDpi(int dpi) { dpi_ = dpi; }
    // GetCursorPos fails from now on (a locked workstation, a secure desktop).
    void failCursor() { cursor_.reset(); }

private:
    int width_ = 1024;
    int height_ = 768;
    int dpi_ = 96;
    std::optional<Point> cursor_ = Point{0, 0};
};

class HeadlessProcess final : public Process {
public:
    std::string exePath() override { return exePath_; }
    std::vector<std::string> arguments() override { return arguments_; }
    OsVersion osVersion() override { return osVersion_; }
    void winExec(const std::string& commandLine) override {
        winExecs_.push_back(commandLine);
        if (onWinExec) onWinExec(commandLine);
    }
    // Runs at each start, so a test can look at what the new process would inherit (its
    // current folder).
    std::function<void(const std::string& commandLine)> onWinExec;

    void setExePath(std::string path) { exePath_ = std::move(path); }
    void setArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    void setOsVersion(OsVersion version) { osVersion_ = version; }
    [[nodiscard]] const std::vector<std::string>& winExecs() const { return winExecs_; }

private:
    std::string exePath_ = "C:\\Program Files\\Qim Panel\\qimpanel.exe";
    std::vector<std::string> arguments_;
    OsVersion osVersion_{2, 5};
    std::vector<std::string> winExecs_;
};

// The named mutexes of the system, which two headless processes of one test share so that
// the second one finds the first one's mutex.
struct MutexNames {
    std::set<std::string> owned;  // names are case-sensitive, as the system's are
};

class HeadlessMutex final : public Mutex {
public:
    static constexpr std::uint32_t kErrorAlreadyExists = 183;
    static constexpr std::uint32_t kErrorAccessDenied = 5;

    explicit HeadlessMutex(std::shared_ptr<MutexNames> names) : names_(std::move(names)) {}
    std::uint32_t createOwned(const std::string& name) override;

    // Every creation fails with this error (0: creations succeed).
    void setFailure(std::uint32_t error) { failure_ = error; }
    [[nodiscard]] const std::vector<std::string>& created() const { return created_; }
    [[nodiscard]] const std::shared_ptr<MutexNames>& names() const { return names_; }

private:
    std::shared_ptr<MutexNames> names_;
    std::uint32_t failure_ = 0;
    std::vector<std::string> created_;
};

}  // namespace ui::headless
