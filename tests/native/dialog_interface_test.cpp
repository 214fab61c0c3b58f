// The interface page: the load step with a stored theme, the ten-second countdown back to the
// built-in theme, choosing a theme file, "/safemode", the save of the choice, and the rule
// that an address from a theme file opens only when it is a web or a plain e-mail address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace {

using dialog_test::DialogTest;

constexpr const char* kThemeFolder = "D:\\themes\\grey\\";
// The folder ends in a backslash, so the file name is joined on directly. The settings test below
// compares the stored path with this whole string.
const std::string kTheme = std::string(kThemeFolder) + "grey.qsf";

class InterfaceTest : public DialogTest {
protected:
    dialog::InterfacePage& page() { return dlg().skin; }
    // Copies the captions of the ss_ column in a fixed order: name, version, author, mail, web.
    // The expected lists in the tests rely on that order. The as_ column beside it is the active
    // theme's and is read field by field.
    [[nodiscard]] std::vector<std::string> selectedColumn() {
        auto& s = page();
        return {s.ss_name.caption(), s.ss_version.caption(), s.ss_author.caption(), s.ss_mail.caption(),
                s.ss_web.caption()};
    }
};

// The page as it is made: placeholders in both columns, the e-mail tags, the bold titles,
// the note label and the hidden buffer of the note.
TEST_F(InterfaceTest, ThePageIsMadeWithItsPlaceholders) {
    // There is no openDialog here, so these are the controls as built, before a load replaces the
    // placeholders of the selected column.
    auto& s = page();
    const std::vector<std::string> placeholders = {"название", "версия", "автор", "мыло", "сайт"};
    EXPECT_EQ((std::vector<std::string>{s.as_name.caption(), s.as_version.caption(), s.as_author.caption(),
                                        s.as_mail.caption(), s.as_web.caption()}),
              placeholders);
    EXPECT_EQ(selectedColumn(), placeholders);
    for (const ui::BevelPanel* bevel : {&s.as_mail, &s.ss_mail}) EXPECT_EQ(bevel->tag(), 1) << bevel->name();
    for (const ui::BevelPanel* bevel : {&s.as_web, &s.ss_web, &s.as_name}) EXPECT_EQ(bevel->tag(), 0) << bevel->name();
    EXPECT_TRUE(s.as_title.font().bold);
    EXPECT_TRUE(s.ss_title.font().bold);
    EXPECT_EQ(s.s_postscript.alignment(), ui::TextAlign::Center);
    EXPECT_TRUE(s.s_postscript.wordWrap());
    EXPECT_FALSE(s.e_invisible.visible());
    EXPECT_FALSE(s.e_invisible.enabled());
    // One tick a second is what lets the countdown show whole seconds; the timer stays idle until
    // the external theme is turned on.
    EXPECT_EQ(s.t_skin.interval(), 1000u);
    EXPECT_FALSE(p.backend.timerRunning(s.t_skin));
}

TEST_F(InterfaceTest, TheBuiltInThemeShowsInTheSelectedColumnAfterALoad) {
    openDialog(dialog::PageInterface);
    EXPECT_TRUE(page().o_internal.checked());
    EXPECT_EQ(selectedColumn(),
              (std::vector<std::string>{"Default", "версия 1.0", "Mirok", settings::kMakerMail, settings::kHomePage}));
    EXPECT_EQ(page().s_postscript.caption(), "встроенная тема\nпрограммы\nQim Panel");
    EXPECT_FALSE(dlg().b_save.enabled()) << "the load ends with Apply disabled";
}

TEST_F(InterfaceTest, TurningTheExternalThemeOnCountsDownTenSecondsBackToTheBuiltInOne) {
    openDialog(dialog::PageInterface);
    auto& s = page();
    s.o_external.setChecked(true);
    // The column itself serves as the countdown's display: its five captions read as one sentence,
    // with the seconds in the mail field. That is why ss_mail is watched below.
    EXPECT_EQ(selectedColumn(), (std::vector<std::string>{"ЗАГРУЗИТЕ", "ВНЕШНЮЮ  ТЕМУ", "В  ТЕЧЕНИЕ", "10", "СЕКУНД"}));
    // Nine ticks take the number from 9 to 1, and the external choice has to survive all of them.
    for (int shown = 9; shown >= 1; --shown) {
        p.backend.advance(1000);
        SCOPED_TRACE(shown);
        EXPECT_EQ(s.ss_mail.caption(), std::to_string(shown));
        EXPECT_TRUE(s.o_external.checked());
    }
    // Cleared by hand so that the last check sees what the tenth tick does to Apply, not a state
    // left from turning the external theme on.
    dlg().b_save.setEnabled(false);
    // The tenth tick shows no 0: it selects the built-in theme and stops the timer.
    p.backend.advance(1000);
    EXPECT_TRUE(s.o_internal.checked());
    EXPECT_EQ(s.ss_name.caption(), "Default");
    EXPECT_FALSE(p.backend.timerRunning(s.t_skin));
    EXPECT_TRUE(dlg().b_save.enabled());
}

// The built-in choice made by hand during the countdown stops it: the built-in theme stays
// shown, and no later tick writes the countdown over it.
TEST_F(InterfaceTest, ChoosingTheBuiltInThemeDuringTheCountdownStopsIt) {
    openDialog(dialog::PageInterface);
    auto& s = page();
    s.o_external.setChecked(true);
    // Three ticks leave the display at 7, so a tick that still came after the choice would write
    // 6.
    p.backend.advance(3000);
    s.o_internal.setChecked(true);
    EXPECT_FALSE(p.backend.timerRunning(s.t_skin));
    p.backend.advance(1000);
    EXPECT_EQ(s.ss_name.caption(), "Default");
    EXPECT_NE(s.ss_mail.caption(), "6") << "a tick after the choice";
}

TEST_F(InterfaceTest, ChoosingAThemeFileSelectsItAndApplyStoresIt) {
    putFixture("grey8", kThemeFolder);
    openDialog(dialog::PageInterface);
    auto& s = page();
    // The answer is queued before the click because the file dialog opens and closes inside it.
    p.backend.dialogs().answerOpen(kTheme);
    s.b_skin.click();
    ASSERT_EQ(p.backend.dialogs().openRequests().size(), 1u);
    EXPECT_EQ(p.backend.dialogs().openRequests()[0].title, "Укажите файл темы интерфейса…");
    EXPECT_EQ(p.backend.dialogs().openRequests()[0].filter, "Темы интерфейса|*.qsf");
    // The external option was not checked by hand: picking a readable file selects it.
    EXPECT_TRUE(s.o_external.checked());
    EXPECT_TRUE(dlg().b_save.enabled()) << "a theme chosen marks Apply";
    EXPECT_FALSE(p.backend.timerRunning(s.t_skin)) << "the countdown stops for the file dialog";
    EXPECT_EQ(selectedColumn(), (std::vector<std::string>{"Серая", "версия 2.0", "Мирон", "grey@example.org",
                                                          "http://example.org/grey"}));
    EXPECT_EQ(s.s_postscript.caption(), "Серая тема\r\nдля проверки\r\nконец") << "the note file as it is";
    EXPECT_EQ(s.selectedThemePath(), kTheme);
    // Twice the length of the countdown, so a timer left running would have gone back to the
    // built-in theme by now.
    p.backend.advance(20000);
    EXPECT_TRUE(s.o_external.checked());

    dlg().b_ok.click();
    // The path and the choice are stored under separate keys, so one can change without the other.
    EXPECT_EQ(key("skin_qif"), kTheme);
    EXPECT_EQ(key("skin_ext"), "1");

    // The next showing reads it back quietly and shows it in both columns.
    openDialog(dialog::PageInterface);
    // The stored pair is now read by the load step. The reference s is still in use, so the second
    // showing has to reuse the same dialog object.
    EXPECT_TRUE(s.o_external.checked());
    EXPECT_EQ(s.as_name.caption(), "Серая");
    EXPECT_EQ(s.as_version.caption(), "версия 2.0");
    EXPECT_EQ(s.as_web.caption(), "http://example.org/grey");
    EXPECT_FALSE(p.backend.timerRunning(s.t_skin));
    EXPECT_TRUE(p.messages.shown().empty());
}

TEST_F(InterfaceTest, CancellingTheFileDialogSelectsTheBuiltInThemeAndKeepsThePath) {
    putSettings("[Qim:PA]\r\nskin_qif=D:\\themes\\old.qsf\r\nskin_ext=0\r\n");
    openDialog(dialog::PageInterface);
    auto& s = page();
    // An empty optional stands for the user cancelling the dialog.
    p.backend.dialogs().answerOpen(std::nullopt);
    s.b_skin.click();
    EXPECT_TRUE(s.o_internal.checked());
    EXPECT_EQ(s.ss_name.caption(), "Default");
    dlg().b_save.click();
    EXPECT_EQ(key("skin_qif"), "D:\\themes\\old.qsf") << "the last external path is written with the built-in choice";
    EXPECT_EQ(key("skin_ext"), "0");
}

TEST_F(InterfaceTest, ARefusedFileSelectsTheBuiltInThemeAndLeavesThePath) {
    // The file exists and has an info section, but it names another application, so it is refused
    // for its content and not for being absent.
    p.files.setFile("D:\\junk.qsf", "[info]\r\napplication=Other\r\n");
    openDialog(dialog::PageInterface);
    auto& s = page();
    p.backend.dialogs().answerOpen(std::string("D:\\junk.qsf"));
    p.messages.script(ui::MessageResult::Ok);
    s.b_skin.click();
    EXPECT_EQ(p.messages.shown().size(), 1u) << "the reader's own message, not quiet";
    EXPECT_TRUE(s.o_internal.checked());
    // Nothing was stored, so this is the path the page started with; the refused "D:\junk.qsf"
    // must not take its place.
    EXPECT_EQ(s.selectedThemePath(), "skin.qif");
    // Apply is enabled even though the attempt ended at the built-in theme.
    EXPECT_TRUE(dlg().b_save.enabled());
}

TEST_F(InterfaceTest, AStoredThemeThatNoLongerReadsShowsTheBuiltInOneWithoutAMessage) {
    // The settings ask for the external theme, but no such file was put in place, so the load has
    // to fall back by itself.
    putSettings("[Qim:PA]\r\nskin_qif=D:\\gone.qsf\r\nskin_ext=1\r\n");
    openDialog(dialog::PageInterface);
    auto& s = page();
    EXPECT_TRUE(s.o_internal.checked());
    EXPECT_EQ(s.ss_name.caption(), "Default");
    EXPECT_EQ(s.as_name.caption(), "название") << "the active column is the panel's to fill";
    // A file refused after being picked by hand brings one message; the same failure while loading
    // stays quiet.
    EXPECT_TRUE(p.messages.shown().empty());
    EXPECT_FALSE(p.backend.timerRunning(s.t_skin));
    // Falling back during the load does not count as a change by the user.
    EXPECT_FALSE(dlg().b_save.enabled());
}

TEST_F(InterfaceTest, SafeModeKeepsTheExternalThemeOutOfReach) {
    putFixture("grey8", kThemeFolder);
    // The stored theme is readable and switched on, so the built-in one shown below is due to the
    // argument and not to a failed read.
    putSettings("[Qim:PA]\r\nskin_qif=" + kTheme + "\r\nskin_ext=1\r\n");
    // The argument is in place before the dialog opens, since the load decides by it which
    // controls to disable.
    p.process.setArguments({"/safemode"});
    openDialog(dialog::PageInterface);
    auto& s = page();
    EXPECT_TRUE(s.o_internal.checked());
    EXPECT_FALSE(s.o_external.enabled());
    EXPECT_FALSE(s.b_skin.enabled());
    EXPECT_EQ(s.ss_name.caption(), "Default");
    dlg().b_save.click();
    // Saving in this mode turns the stored 1 into 0 but keeps the path, so the theme can be turned
    // on again later without looking for its file.
    EXPECT_EQ(key("skin_ext"), "0");
    EXPECT_EQ(key("skin_qif"), kTheme);
}

TEST_F(InterfaceTest, AddressPanelsOpenOnlyWebAndPlainMailAddresses) {
    openDialog(dialog::PageInterface);
    auto& s = page();
    struct Row {
        const char* caption;
        bool mailPanel;
        const char* opened;  // nullptr: nothing opens
    };
    const Row rows[] = {
        {"мыло", true, nullptr},
        {"сайт", false, nullptr},
        {"", false, nullptr},
        {"a@b.c", true, "mailto:a@b.c"},
        {"grey@example.org", true, "mailto:grey@example.org"},
        {"http://example.org/grey", false, "http://example.org/grey"},
        {"HTTPS://example.org", false, "HTTPS://example.org"},
        {"C:\\Windows\\system32\\calc.exe", false, nullptr},
        {"\\\\server\\share\\run.bat", false, nullptr},
        {"file:///C:/Windows/notepad.exe", false, nullptr},
        {"javascript:alert(1)", false, nullptr},
        {"http://", false, nullptr},
        {"http://example.org\" /evil", false, nullptr},
        {"calc.exe", true, nullptr},
        {"a@b.c?attach=C:\\secret.txt", true, nullptr},
        {"mailto:a@b.c", true, nullptr},
        {"http://example.org", true, nullptr},
        {"a@b.c", false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        // The mail panel is taken from the selected column and the web panel from the active one,
        // so both columns have their handlers exercised.
        ui::BevelPanel& panelOf = row.mailPanel ? s.ss_mail : s.as_web;
        panelOf.setCaption(row.caption);
        const std::size_t before = p.shell.opened().size();
        // An unset handler cannot be called, so the test stops here instead of failing inside the
        // call.
        ASSERT_TRUE(panelOf.onClick);
        // The handler is called directly, so the result depends on the caption alone and not on
        // mouse position or focus.
        panelOf.onClick(panelOf);
        if (row.opened == nullptr) {
            EXPECT_EQ(p.shell.opened().size(), before);
        } else {
            ASSERT_EQ(p.shell.opened().size(), before + 1);
            EXPECT_EQ(p.shell.opened().back().file, row.opened);
            EXPECT_EQ(p.shell.opened().back().parameters, "");
            EXPECT_EQ(p.shell.opened().back().directory, "");
            EXPECT_EQ(p.shell.opened().back().verb, "open");
        }
    }
}

TEST_F(InterfaceTest, AThemeWhoseWebFieldIsAProgramPathOpensNothing) {
    putFixture("grey8", kThemeFolder);
    putSettings("[Qim:PA]\r\n");
    // The same theme, its web address replaced by a program.
    auto text = p.files.fileText(kTheme);
    ASSERT_TRUE(text.has_value());
    std::string changed = *text;
    const std::string web = "web=http://example.org/grey";
    // This needs the fixture to contain the web line exactly as spelled above: if find fails it
    // returns npos, and replace then throws std::out_of_range.
    changed.replace(changed.find(web), web.size(), "web=C:\\Windows\\System32\\cmd.exe");
    p.files.setFile(kTheme, changed);

    openDialog(dialog::PageInterface);
    auto& s = page();
    p.backend.dialogs().answerOpen(kTheme);
    s.b_skin.click();
    // The theme is accepted and its text shown unchanged; the refusal comes only at the click.
    // Without this check, an empty shell record could just mean that the theme never loaded.
    ASSERT_EQ(s.ss_web.caption(), "C:\\Windows\\System32\\cmd.exe");
    s.ss_web.onClick(s.ss_web);
    EXPECT_TRUE(p.shell.opened().empty());
}

TEST_F(InterfaceTest, DownloadButtonsOpenTheThemesPagesOfBothSites) {
    openDialog(dialog::PageInterface);
    page().b_download_z.click();
    page().b_download_a.click();
    ASSERT_EQ(p.shell.opened().size(), 2u);
    // The buttons were clicked mirror first, so the order of the record shows which button opens
    // which site.
    EXPECT_EQ(p.shell.opened()[0].file, std::string(settings::kMirrorSite) + "/skins");
    EXPECT_EQ(p.shell.opened()[1].file, std::string(settings::kHomePage) + "/skins");
}

}  // namespace
