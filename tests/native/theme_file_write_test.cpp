// writeThemeFile: what a saved theme consists of, that an existing file is updated rather
// than replaced, the refusal when a bitmap is missing, a failure part-way through undone, and that
// every bitmap goes back to disk in the depth it came with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/version.h"
#include "settings/ini.h"
#include "settings/settings_file.h"
#include "settings/text_encoding.h"
#include "theme_file_test_support.h"

namespace theme_file_test {
namespace {

using ui::MessageResult;

constexpr const char* kTheme = "C:\\Themes\\mine\\skin.qsf";
constexpr const char* kNote = "C:\\Themes\\mine\\skin.ps";
constexpr const char* kFolder = "C:\\Themes\\mine\\";

// Every file the save may write, in the order it writes them.
std::vector<std::string> savedFiles() {
    std::vector<std::string> paths = {kTheme};
    for (const char* name : kBitmapNames) paths.push_back(std::string(kFolder) + name);
    paths.push_back(kNote);
    return paths;
}

class ThemeFileWrite : public ThemeFileTest {
protected:
    [[nodiscard]] std::string value(const std::string& path, const std::string& section, const std::string& key) {
        return settings::SettingsFile(files, codec, path).readString(section, key, "<missing>");
    }
    // Position of `needle` in the file's text; npos when absent.
    [[nodiscard]] std::size_t at(const std::string& path, const std::string& needle) const {
        return textOf(path).find(needle);
    }
};

TEST_F(ThemeFileWrite, NewThemeHasEveryKeyInOrderAndReadsBack) {
    const themes::ThemeEditorContent theme = editorContent();
    themes::writeThemeFile(ports, kTheme, theme);
    expectBoxes({});

    const std::vector<std::string> order = {"[info]",
                                            "application=QimPA",
                                            "support=30",
                                            "type=skin",
                                            "name=Проба",
                                            "version=2.5",
                                            "author=Автор",
                                            "mail=a@example.org",
                                            "web=http://example.org",
                                            "generator=QPA.2.3.1.1",
                                            "[hide]",
                                            "a=12",
                                            "b=14",
                                            "x=6",
                                            "y=30"};
    std::size_t last = 0;
    for (const std::string& line : order) {
        SCOPED_TRACE(line);
        const std::size_t position = at(kTheme, line);
        ASSERT_NE(position, std::string::npos) << textOf(kTheme);
        EXPECT_GE(position, last);
        last = position;
    }
    EXPECT_EQ(value(kTheme, "info", "generator"), std::string("QPA.2.") + "3.1.1");
    EXPECT_EQ(value(kTheme, "info", "generator"), base::GeneratorTag);
    EXPECT_EQ(textOf(kNote), "первая строка\r\nвторая\r\n");
    EXPECT_EQ(*files.fileText(kNote), codec.toAnsi("первая строка\r\nвторая\r\n")) << "the note is Windows-1251";

    themes::ThemeEditorContent back;
    ASSERT_TRUE(readEditor(kTheme, back));
    EXPECT_EQ(back.name, theme.name);
    EXPECT_EQ(back.version, theme.version);
    EXPECT_EQ(back.author, theme.author);
    EXPECT_EQ(back.mail, theme.mail);
    EXPECT_EQ(back.web, theme.web);
    EXPECT_EQ(back.note, "первая строка\r\nвторая\r\n");
    EXPECT_EQ(back.a, "12");
    EXPECT_EQ(back.b, "14");
    EXPECT_EQ(back.x, "6");
    EXPECT_EQ(back.y, "30");
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        SCOPED_TRACE(kBitmapNames[i]);
        EXPECT_TRUE(
            (back.images.*themes::kSkinImageSlots[i].image).samePixels(theme.images.*themes::kSkinImageSlots[i].image));
    }
    EXPECT_EQ(files.writeCount(), 1 + 7 + 1) << "one write for the keys, one per bitmap and one for the note";
}

TEST_F(ThemeFileWrite, NoteLinesEachEndWithCrLf) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"one", "one\r\n"}, {"one\r\n", "one\r\n"},     {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"\r\n", "\r\n"},   {"a\r\n\r\n", "a\r\n\r\n"},
    };
    for (const auto& [note, written] : cases) {
        SCOPED_TRACE("note \"" + note + "\"");
        themes::ThemeEditorContent theme = editorContent();
        theme.note = note;
        themes::writeThemeFile(ports, kTheme, theme);
        EXPECT_EQ(*files.fileText(kNote), written);
    }
}

TEST_F(ThemeFileWrite, SavingOverAThemeKeepsWhatTheEditorDoesNotWrite) {
    putText(kTheme,
            "; made by hand\r\n[info]\r\nname=Old\r\napplication=QimPA\r\nextra=kept\r\n\r\n"
            "[skin]\r\nshape=2\r\nface=2\r\nbutton=2\r\n\r\n[hide]\r\ny=300\r\n");
    themes::writeThemeFile(ports, kTheme, editorContent());
    expectBoxes({});

    EXPECT_EQ(value(kTheme, "skin", "shape"), "2");
    EXPECT_EQ(value(kTheme, "skin", "face"), "2");
    EXPECT_EQ(value(kTheme, "skin", "button"), "2");
    EXPECT_EQ(value(kTheme, "info", "extra"), "kept");
    EXPECT_EQ(value(kTheme, "info", "name"), "Проба");
    EXPECT_EQ(value(kTheme, "hide", "y"), "30");
    EXPECT_NE(at(kTheme, "; made by hand"), std::string::npos);
    // Updated in place: an existing key keeps its line, a new key goes to the end of its section.
    EXPECT_LT(at(kTheme, "name=Проба"), at(kTheme, "application=QimPA"));
    EXPECT_LT(at(kTheme, "extra=kept"), at(kTheme, "support=30"));
    EXPECT_LT(at(kTheme, "generator="), at(kTheme, "[skin]"));
    EXPECT_LT(at(kTheme, "[skin]"), at(kTheme, "[hide]"));
    EXPECT_LT(at(kTheme, "y=30"), at(kTheme, "a=12"));
    EXPECT_EQ(at(kTheme, "name=Old"), std::string::npos);

    // The panel still finds its [skin] keys after the editor saved over the file.
    settings::SettingsFile reread(files, codec, kTheme);
    EXPECT_EQ(reread.readInteger("skin", "shape", 0), 2);
}

TEST_F(ThemeFileWrite, TwoThemesInOneFolderShareOneSetOfBitmaps) {
    const std::string second = std::string(kFolder) + "other.qsf";
    themes::writeThemeFile(ports, kTheme, editorContent(8, 0));
    themes::ThemeEditorContent other = editorContent(24, 50);
    other.name = "Вторая";
    themes::writeThemeFile(ports, second, other);
    expectBoxes({});

    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        SCOPED_TRACE(kBitmapNames[i]);
        auto picture = decode(files.readFile(std::string(kFolder) + kBitmapNames[i]));
        ASSERT_TRUE(picture.has_value());
        EXPECT_TRUE(picture->samePixels(samplePicture(50 + static_cast<int>(i))));
        EXPECT_EQ(picture->bitsPerPixel(), 24);
    }
    // Both theme files stand, and opening the first now shows the second's bitmaps.
    EXPECT_EQ(value(kTheme, "info", "name"), "Проба");
    EXPECT_EQ(value(second, "info", "name"), "Вторая");
    themes::ThemeEditorContent first;
    ASSERT_TRUE(readEditor(kTheme, first));
    EXPECT_TRUE(first.images.face.samePixels(samplePicture(50)));
}

TEST_F(ThemeFileWrite, EmptyNoteLeavesAnOldNoteFile) {
    putText(kNote, "старая заметка");
    themes::ThemeEditorContent theme = editorContent();
    theme.note.clear();
    themes::writeThemeFile(ports, kTheme, theme);
    expectBoxes({});
    EXPECT_EQ(textOf(kNote), "старая заметка");

    themes::ThemeInfo info;
    ASSERT_TRUE(readInfo(kTheme, false, info));
    EXPECT_EQ(info.note, "старая заметка");
}

TEST_F(ThemeFileWrite, EmptyNoteWritesNoNoteFile) {
    themes::ThemeEditorContent theme = editorContent();
    theme.note.clear();
    themes::writeThemeFile(ports, kTheme, theme);
    EXPECT_FALSE(files.exists(kNote));
}

TEST_F(ThemeFileWrite, RefusedWhileABitmapIsNotLoaded) {
    for (std::size_t missing = 0; missing < themes::kSkinImageCount; ++missing) {
        SCOPED_TRACE(kBitmapNames[missing]);
        files = ui::MemoryFileSystem();
        messages = ui::headless::HeadlessMessageBoxes();
        messages.script(MessageResult::Ok);
        themes::ThemeEditorContent theme = editorContent();
        theme.loaded[missing] = false;
        themes::writeThemeFile(ports, kTheme, theme);
        expectBoxes({{kNotAllImages, kOkBox}});
        EXPECT_EQ(files.writeCount(), 0);
        for (const std::string& path : savedFiles()) EXPECT_FALSE(files.exists(path)) << path;
    }
}

// The disk fills up after n successful writes: the files of those writes are removed again,
// since none was there before, and one message tells the user. The save lands whole or not
// at all.
TEST_F(ThemeFileWrite, FailurePartWayLeavesNoFileOfTheSave) {
    const int totalWrites = 1 + 7 + 1;
    for (int allowed = 0; allowed < totalWrites; ++allowed) {
        SCOPED_TRACE("writes allowed: " + std::to_string(allowed));
        files = ui::MemoryFileSystem();
        messages = ui::headless::HeadlessMessageBoxes();
        messages.script(MessageResult::Ok);
        files.failWritesAfter(allowed);
        const themes::ThemeEditorContent theme = editorContent();
        themes::writeThemeFile(ports, kTheme, theme);
        expectBoxes({{kCannotSave, kOkBox}});
        for (const std::string& path : savedFiles()) EXPECT_FALSE(files.exists(path)) << path;
    }
}

// An existing theme file that cannot be replaced keeps every byte: no key of the failed save
// is half there.
TEST_F(ThemeFileWrite, AFailedKeyWriteLeavesTheThemeFileAsItWas) {
    const std::string before = "[info]\r\napplication=QimPA\r\nname=old\r\n[skin]\r\nshape=1\r\n";
    putText(kTheme, before);
    files.failWritesAfter(0);
    messages.script(MessageResult::Ok);
    themes::writeThemeFile(ports, kTheme, editorContent());
    expectBoxes({{kCannotSave, kOkBox}});
    EXPECT_EQ(textOf(kTheme), before);
}

// Saving over a theme with one of its files read-only: every file the save had replaced
// before it gets its old bytes back, so the folder never holds a mix of two themes.
TEST_F(ThemeFileWrite, AReadOnlyFilePutsBackEveryFileTheSaveHadReplaced) {
    for (const std::string& refused : savedFiles()) {
        SCOPED_TRACE(refused);
        files = ui::MemoryFileSystem();
        messages = ui::headless::HeadlessMessageBoxes();
        for (const std::string& path : savedFiles()) files.setFile(path, "old " + path);
        files.setReadOnly(refused, true);
        messages.script(MessageResult::Ok);
        themes::writeThemeFile(ports, kTheme, editorContent());
        expectBoxes({{kCannotSave, kOkBox}});
        for (const std::string& path : savedFiles()) EXPECT_EQ(textOf(path), "old " + path);
    }
}

TEST_F(ThemeFileWrite, ReadOnlyThemeFileWritesNothingElse) {
    putText(kTheme, "[info]\r\napplication=QimPA\r\n");
    files.setReadOnly(kTheme, true);
    messages.script(MessageResult::Ok);
    themes::writeThemeFile(ports, kTheme, editorContent());
    expectBoxes({{kCannotSave, kOkBox}});
    EXPECT_EQ(textOf(kTheme), "[info]\r\napplication=QimPA\r\n");
    EXPECT_EQ(files.writeCount(), 0);
}

// The note comes last: a refused note removes the theme file and the bitmaps the save had
// just created, and keeps its own old text.
TEST_F(ThemeFileWrite, ReadOnlyNoteFileUndoesEverythingWrittenBeforeIt) {
    putText(kNote, "old");
    files.setReadOnly(kNote, true);
    messages.script(MessageResult::Ok);
    themes::writeThemeFile(ports, kTheme, editorContent());
    expectBoxes({{kCannotSave, kOkBox}});
    EXPECT_FALSE(files.exists(kTheme));
    for (const char* name : kBitmapNames) EXPECT_FALSE(files.exists(std::string(kFolder) + name)) << name;
    EXPECT_EQ(textOf(kNote), "old");
}

// A theme loaded from files of several depths is saved in those depths, with pixels and, for
// the palettised ones, the colour table unchanged: 8-bit in, 8-bit out.
TEST_F(ThemeFileWrite, BitmapsKeepTheirDepthThroughOpenAndSave) {
    putFixture("mixed", "E:\\mixed\\");
    themes::ThemeEditorContent editor;
    ASSERT_TRUE(readEditor("E:\\mixed\\mixed.qsf", editor));
    themes::writeThemeFile(ports, kTheme, editor);
    expectBoxes({});

    const int depths[] = {24, 8, 4, 1, 32, 24, 8};
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        SCOPED_TRACE(kBitmapNames[i]);
        auto original = decode(files.readFile(std::string("E:\\mixed\\") + kBitmapNames[i]));
        auto saved = decode(files.readFile(std::string(kFolder) + kBitmapNames[i]));
        ASSERT_TRUE(original.has_value());
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(original->bitsPerPixel(), depths[i]);
        EXPECT_EQ(saved->bitsPerPixel(), depths[i]);
        EXPECT_TRUE(saved->samePixels(*original));
        EXPECT_EQ(saved->palette(), original->palette());
    }
}

}  // namespace
// The theme's texts read back as typed: on one line, blanks and quotes at their ends kept, and
// text the code page lacks kept by writing the file and the note as UTF-16.
TEST_F(ThemeFileWrite, TextsReadBackAsTypedOnOneLine) {
    themes::ThemeEditorContent theme = editorContent();
    theme.name = " \"Тема\" ";
    theme.author = "Автор\r\n[hide]\r\na=900";
    themes::writeThemeFile(ports, kTheme, theme);
    themes::ThemeEditorContent back;
    ASSERT_TRUE(readEditor(kTheme, back));
    EXPECT_EQ(back.name, " \"Тема\" ");
    EXPECT_EQ(back.author, "Автор [hide] a=900");
    EXPECT_EQ(back.a, "12");
    EXPECT_EQ(settings::detectEncoding(*files.fileText(kTheme)), settings::TextEncoding::Ansi);
}

TEST_F(ThemeFileWrite, TextOutsideTheCodePageIsKeptAsUtf16) {
    themes::ThemeEditorContent theme = editorContent();
    theme.name = "Café Ελληνικά \U0001F600";
    theme.note = "Ελληνικά\nCafé \U0001F600";
    themes::writeThemeFile(ports, kTheme, theme);
    EXPECT_EQ(settings::detectEncoding(*files.fileText(kTheme)), settings::TextEncoding::Utf16Le);
    EXPECT_EQ(settings::detectEncoding(*files.fileText(kNote)), settings::TextEncoding::Utf16Le);
    themes::ThemeEditorContent back;
    ASSERT_TRUE(readEditor(kTheme, back));
    EXPECT_EQ(back.name, theme.name);
    EXPECT_EQ(back.author, "Автор");
    EXPECT_EQ(back.y, "30");
    EXPECT_EQ(back.note, "Ελληνικά\r\nCafé \U0001F600\r\n");
    // A note the code page holds stays in it.
    theme.note = "Заметка";
    themes::writeThemeFile(ports, kTheme, theme);
    EXPECT_EQ(*files.fileText(kNote), codec.toAnsi("Заметка\r\n"));
}

}  // namespace theme_file_test
