// A theme file read and written as one document. Every key of the file stands here once with
// its default, and the panel's theme loader and the theme file's reader and writer all go
// through this type, so no default is written down twice. The bitmaps and the note file
// beside the theme are not part of it.
#pragma once

#include <string>

#include "ports/ports.h"
#include "settings/settings_file.h"
#include "themes/theme_types.h"

namespace themes {

inline constexpr const char* kInfoSection = "info";
inline constexpr const char* kHideSection = "hide";
inline constexpr const char* kSkinSection = "skin";

// What [info] application and type hold in a theme of this program.
inline constexpr const char* kApplicationMark = "QimPA";
inline constexpr const char* kThemeType = "skin";
// The highest format level this version reads without asking, and writes.
inline constexpr int kSupportedLevel = 30;

// A key of [info] and the default of its reading.
struct InfoKey {
    const char* name;
    const char* defaultValue;
};
namespace InfoKeys {
inline constexpr InfoKey application{"application", ""};
inline constexpr InfoKey support{"support", "30"};
inline constexpr InfoKey type{"type", ""};
inline constexpr InfoKey name{"name", "тема без названия"};
inline constexpr InfoKey version{"version", "1.0"};
inline constexpr InfoKey author{"author", "неизвестный"};
inline constexpr InfoKey mail{"mail", ""};
inline constexpr InfoKey web{"web", ""};
inline constexpr InfoKey generator{"generator", ""};  // written, never read
}  // namespace InfoKeys

class ThemeDocument {
public:
    // Reads the theme file at `path`; a missing or unreadable file reads as empty.
    ThemeDocument(ui::FileSystem& files, ui::TextCodec& codec, std::string path);

    [[nodiscard]] std::string application() const;
    [[nodiscard]] std::string type() const;
    // [info] support as an integer, 30 when missing or not a number.
    [[nodiscard]] int support() const;
    // Name, version, author, mail and web with their defaults; the note is not in the file.
    [[nodiscard]] ThemeInfo identification() const;
    // [hide] as the panel reads it: numbers, the panel's defaults for what is missing or no
    // number.
    [[nodiscard]] HideButtonGeometry hideGeometry() const;
    // [hide] as the editor reads it: the texts, the editor's defaults for what is missing.
    [[nodiscard]] HideButtonTexts hideTexts() const;
    // [skin] shape, 0 (corners cut) when missing.
    [[nodiscard]] int shape() const;
    // The extension of a group's bitmap files: the right-edge variant "bxp" only on the right
    // side and only when [skin] asks for it with exactly 2; otherwise "bmp".
    [[nodiscard]] std::string extension(SkinGroup group, bool right) const;

    // Writes the editor's keys in the file's order, [info] application, support, type, name,
    // version, author, mail, web, generator, then [hide] a, b, x, y, as one replacement of
    // the file that keeps every other key. Throws settings::WriteError when that fails; the
    // file is then as it was.
    void write(const ThemeInfo& info, const HideButtonTexts& hide);

private:
    [[nodiscard]] std::string info(const InfoKey& key) const;

    settings::SettingsFile file_;
};

}  // namespace themes
