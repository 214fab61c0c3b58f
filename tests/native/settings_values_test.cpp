// The general and button settings as values: each reader's defaults, the reading rules on
// stored texts, and the save orders of their writers.
#include <gtest/gtest.h>

#include <string>

#include "ini_file_fixture.h"
#include "settings/button_settings.h"
#include "settings/general_settings.h"
#include "settings/settings_file.h"

namespace {

using namespace settings;

// The fixture gets this path and every SettingsFile in these tests is opened on it, so the text a
// test puts in, the file it reads and the text it compares belong to one file.
const std::string kPath = "C:\\Qim\\QimPA.QiF";

class SettingsValuesTest : public qim_test::IniFileFixture {
protected:
    SettingsValuesTest() : IniFileFixture(kPath) {}
    // Builds a new SettingsFile at each call. Tests call it again after a commit, so that the
    // check reads through an object that did not make the change.
    SettingsFile open() { return SettingsFile(files, codec, kPath); }
};

// No text is stored before the reads, so each value below comes from the reader itself. The two
// readers have to be told apart because they disagree on some defaults.
TEST_F(SettingsValuesTest, AnEmptyFileGivesEachReadersDefaults) {
    const SettingsFile file = open();
    const GeneralSettings panel = readGeneralSettings(file, SettingsReader::Panel);
    const GeneralSettings dialog = readGeneralSettings(file, SettingsReader::Dialog);
    EXPECT_FALSE(panel.reinit);
    EXPECT_TRUE(dialog.reinit) << "the dialog offers re-initialization by default";
    // Apart from reinit, checked above, the panel and the dialog must agree on all of these; a
    // default changed for one reader alone fails here.
    for (const GeneralSettings& g : {panel, dialog}) {
        EXPECT_EQ(g.pause, 2500);
        EXPECT_EQ(g.reactShow, 500);
        EXPECT_EQ(g.reactHide, 1000);
        EXPECT_TRUE(g.show);
        EXPECT_TRUE(g.hide);
        EXPECT_FALSE(g.transparent);
        EXPECT_EQ(g.opacity, 25);
        EXPECT_FALSE(g.right);
        EXPECT_EQ(g.offset, 0);
        EXPECT_EQ(g.wait, 1000);
        EXPECT_EQ(g.hint, 5000);
        EXPECT_EQ(g.color, 16777215);
        EXPECT_TRUE(g.system);
        EXPECT_FALSE(g.skinExt);
        EXPECT_EQ(g.skinQif, "skin.qif");
    }

    // Button 4 has no section either. The readers agree on macro but not on action, shell and
    // workdir: the dialog leaves both texts empty where the panel gets something to run.
    const ButtonSettings click = readButtonSettings(file, 4, SettingsReader::Panel);
    EXPECT_EQ(click.action, static_cast<int>(ButtonAction::RunCommandLine)) << "the panel runs a command line";
    EXPECT_EQ(click.macro, static_cast<int>(PanelMacro::HidePanel));
    EXPECT_EQ(click.shell, "iExplore.eXe http://qimpanel.example.org");
    EXPECT_EQ(click.workdir, "C:\\");
    EXPECT_EQ(click.hint, "");
    EXPECT_EQ(click.hk, "");
    const ButtonSettings page = readButtonSettings(file, 4, SettingsReader::Dialog);
    EXPECT_EQ(page.action, static_cast<int>(ButtonAction::RunFile)) << "the page shows opening a file";
    EXPECT_EQ(page.macro, static_cast<int>(PanelMacro::HidePanel));
    EXPECT_EQ(page.shell, "");
    EXPECT_EQ(page.workdir, "");
    // Reading is free of side effects: filling in defaults must not create the file.
    EXPECT_FALSE(files.exists(kPath));
}

TEST_F(SettingsValuesTest, StoredTextsFollowTheReadingRules) {
    // Each line tries one rule: names in another case, two hexadecimal prefixes, blanks round a
    // number, a word in place of a number, an empty value, numbers outside the known choices and a
    // quoted text.
    setText(
        "[qim:pa]\r\nREINIT=7\r\nopacity=0x19\r\nwait=$64\r\nhint=yes\r\nright= 1 \r\noffset=-12\r\n"
        "color=-2147483624\r\nshow=0\r\nskin_qif=\r\n"
        "[Qim:PA:15]\r\naction=9\r\nmacros=-1\r\nshell=\"C:\\Program "
        "Files\\x.exe\"\r\nhint=Привет\r\nhk=ctrl+alt+a\r\n");
    const SettingsFile file = open();
    const GeneralSettings g = readGeneralSettings(file, SettingsReader::Panel);
    EXPECT_TRUE(g.reinit) << "any non-zero value is true";
    EXPECT_EQ(g.opacity, 25);
    // $64 is 6 * 16 + 4 = 100; a prefix that was not understood would give the default, 1000.
    EXPECT_EQ(g.wait, 100);
    EXPECT_EQ(g.hint, 5000) << "a text that does not parse takes the default";
    // The stored text is " 1 ", so blanks on either side do not spoil a number.
    EXPECT_TRUE(g.right);
    EXPECT_EQ(g.offset, -12);
    // This lies 24 above the lowest 32-bit integer, so the value has to be read as signed and
    // without loss.
    EXPECT_EQ(g.color, -2147483624);
    EXPECT_FALSE(g.show);
    EXPECT_EQ(g.skinQif, "") << "an empty value is a value, not the default";

    const ButtonSettings b = readButtonSettings(file, 15, SettingsReader::Panel);
    // The reader does not force action or macro into range, so code that uses them has to expect
    // values such as 9 and -1.
    EXPECT_EQ(b.action, 9) << "kept as read";
    EXPECT_EQ(b.macro, -1);
    // The pair of quotes round the stored value is dropped, while the blank inside stays.
    EXPECT_EQ(b.shell, "C:\\Program Files\\x.exe");
    // The section exists but has no workdir, so defaults are filled in key by key and not by
    // section.
    EXPECT_EQ(b.workdir, "C:\\");
    EXPECT_EQ(b.hint, "Привет");
    EXPECT_EQ(b.hk, "ctrl+alt+a");
    EXPECT_EQ(readButtonSettings(file, 1, SettingsReader::Panel).hint, "") << "another button's section";
}

TEST_F(SettingsValuesTest, TheGeneralWriterAddsItsKeysInTheSaveOrder) {
    // Each value differs from the panel reader's default, so a key that the writer left out or
    // mixed up would show.
    GeneralSettings g;
    g.reinit = true;
    g.pause = 1750;
    g.reactShow = 250;
    g.reactHide = 2500;
    g.show = false;
    g.hide = false;
    g.transparent = true;
    g.opacity = 50;
    g.right = true;
    g.offset = -999;
    g.wait = 100;
    g.hint = 10000;
    g.color = -2147483624;
    g.system = false;
    g.skinQif = "D:\\Темы\\a.qsf";
    g.skinExt = true;
    SettingsEdit edit;
    writeGeneralSettings(edit, g);
    SettingsFile file = open();
    file.commit(edit);
    // The whole text is compared, which fixes the key order, the line ends and the form of
    // booleans as 1 and 0.
    EXPECT_EQ(storedText(),
              "[Qim:PA]\r\nreinit=1\r\npause=1750\r\nreact_show=250\r\nreact_hide=2500\r\nshow=0\r\nhide=0\r\n"
              "transparent=1\r\nopacity=50\r\nright=1\r\noffset=-999\r\nwait=100\r\nhint=10000\r\n"
              "color=-2147483624\r\nsystem=0\r\nskin_qif=D:\\Темы\\a.qsf\r\nskin_ext=1\r\n");
    const GeneralSettings back = readGeneralSettings(open(), SettingsReader::Dialog);
    EXPECT_EQ(back.offset, -999);
    EXPECT_EQ(back.skinQif, g.skinQif);
    EXPECT_TRUE(back.skinExt);
    EXPECT_FALSE(back.system);
}

TEST_F(SettingsValuesTest, TheButtonWriterAddsItsKeysInTheSaveOrderAndActionOnlyForAChoice) {
    // Actions 0 and 2 are written; -1 and 3 lie outside the choices, so their rows expect the same
    // section without an action line.
    const struct {
        int action;
        const char* expected;
    } rows[] = {
        {0, "[Qim:PA:3]\r\naction=0\r\nmacros=-1\r\nshell=a b\r\nworkdir=C:\\Temp\r\nhint=Подсказка\r\nhk=Ctrl+Q\r\n"},
        {2, "[Qim:PA:3]\r\naction=2\r\nmacros=-1\r\nshell=a b\r\nworkdir=C:\\Temp\r\nhint=Подсказка\r\nhk=Ctrl+Q\r\n"},
        {-1, "[Qim:PA:3]\r\nmacros=-1\r\nshell=a b\r\nworkdir=C:\\Temp\r\nhint=Подсказка\r\nhk=Ctrl+Q\r\n"},
        {3, "[Qim:PA:3]\r\nmacros=-1\r\nshell=a b\r\nworkdir=C:\\Temp\r\nhint=Подсказка\r\nhk=Ctrl+Q\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        // Each row needs an absent file: a commit leaves keys it does not name, so action=2 from
        // the second row would otherwise survive into the third.
        files.removeFile(kPath);
        ButtonSettings b;
        b.action = row.action;
        // Unlike action, a macro of -1 is written as it stands in every row.
        b.macro = -1;
        b.shell = "a b";
        b.workdir = "C:\\Temp";
        b.hint = "Подсказка";
        b.hk = "Ctrl+Q";
        SettingsEdit edit;
        writeButtonSettings(edit, 3, b);
        SettingsFile file = open();
        file.commit(edit);
        EXPECT_EQ(storedText(), row.expected);
    }
    // Without a choice the stored action stays.
    setText("[Qim:PA:3]\r\naction=2\r\n");
    ButtonSettings none;
    none.action = -1;
    SettingsEdit edit;
    writeButtonSettings(edit, 3, none);
    SettingsFile file = open();
    file.commit(edit);
    // RunMacro is the stored 2. The dialog's default is RunFile, so a lost key could not pass for
    // a kept one.
    EXPECT_EQ(readButtonSettings(open(), 3, SettingsReader::Dialog).action, static_cast<int>(ButtonAction::RunMacro));
}

}  // namespace
