// The theme file as one document: each reader's defaults from the one table, the right-edge
// variants of the three bitmap groups, and the editor's keys written in one replacement that
// keeps every other key.
#include <gtest/gtest.h>

#include <string>

#include "ini_file_fixture.h"
#include "themes/theme_document.h"

namespace {

using namespace themes;

// Puts ini text into the fixture's file, opens a ThemeDocument on the same path and compares what
// its readers return, or what is stored after write. The same keys go through several readers, so
// the tests show where these differ in defaults and in treating a value as number or text. Text
// must be set before open is called.
const std::string kTheme = "D:\\Темы\\blue.qsf";

class ThemeDocumentTest : public qim_test::IniFileFixture {
protected:
    // The base class and open() take the same path, so setText, storedText and the document all
    // work on one file.
    ThemeDocumentTest() : IniFileFixture(kTheme) {}
    ThemeDocument open() { return ThemeDocument(files, codec, kTheme); }
};

TEST_F(ThemeDocumentTest, AFileWithoutKeysGivesEachReadersDefaults) {
    // A file that exists but has only a foreign section, so each value below has to come from a
    // default.
    setText("[other]\r\nname=x\r\n");
    const ThemeDocument theme = open();
    EXPECT_EQ(theme.application(), "");
    EXPECT_EQ(theme.type(), "");
    EXPECT_EQ(theme.support(), 30);
    const ThemeInfo info = theme.identification();
    EXPECT_EQ(info.name, "тема без названия");
    EXPECT_EQ(info.version, "1.0");
    EXPECT_EQ(info.author, "неизвестный");
    EXPECT_EQ(info.mail, "");
    EXPECT_EQ(info.web, "");
    const HideButtonGeometry panel = theme.hideGeometry();
    EXPECT_EQ(panel.a, 10);
    EXPECT_EQ(panel.b, 10);
    EXPECT_EQ(panel.x, 7);
    EXPECT_EQ(panel.y, 328) << "the panel's default";
    const HideButtonTexts editor = theme.hideTexts();
    EXPECT_EQ(editor.a, "10");
    EXPECT_EQ(editor.b, "10");
    EXPECT_EQ(editor.x, "7");
    EXPECT_EQ(editor.y, "16") << "the editor's default";
    EXPECT_EQ(theme.shape(), 0);
}

TEST_F(ThemeDocumentTest, HideValuesAreNumbersForThePanelAndTextsForTheEditor) {
    // The upper-case section name is matched too. 0x0C is hexadecimal, 0*16 + 12 = 12, and the
    // blanks around 3 are dropped for both readers.
    setText("[HIDE]\r\na=0x0C\r\nb=abc\r\nx= 3 \r\ny=\r\n[info]\r\nsupport=abc\r\nname=Синяя\r\n");
    const ThemeDocument theme = open();
    const HideButtonGeometry panel = theme.hideGeometry();
    EXPECT_EQ(panel.a, 12);
    EXPECT_EQ(panel.b, 10) << "no number: the default";
    EXPECT_EQ(panel.x, 3);
    EXPECT_EQ(panel.y, 328) << "empty: the default";
    const HideButtonTexts editor = theme.hideTexts();
    EXPECT_EQ(editor.a, "0x0C");
    EXPECT_EQ(editor.b, "abc");
    EXPECT_EQ(editor.x, "3");
    EXPECT_EQ(editor.y, "") << "an empty text is a text";
    EXPECT_EQ(theme.support(), 30);
    EXPECT_EQ(theme.identification().name, "Синяя");
}

TEST_F(ThemeDocumentTest, TheRightEdgeVariantNeedsTheRightSideAndExactlyTwo) {
    // hide is compared as a number, so 0x2 counts as two, while button=1 does not.
    setText("[skin]\r\nface=2\r\nbutton=1\r\nhide=0x2\r\nshape=3\r\n");
    const ThemeDocument theme = open();
    EXPECT_EQ(theme.extension(SkinGroup::Face, true), "bxp");
    EXPECT_EQ(theme.extension(SkinGroup::Face, false), "bmp");
    EXPECT_EQ(theme.extension(SkinGroup::Button, true), "bmp");
    EXPECT_EQ(theme.extension(SkinGroup::Hide, true), "bxp");
    EXPECT_EQ(theme.shape(), 3);
    // Each of the seven slots names its group: the hide button's three follow [skin] hide.
    int variants = 0;
    // One face slot plus three hide slots make 4; the other three of the seven stay bmp.
    for (const SkinImageSlot& slot : kSkinImageSlots) variants += theme.extension(slot.group, true) == "bxp" ? 1 : 0;
    EXPECT_EQ(variants, 4) << "face and the three hide-button bitmaps";
}

TEST_F(ThemeDocumentTest, WritingPutsTheEditorsKeysInOrderInOneReplacementKeepingTheRest) {
    setText("[skin]\r\nshape=1\r\n[info]\r\nname=old\r\nextra=kept\r\n");
    ThemeDocument theme = open();
    ThemeInfo info;
    info.name = "Новая";
    info.version = "2.0";
    info.author = "Я";
    info.mail = "a@b";
    info.web = "http://c";
    HideButtonTexts hide;
    // Only y is set; a, b and x stay as constructed and are expected as 10, 10 and 7.
    hide.y = "300";
    // Only the difference is checked, so writes made while preparing the file do not matter.
    const int writesBefore = files.writeCount();
    theme.write(info, hide);
    EXPECT_EQ(files.writeCount() - writesBefore, 1);
    // An existing key is changed where it stands, so name stays ahead of extra. Missing keys
    // follow at the end of their section, and the missing [hide] section goes to the end of the
    // file.
    EXPECT_EQ(storedText(),
              "[skin]\r\nshape=1\r\n[info]\r\nname=Новая\r\nextra=kept\r\napplication=QimPA\r\nsupport=30\r\n"
              "type=skin\r\nversion=2.0\r\nauthor=Я\r\nmail=a@b\r\nweb=http://c\r\ngenerator=QPA.2.3.1.1\r\n"
              "[hide]\r\na=10\r\nb=10\r\nx=7\r\ny=300\r\n");
}

}  // namespace
