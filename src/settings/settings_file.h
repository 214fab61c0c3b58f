// The settings accessor: ReadString, ReadInteger, WriteString and WriteInteger on one INI
// file, opened for a use and released after it. Also used for theme files, which are INI
// files read by the same rules. A save of several keys collects them in a `SettingsEdit` and
// commits it once: the file is read afresh, every write applied in its order, and the file
// replaced in one step, so a save is either wholly on disk or not at all.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ports/ports.h"
#include "settings/ini.h"

namespace settings {

inline constexpr const char* kSettingsFileName = "QimPA.QiF";

// Raised by a failed write; its message is "Unable to write to <path>".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& path);
};

// The writes of one save, in the order they are to be applied. Collecting them touches no
// file; `SettingsFile::commit` applies them.
class SettingsEdit {
public:
    struct Write {
        std::string section;
        std::string key;
        std::string value;
    };

    void writeString(const std::string& section, const std::string& key, const std::string& value);
    // The signed decimal text of `value`.
    void writeInteger(const std::string& section, const std::string& key, int value);

    [[nodiscard]] const std::vector<Write>& writes() const { return writes_; }
    [[nodiscard]] bool empty() const { return writes_.empty(); }

private:
    std::vector<Write> writes_;
};

class SettingsFile {
public:
    // Opens the file at `path` (UTF-8). A missing or unreadable file reads as empty. Nothing is
    // created until a write.
    SettingsFile(ui::FileSystem& files, ui::TextCodec& codec, std::string path);

    // The value whole, however long; `defaultValue` when the key is missing.
    [[nodiscard]] std::string readString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const;
    [[nodiscard]] int readInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // Applies the batch: reads the file as it is on disk now (so keys another instance wrote
    // meanwhile are kept), applies every write in the batch's order (a key that is new goes to
    // the end of its section, so new keys follow one another in that order), and replaces the
    // file once. The file keeps its encoding and every byte the writes do not change, unless it
    // is ANSI text and a write holds text the code page lacks: then all of it is written as
    // UTF-16LE with its mark, so nothing is lost. Throws WriteError when the file cannot be read back or written; the file on
    // disk is then exactly as it was, and so is what this accessor reads. An empty batch
    // touches nothing.
    void commit(const SettingsEdit& edit);
    // A batch of one write.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    void apply(IniDocument& document, const SettingsEdit::Write& write) const;

    ui::FileSystem& files_;
    ui::TextCodec& codec_;
    std::string path_;
    IniDocument document_;
};

// The integer encoding of the settings file: "0x"/"0X" + hex when longer than 2 characters,
// "$" + hex, or decimal with an optional sign; nothing when the text does not parse as a 32-bit
// integer. Hexadecimal gives the 32 bits as they are ("0x80000018" is -2147483624).
[[nodiscard]] std::optional<int> parseInteger(const std::string& text);

// The folder of the running executable with its trailing separator ("\\" or "/", whichever the
// path uses last); empty for a bare file name.
[[nodiscard]] std::string programFolder(const std::string& exePath);

}  // namespace settings
