// Button actions: what a click reads from the button's section and what it starts, through
// the shell or as a command line in the button's folder, the defaults of a button never
// configured, and the looks reset around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_running_support.h"

namespace {

using qim_test::RunningPanelEnv;

// The process's own folder before the click, and the button's folder.
const std::string kOwnFolder = "D:\\Own";
const std::string kButtonFolder = "E:\\Работа\\Папка с пробелами";

struct Launches {
    std::vector<std::string> commandLines;
    std::vector<std::string> foldersAtStart;  // the current folder each start inherited
};

class ButtonActionTest : public ::testing::Test {
protected:
    void begin(const std::string& buttons) {
        env.emplace("hide=0\n", buttons);
        env->p.files.addDirectory(kOwnFolder);
        env->p.files.addDirectory(kButtonFolder);
        env->p.files.addDirectory("C:\\");
        ASSERT_TRUE(env->p.files.setCurrentDirectory(kOwnFolder));
        env->p.process.onWinExec = [this](const std::string& line) {
            launches.commandLines.push_back(line);
            launches.foldersAtStart.push_back(env->p.files.currentDirectory());
        };
        env->begin();
    }
    void clickIcon(int n) { env->peer().click(RunningPanelEnv::iconCentre(n)); }
    void clickRim(int n) { env->peer().click(RunningPanelEnv::buttonRim(n)); }

    std::optional<RunningPanelEnv> env;
    Launches launches;
};

TEST_F(ButtonActionTest, RunFileOpensTheWholeTextThroughTheShellInTheFolder) {
    begin("[Qim:PA:3]\naction=0\nshell=C:\\Docs\\отчёт за год.txt -x\nworkdir=" + kButtonFolder + "\n");
    clickIcon(3);
    ASSERT_EQ(env->p.shell.opened().size(), 1u);
    const ui::headless::ShellOpen expected{"C:\\Docs\\отчёт за год.txt -x", "", kButtonFolder, ""};
    EXPECT_EQ(env->p.shell.opened()[0], expected) << "no verb, no parameters: the text is one file name";
    EXPECT_TRUE(launches.commandLines.empty());
    EXPECT_EQ(env->p.files.currentDirectory(), kOwnFolder);
}

TEST_F(ButtonActionTest, RunCommandLineStartsInTheButtonsFolderAndRestoresOurs) {
    begin("[Qim:PA:5]\naction=1\nshell=  tool.exe /a \"b c\"  \nworkdir=" + kButtonFolder + "\n");
    clickRim(5);
    // Blanks around a value are dropped by the settings file's reading rules; inside it the
    // text goes out as it is.
    EXPECT_EQ(launches.commandLines, std::vector<std::string>{"tool.exe /a \"b c\""});
    EXPECT_EQ(launches.foldersAtStart, std::vector<std::string>{kButtonFolder});
    EXPECT_EQ(env->p.files.currentDirectory(), kOwnFolder);
    EXPECT_TRUE(env->p.shell.opened().empty());
}

// A hot key runs its button in the button's own folder, as a click does: the folder is
// neither the default one nor the program's.
TEST_F(ButtonActionTest, AHotKeyRunsInTheButtonsFolderToo) {
    struct Row {
        const char* name;
        settings::ButtonAction action;
    };
    for (const Row& row : {Row{"command line", settings::ButtonAction::RunCommandLine},
                           Row{"file through the shell", settings::ButtonAction::RunFile}}) {
        SCOPED_TRACE(row.name);
        launches = {};
        begin("[Qim:PA:7]\nhk=Ctrl+Alt+W\naction=" + std::to_string(qim_test::number(row.action)) +
              "\nshell=tool.exe\nworkdir=" + kButtonFolder + "\n");
        EXPECT_TRUE(env->p.hotKeys.press(ui::kModControl | ui::kModAlt, 'W'));
        if (row.action == settings::ButtonAction::RunCommandLine) {
            EXPECT_EQ(launches.foldersAtStart, std::vector<std::string>{kButtonFolder});
        } else {
            ASSERT_EQ(env->p.shell.opened().size(), 1u);
            EXPECT_EQ(env->p.shell.opened()[0].directory, kButtonFolder);
        }
        EXPECT_EQ(env->p.files.currentDirectory(), kOwnFolder);
    }
}

TEST_F(ButtonActionTest, AFolderThatCannotBeEnteredStillLaunchesInTheCurrentOne) {
    begin("[Qim:PA:1]\naction=1\nshell=tool.exe\nworkdir=Q:\\nowhere\n");
    clickIcon(1);
    EXPECT_EQ(launches.commandLines, std::vector<std::string>{"tool.exe"});
    EXPECT_EQ(launches.foldersAtStart, std::vector<std::string>{kOwnFolder});
    EXPECT_EQ(env->p.files.currentDirectory(), kOwnFolder);
}

TEST_F(ButtonActionTest, AnUnconfiguredButtonRunsTheBrowserOnTheHomePageInCDrive) {
    begin("");
    clickIcon(15);
    EXPECT_EQ(launches.commandLines, std::vector<std::string>{"iExplore.eXe http://qimpanel.example.org"});
    EXPECT_EQ(launches.foldersAtStart, std::vector<std::string>{"C:\\"});
    EXPECT_EQ(env->p.files.currentDirectory(), kOwnFolder);
}

TEST_F(ButtonActionTest, NonNumericActionAndMacroReadAsTheirDefaults) {
    // "action" yes reads as 1, a command line; "macros" x as 2 when the action is a macro.
    begin("[Qim:PA:2]\naction=yes\nshell=tool.exe\n[Qim:PA:4]\naction=2\nmacros=x\n");
    clickIcon(2);
    EXPECT_EQ(launches.commandLines, std::vector<std::string>{"tool.exe"});
    clickIcon(4);
    EXPECT_TRUE(env->q().panelHidden) << "macro 2 hides the panel";
}

TEST_F(ButtonActionTest, UnknownActionRunsNothingButStillResetsTheLooks) {
    begin("[Qim:PA:6]\naction=3\nshell=tool.exe\n");
    panel::Tqimpa& q = env->q();
    env->p.pointTo(q, RunningPanelEnv::buttonRim(6));
    ASSERT_TRUE(env->running(q.t_out));
    ASSERT_NE(q.i_on.picture(), q.i_of.picture());
    ASSERT_EQ(q.b(6).picture(), q.i_on.picture());
    q.buttonClick(q.b(6));  // the click itself, without the release that resets the looks too
    EXPECT_EQ(q.b(6).picture(), q.i_of.picture());
    EXPECT_FALSE(env->running(q.t_out));
    EXPECT_TRUE(launches.commandLines.empty());
    EXPECT_TRUE(env->p.shell.opened().empty());
    EXPECT_FALSE(env->p.backend.quitRequested());
}

TEST_F(ButtonActionTest, TheFileIsReadAtEachClick) {
    begin("[Qim:PA:7]\naction=1\nshell=first.exe\n");
    clickIcon(7);
    env->settings("[Qim:PA]\nhide=0\n[Qim:PA:7]\naction=1\nshell=second.exe\n");
    clickIcon(7);
    EXPECT_EQ(launches.commandLines, (std::vector<std::string>{"first.exe", "second.exe"}));
}

TEST_F(ButtonActionTest, MacroGetsTheClickedImagesHint) {
    // CopyHint shows which hint arrived: the icon carries the button's, the rim none.
    begin("[Qim:PA:8]\naction=2\nmacros=5\nhint=Почта «Входящие»\n");
    env->p.clipboard.setText("earlier");
    clickRim(8);
    EXPECT_EQ(env->p.clipboard.text(), "earlier") << "an empty hint leaves the clipboard as it was";
    clickIcon(8);
    EXPECT_EQ(env->p.clipboard.text(), "Почта «Входящие»");
    EXPECT_EQ(env->q().e_hint.text(), "Почта «Входящие»");
}

TEST_F(ButtonActionTest, ASensorOverTheButtonsTakesTheClick) {
    begin("[Qim:PA:3]\naction=1\nshell=tool.exe\n");
    env->goTo(qim_test::Vis::Hidden);
    env->peer().click(RunningPanelEnv::iconCentre(3));
    EXPECT_TRUE(launches.commandLines.empty());
    EXPECT_FALSE(env->q().panelHidden) << "the click shows the panel instead";
}

}  // namespace
