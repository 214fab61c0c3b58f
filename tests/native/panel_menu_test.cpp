// The panel menu at work: the items it shows in each state, the settings dialog on its
// pages, help and its download, quitting after the question, restarting with a quoted path,
// and the one re-initialization after an autostart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_running_support.h"
#include "settings/keys.h"

namespace {

using qim_test::kProgramFolder;
using qim_test::RunningPanelEnv;
using qim_test::Vis;

// Compared with the box's text character for character, so a change to the wording in the program
// has to be made here as well.
constexpr const char* kQuitQuestion = "Вы уверены, что хотите выйти из программы?";
// With Yes and No as the two buttons, kMbDefButton2 makes No the default, so a stray Enter keeps
// the program running.
constexpr unsigned kQuitFlags = ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbTopmost;

// The visible items of the menu a right click opens, "name" at the top level and " name"
// in the submenu, after dismissing it.
std::vector<std::string> menuShown(RunningPanelEnv& env, ui::Point client) {
    // The answer has to be scripted before the click, as the menu opens and closes inside it; the
    // recorded menu is read straight afterwards.
    env.p.backend.scriptMenuChoice("");
    env.peer().click(client, ui::MouseButton::Right);
    std::vector<std::string> names;
    // Without a menu, back() below would have no element to return; the empty list makes the
    // caller's comparison fail instead.
    if (env.p.backend.menusShown().empty()) return names;
    for (const auto& line : env.p.backend.menusShown().back().lines) {
        // One blank for each level of depth: m_r at depth 1 becomes " m_r", while m_settings at
        // depth 0 stays as it is.
        names.push_back(std::string(static_cast<std::size_t>(line.depth), ' ') + line.name);
    }
    return names;
}

// Compares the whole list in order, so an item that is added, moved or wrongly left visible fails
// the row, not just a wrong hide or help item.
TEST(PanelMenuCommandsTest, VisibleItemsFollowTheStateAndTheHelpFile) {
    const std::vector<std::string> submenu = {" m_r", " m_l", " m_separator_0", " m_nohide"};
    // Builds the 15 expected names: 3 up to m_panel, its 4 submenu items, m_hkstates and 7 more.
    // Only two places vary with the row: hide or show, and help or its download.
    const auto expected = [&](const char* hideOrShow, const char* help) {
        std::vector<std::string> v = {"m_settings", "m_separator_1", "m_panel"};
        v.insert(v.end(), submenu.begin(), submenu.end());
        v.emplace_back("m_hkstates");
        for (const char* s : {hideOrShow, "m_separator_2", "m_info", help, "m_separator_3", "m_reboot", "m_quit"}) {
            v.emplace_back(s);
        }
        return v;
    };
    struct Row {
        const char* name;
        Vis state;
        bool helpFile;
        std::vector<std::string> items;
    };
    // The item follows where the panel is heading, not what can be seen of it: while still sliding
    // out it already offers m_show, and while sliding in it already offers m_hide.
    const std::vector<Row> rows = {
        {"shown, no help file", Vis::Shown, false, expected("m_hide", "m_help_get")},
        {"shown, help file", Vis::Shown, true, expected("m_hide", "m_help")},
        {"hiding", Vis::Hiding, false, expected("m_show", "m_help_get")},
        {"hidden, on the sensor", Vis::Hidden, true, expected("m_show", "m_help")},
        {"parked, on the sensor", Vis::Parked, false, expected("m_show", "m_help_get")},
        {"showing", Vis::Showing, false, expected("m_hide", "m_help_get")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningPanelEnv env;
        // The file must exist before begin(), because the assembly decides which of the two help
        // items is visible.
        if (row.helpFile) env.p.files.setFile(kProgramFolder + "qimphelp.hlp", "help");
        env.begin();
        env.goTo(row.state);
        const ui::Point screen = env.overPanel();
        // overPanel() gives a screen point but the click takes client coordinates, so the form's
        // corner is subtracted: with the form at left 1000, screen x 1012 becomes client x 12.
        EXPECT_EQ(menuShown(env, {screen.x - env.q().left(), screen.y - env.q().top()}), row.items);
        const auto& lines = env.p.backend.menusShown().back().lines;
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.front().isDefault) << "Настройки is the default item";
    }
}

// Pins down that the help items are a snapshot: removing the file leaves both as they were until
// FormShow() assembles the panel again and looks for the file anew.
TEST(PanelMenuCommandsTest, HelpItemsChangeAtTheNextAssemblyNotAtOnce) {
    RunningPanelEnv env;
    env.p.files.setFile(kProgramFolder + "qimphelp.hlp", "help");
    panel::Tqimpa& q = env.begin();
    EXPECT_TRUE(q.m_help.visible());
    env.p.files.removeFile(kProgramFolder + "qimphelp.hlp");
    EXPECT_TRUE(q.m_help.visible());
    EXPECT_FALSE(q.m_help_get.visible());
    q.FormShow();
    EXPECT_FALSE(q.m_help.visible());
    EXPECT_TRUE(q.m_help_get.visible());
}

// Each way to a dialog page has to work on a dialog that is already open, so a command that merely
// showed the dialog would fail on the page or on the stacking order.
TEST(PanelMenuCommandsTest, SettingsAndInformationOpenTheirPageInFront) {
    struct Row {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing and
        // get the environment as their argument.
        void (*command)(RunningPanelEnv&);
        int page;
    };
    // clang-format off
    const Row rows[] = {
        {"Настройки", [](RunningPanelEnv& e) { e.q().m_settings.click(); }, dialog::PageOptions},
        {"double click on the texture", [](RunningPanelEnv& e) { e.peer().doubleClick({12, 5}); }, dialog::PageOptions},
        {"Информация", [](RunningPanelEnv& e) { e.q().m_info.click(); }, dialog::PageInformation},
        {"macro OpenSettings", [](RunningPanelEnv& e) { e.q().runPanelMacro(qim_test::number(settings::PanelMacro::OpenSettings), ""); }, dialog::PageOptions},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningPanelEnv env;
        env.begin(true);
        // Open already, on another page, and behind the panel.
        env.dialog->showPage(dialog::PageButtons);
        env.dialog->show();
        // Comes after the dialog's show(), so that the dialog starts behind the panel; otherwise
        // the check of the stacking order could pass without the command doing anything.
        env.q().bringToFront();
        // Taken after the preparation, so that the difference of exactly one below belongs to the
        // command alone.
        const int fronted = env.p.peerOf(*env.dialog).bringToFrontCount();
        row.command(env);
        EXPECT_TRUE(env.dialog->visible());
        EXPECT_EQ(env.dialog->tabber.pageIndex(), row.page);
        EXPECT_EQ(env.p.peerOf(*env.dialog).bringToFrontCount(), fronted + 1);
        EXPECT_EQ(env.p.backend.zOrder().back(), &env.p.peerOf(*env.dialog)) << "the dialog is in front";
    }
}

// The two blocks differ in when the file disappears. In the second it goes after the assembly, so
// m_help is clicked although its file no longer exists.
TEST(PanelMenuCommandsTest, HelpOpensContext9999OrTheDialogReportsTheMissingFile) {
    {
        SCOPED_TRACE("help file present");
        RunningPanelEnv env;
        env.p.files.setFile(kProgramFolder + "qimphelp.hlp", "help");
        env.begin(true);
        env.q().m_help.click();
        // Has to stop the test on failure, as the next lines read element 0.
        ASSERT_EQ(env.p.help.calls().size(), 1u);
        EXPECT_EQ(env.p.help.calls()[0].file, kProgramFolder + "qimphelp.hlp");
        EXPECT_EQ(env.p.help.calls()[0].context, 9999);
    }
    {
        SCOPED_TRACE("help file gone since the assembly");
        RunningPanelEnv env;
        env.p.files.setFile(kProgramFolder + "qimphelp.hlp", "help");
        env.begin(true);
        env.p.files.removeFile(kProgramFolder + "qimphelp.hlp");
        // The report is a message box that opens within the click, so its answer must be queued
        // first.
        env.p.messages.script(ui::MessageResult::Ok);
        env.q().m_help.click();
        EXPECT_TRUE(env.p.help.calls().empty());
        ASSERT_EQ(env.p.messages.shown().size(), 1u);
        EXPECT_EQ(env.p.messages.shown()[0].text, dialog::kHelpMissingMessage);
    }
}

TEST(PanelMenuCommandsTest, HelpDownloadOpensTheAddressWithTheOpenVerb) {
    RunningPanelEnv env;
    env.begin();
    env.q().m_help_get.click();
    ASSERT_EQ(env.p.shell.opened().size(), 1u);
    const ui::headless::ShellOpen expected{std::string(settings::kHomePage) + "/appz/qimphelp.hlp", "", "", "open"};
    EXPECT_EQ(env.p.shell.opened()[0], expected);
}

// The menu item and the macro must ask the same question with the same flags, and both must take
// No as leaving everything as it was.
TEST(PanelQuitTest, AsksAndEndsOnlyOnYes) {
    struct Row {
        const char* name;
        bool byMacro;
        ui::MessageResult answer;
        bool ends;
    };
    const Row rows[] = {
        {"Выход, Yes", false, ui::MessageResult::Yes, true},
        {"Выход, No", false, ui::MessageResult::No, false},
        {"macro QuitProgram, Yes", true, ui::MessageResult::Yes, true},
        {"macro QuitProgram, No", true, ui::MessageResult::No, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningPanelEnv env;
        panel::Tqimpa& q = env.begin();
        env.p.messages.script(row.answer);
        if (row.byMacro) {
            q.runPanelMacro(qim_test::number(settings::PanelMacro::QuitProgram), "");
        } else {
            q.m_quit.click();
        }
        ASSERT_EQ(env.p.messages.shown().size(), 1u);
        EXPECT_EQ(env.p.messages.shown()[0].text, kQuitQuestion);
        EXPECT_EQ(env.p.messages.shown()[0].caption, "");
        EXPECT_EQ(env.p.messages.shown()[0].flags, kQuitFlags);
        EXPECT_EQ(env.p.backend.quitRequested(), row.ends);
        // The exit code is checked only where a quit was requested; after No there is none to
        // speak of.
        if (row.ends) {
            EXPECT_EQ(env.p.backend.quitCode(), 0);
        }
        // Tells quitting apart from restarting, which also ends the program but launches it again
        // first.
        EXPECT_TRUE(env.p.process.winExecs().empty());
    }
}

TEST(PanelQuitTest, TheHotKeysGoWithThePanel) {
    RunningPanelEnv env("", "[Qim:PA:1]\nhk=Ctrl+Alt+Q\n");
    env.begin();
    EXPECT_TRUE(env.p.hotKeys.registered(ui::kModControl | ui::kModAlt, 'Q'));
    env.p.messages.script(ui::MessageResult::Yes);
    env.q().m_quit.click();
    env.dialogLink.reset();
    env.qimpa.reset();  // the forms close as the loop ends
    // Checked once the panel object is destroyed, not right after the click: the click requests
    // the quit, and the registrations are expected to be gone with the panel.
    EXPECT_TRUE(env.p.hotKeys.active().empty());
}

// Unlike quitting, a restart takes effect at once, so no answer is scripted and the list of
// messages must stay empty.
TEST(PanelRestartTest, RestartsWithoutAskingWithTheQuotedPath) {
    struct Row {
        const char* name;
        const char* exe;
        bool byMacro;
    };
    const Row rows[] = {
        {"Перезапуск", "C:\\Program Files\\Qim Panel\\qimpanel.exe", false},
        {"macro RestartProgram", "C:\\Program Files\\Qim Panel\\qimpanel.exe", true},
        {"a path without blanks", "C:\\Qim\\qimpanel.exe", false},
        {"a Cyrillic path", "D:\\Программы\\Панель Qim\\qimpanel.exe", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningPanelEnv env;
        // Set before begin(), so the panel sees the row's path from the start.
        env.p.process.setExePath(row.exe);
        panel::Tqimpa& q = env.begin();
        if (row.byMacro) {
            q.runPanelMacro(qim_test::number(settings::PanelMacro::RestartProgram), "");
        } else {
            q.m_reboot.click();
        }
        // The quotes keep a path with blanks in one piece: unquoted, C:\Program Files\Qim
        // Panel\qimpanel.exe could be cut at the first blank. The path without blanks is quoted
        // just the same.
        EXPECT_EQ(env.p.process.winExecs(), std::vector<std::string>{"\"" + std::string(row.exe) + "\" /reboot"});
        EXPECT_TRUE(env.p.backend.quitRequested());
        EXPECT_EQ(env.p.backend.quitCode(), 0);
        EXPECT_TRUE(env.p.messages.shown().empty()) << "no question";
    }
}

// Both conditions are needed: the switch on the command line and reinit=1 in the file. A missing
// key counts as 0, and the key alone does nothing on an ordinary start.
TEST(PanelRestartTest, AutostartWithReinitRestartsOnceWithReinitialize) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        const char* general;
        bool restarts;
    };
    const std::vector<Row> rows = {
        {"/auto, reinit=1", {"/auto"}, "reinit=1\n", true},
        {"/auto, reinit=0", {"/auto"}, "reinit=0\n", false},
        {"/auto, no reinit key", {"/auto"}, "", false},
        {"no switch, reinit=1", {}, "reinit=1\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningPanelEnv env(row.general);
        // Given before begin(), because the panel is to find the switch when it starts.
        env.arguments(row.arguments);
        panel::Tqimpa& q = env.begin();
        const int fronted = env.peer().bringToFrontCount();
        // Long enough for the delayed restart to come, and for a timer that kept running to launch
        // a second one, which the one-element list below would reveal.
        env.advance(30000);
        if (row.restarts) {
            EXPECT_EQ(env.p.process.winExecs(),
                      std::vector<std::string>{"\"" + qim_test::kExePath + "\" /reinitialize"});
            EXPECT_TRUE(env.p.backend.quitRequested());
            EXPECT_EQ(env.p.backend.quitCode(), 0);
            EXPECT_EQ(env.peer().bringToFrontCount(), fronted + 1);
            EXPECT_TRUE(q.visible());
            EXPECT_FALSE(env.running(q.t_reboot)) << "one restart only";
        } else {
            EXPECT_TRUE(env.p.process.winExecs().empty());
            EXPECT_FALSE(env.p.backend.quitRequested());
        }
    }
}

}  // namespace

// Quick presses of a hot key each queue a request. Button 1 restarts (Ctrl+Alt+R), button 2
// quits (Ctrl+Alt+Q). A restart once started, or a quit answered Yes, leaves the requests
// still queued without effect; while the question is open (its box's own loop delivers the
// presses queued behind it) further quit requests do nothing, but a restart still goes.
TEST(PanelEndingRequestsTest, QuickPressesStartOnePanelAndAskOneQuestion) {
    constexpr unsigned kCtrlAlt = ui::kModControl | ui::kModAlt;
    // The restart is macro 4 and the quit macro 3, both reached through action=2, so the presses
    // take the whole way from hot key to button to macro.
    const std::string buttons =
        "[Qim:PA:1]\nhk=Ctrl+Alt+R\naction=2\nmacros=4\n[Qim:PA:2]\nhk=Ctrl+Alt+Q\naction=2\nmacros=3\n";
    struct Row {
        const char* name;
        std::vector<char> presses;      // before any question
        std::vector<char> whileAsking;  // delivered while the first question is open
        std::vector<ui::MessageResult> answers;
        std::size_t restarts;
        std::size_t questions;
        bool ends;
    };
    // In "a restart while asking", Q opens the question, the first R restarts, the second R and
    // the Q do nothing, and the No that follows cannot call the restart off: 1 restart, 1
    // question, ended. In "No, then asked again", a No clears the way for a new question, so two
    // presses give 2 questions and the program stays.
    const std::vector<Row> rows = {
        {"ten restarts", std::vector<char>(10, 'R'), {}, {}, 1, 0, true},
        {"a restart, then quits", {'R', 'Q', 'Q'}, {}, {}, 1, 0, true},
        {"ten quits while asking, No", {'Q'}, std::vector<char>(9, 'Q'), {ui::MessageResult::No}, 0, 1, false},
        {"a quit answered Yes, then more", {'Q', 'Q', 'Q'}, {}, {ui::MessageResult::Yes}, 0, 1, true},
        {"a restart while asking", {'Q'}, {'R', 'R', 'Q'}, {ui::MessageResult::No}, 1, 1, true},
        {"No, then asked again", {'Q', 'Q'}, {}, {ui::MessageResult::No, ui::MessageResult::No}, 0, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunningPanelEnv env("", buttons);
        env.begin();
        for (ui::MessageResult answer : row.answers) env.p.messages.script(answer);
        if (!row.whileAsking.empty()) {
            // Installed before the first press, since the question opens inside that press. It
            // serves the next box only, and what it captures by reference outlives the presses
            // below.
            env.p.messages.whileNextOpen([&env, &row] {
                for (char key : row.whileAsking) env.p.hotKeys.press(kCtrlAlt, static_cast<unsigned>(key));
            });
        }
        // press() is expected to return true even for a request that has no effect: all ten R
        // presses report true while only one restart follows.
        for (char key : row.presses) EXPECT_TRUE(env.p.hotKeys.press(kCtrlAlt, static_cast<unsigned>(key)));
        EXPECT_EQ(env.p.process.winExecs().size(), row.restarts);
        EXPECT_EQ(env.p.messages.shown().size(), row.questions);
        EXPECT_EQ(env.p.backend.quitRequested(), row.ends);
        // An answer left over would mean that fewer questions were asked than the row provides
        // for.
        EXPECT_TRUE(env.p.messages.scriptEmpty());
    }
}
