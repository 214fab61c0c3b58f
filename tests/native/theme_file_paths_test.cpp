// Where a theme's companions are looked for: the bitmaps in the theme file's folder, the note
// beside it under the same name with the extension ".ps". A dot in a folder name or a drive
// colon must not be taken for the file's extension or folder.
#include <gtest/gtest.h>

#include <string>

#include "themes/theme_file.h"

namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* note;
};

const PathCase kPathCases[] = {
    {"C:\\Themes\\grey\\skin.qsf", "C:\\Themes\\grey\\", "C:\\Themes\\grey\\skin.ps"},
    {"C:\\Themes\\grey\\skin", "C:\\Themes\\grey\\", "C:\\Themes\\grey\\skin.ps"},
    {"C:\\Themes.old\\skin", "C:\\Themes.old\\", "C:\\Themes.old\\skin.ps"},
    {"C:\\Themes.old\\my.skin.qsf", "C:\\Themes.old\\", "C:\\Themes.old\\my.skin.ps"},
    {"C:\\Themes\\skin.", "C:\\Themes\\", "C:\\Themes\\skin.ps"},
    {"C:\\Themes\\.qsf", "C:\\Themes\\", "C:\\Themes\\.ps"},
    {"/home/user/themes/skin.qsf", "/home/user/themes/", "/home/user/themes/skin.ps"},
    {"skin.qif", "", "skin.ps"},
    {"skin", "", "skin.ps"},
    {"C:skin.qsf", "C:", "C:skin.ps"},
    {"", "", ".ps"},
};

TEST(ThemeFilePaths, FolderAndNoteFile) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(std::string("path \"") + c.path + "\"");
        EXPECT_EQ(themes::themeFolder(c.path), c.folder);
        EXPECT_EQ(themes::themeNoteFile(c.path), c.note);
    }
}

}  // namespace
