// The theme file: an INI text file ("*.qsf") with its seven bitmaps under fixed names in the
// same folder and an optional note file beside it. `readThemeFile` checks that a file is a
// theme of this program, asking the user where the file is doubtful, and reads it for the
// interface page (identification only) or for the editor (everything). `writeThemeFile` saves
// the editor's theme, updating an existing file in place so that keys the editor does not
// know, such as a hand-written [skin] section, survive. Both report to the user themselves.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "ports/ports.h"
#include "themes/theme_types.h"

namespace themes {

// The ports the theme file needs; the caller owns them.
struct ThemeFilePorts {
    ui::FileSystem& files;
    ui::TextCodec& codec;
    ui::MessageBoxes& messages;
    ui::Form* owner = nullptr;  // the window the boxes are modal to
};

enum class ThemeReadMode { Info, Editor };

// What the theme editor holds: the identification fields and the note (its `ThemeInfo`
// part), the hide button's four fields as typed (texts, not numbers) and the seven bitmaps,
// each with a flag telling whether a bitmap has been loaded into it. `loaded` follows the
// order of kSkinImageSlots.
struct ThemeEditorContent : ThemeInfo {
    std::string a = kHideKeys[0].editorDefault;
    std::string b = kHideKeys[1].editorDefault;
    std::string x = kHideKeys[2].editorDefault;
    std::string y = kHideKeys[3].editorDefault;
    SkinImages images;
    std::array<bool, kSkinImageCount> loaded{};
};

// The note of a theme that has no readable note file.
inline constexpr const char* kNoNote = "( без комментариев )";

// How much of a note file is read: a note is a few lines of text, and the pages show it
// whole. A longer file gives its lines that lie wholly within this many bytes.
inline constexpr std::size_t kNoteBytes = 4 * 1024;

// Reads the theme at `path`. Info mode fills `*info`; editor mode loads the bitmaps into
// `*editor` one by one (a bitmap that loaded stays loaded even when a later one fails) and
// sets its text fields only when everything loaded. With `quiet`, nothing is shown and every
// question counts as answered No. Returns whether the theme was accepted and read.
[[nodiscard]] bool readThemeFile(const ThemeFilePorts& ports, const std::string& path, ThemeReadMode mode, bool quiet,
                                 ThemeInfo* info, ThemeEditorContent* editor);

// Saves `theme` as the theme file `path` (its keys in one replacement of the file), its
// bitmaps into that file's folder and its note, when not empty, into the note file. Refuses,
// with a message, when a bitmap is missing. The save lands whole or not at all: on a failed
// write every file written before it is put back as it was (a file the save created is
// removed), and the failure is shown.
void writeThemeFile(const ThemeFilePorts& ports, const std::string& path, const ThemeEditorContent& theme);

// The files a save of `theme` as `path` writes, in the order it writes them: the theme file,
// the seven bitmaps, then the note file when the note is not empty.
[[nodiscard]] std::vector<std::string> themeSaveFiles(const std::string& path, const ThemeEditorContent& theme);

// The folder part of a theme file's path with its trailing separator, or "" when the path
// names no folder. The theme's bitmaps lie there.
[[nodiscard]] std::string themeFolder(const std::string& path);

// The note file of a theme file: its path with the extension replaced by ".ps", or with
// ".ps" appended when the name has no extension.
[[nodiscard]] std::string themeNoteFile(const std::string& path);

}  // namespace themes
