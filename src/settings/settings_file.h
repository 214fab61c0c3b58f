// The settings accessor: ReadString, ReadInteger, WriteString and WriteInteger on one INI
// file, opened for a use and released after it. Also used for theme files, which are INI
// files read by the same rules.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "settings/ini.h"
#include "ui/ports.h"

namespace settings {

inline constexpr const char* kSettingsFileName = "QimPA.QiF";
inline constexpr int kMaxTextLength = 1023;

// Raised by a failed write; its message is "Unable to write to <path>".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& path);
};

class SettingsFile {
public:
    // Opens the file at `path` (UTF-8). A missing or unreadable file reads as empty. Nothing is
    // created until a write.
    SettingsFile(ui::FileSystem& files, ui::TextCodec& codec, std::string path);

    [[nodiscard]] std::string readString(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) const;
    [[nodiscard]] int readInteger(const std::string& section, const std::string& key, int defaultValue) const;
    // Both throw WriteError when the file cannot be written; the file on disk stays whole.
    // Each write reads the file afresh, changes one line and replaces the whole file in one
    // step, as the platform's profile writer does, so keys written meanwhile by another
    // instance are kept.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);

    [[nodiscard]] const std::string& path() const { return path_; }

private:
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
