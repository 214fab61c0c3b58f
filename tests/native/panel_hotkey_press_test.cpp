// A global hot key pressed: the button is found through the hot keys stored in the settings
// file at that moment, the highest number wins, a press no button owns does nothing, and the
// button runs with its stored hint, also while the panel is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_running_support.h"

namespace {

using qim_test::RunningPanelEnv;
using qim_test::Vis;

constexpr unsigned kCtrlAlt = ui::kModControl | ui::kModAlt;

TEST(HotKeyPressTest, RunsTheOwningButtonWithItsStoredValues) {
    RunningPanelEnv env("", "[Qim:PA:4]\nhk=Ctrl+Alt+Q\naction=1\nshell=tool.exe /x\nworkdir=C:\\\n");
    env.begin();
    EXPECT_TRUE(env.p.hotKeys.press(kCtrlAlt, 'Q'));
    EXPECT_EQ(env.p.process.winExecs(), std::vector<std::string>{"tool.exe /x"});
}

TEST(HotKeyPressTest, TheHighestNumberWinsAmongDuplicates) {
    RunningPanelEnv env("",
                        "[Qim:PA:2]\nhk=Ctrl+Alt+D\nshell=two.exe\n[Qim:PA:9]\nhk=ctrl+alt+d\nshell=nine.exe\n"
                        "[Qim:PA:12]\nhk=Ctrl+Alt+E\nshell=twelve.exe\n");
    env.begin();
    EXPECT_EQ(env.q().hkmng.count(), 2u) << "the second registration of one combination fails";
    EXPECT_TRUE(env.p.hotKeys.press(kCtrlAlt, 'D'));
    EXPECT_EQ(env.p.process.winExecs(), std::vector<std::string>{"nine.exe"});
}

TEST(HotKeyPressTest, APressNoStoredButtonOwnsDoesNothing) {
    RunningPanelEnv env("", "[Qim:PA:3]\nhk=Ctrl+Alt+Q\nshell=tool.exe\n");
    panel::Tqimpa& q = env.begin();
    // The button's hot key is changed in the file after the assembly registered the old one.
    env.settings("[Qim:PA]\n[Qim:PA:3]\nhk=Ctrl+Alt+W\nshell=tool.exe\n");
    env.p.pointTo(q, RunningPanelEnv::buttonRim(3));
    ASSERT_TRUE(env.running(q.t_out));
    EXPECT_TRUE(env.p.hotKeys.press(kCtrlAlt, 'Q'));
    EXPECT_TRUE(env.p.process.winExecs().empty()) << "no default browser command for a button 0";
    EXPECT_TRUE(env.p.shell.opened().empty());
    EXPECT_TRUE(env.running(q.t_out)) << "nothing at all happens";
    EXPECT_EQ(q.b(3).picture(), q.i_on.picture());
}

TEST(HotKeyPressTest, ResetsTheLooksBeforeItRuns) {
    RunningPanelEnv env("", "[Qim:PA:1]\nhk=F9\naction=3\n");
    panel::Tqimpa& q = env.begin();
    env.p.pointTo(q, RunningPanelEnv::buttonRim(5));
    ASSERT_EQ(q.b(5).picture(), q.i_on.picture());
    EXPECT_TRUE(env.p.hotKeys.press(0, 0x78));
    EXPECT_EQ(q.b(5).picture(), q.i_of.picture());
    EXPECT_FALSE(env.running(q.t_out));
}

TEST(HotKeyPressTest, CopyHintCopiesTheStoredHint) {
    RunningPanelEnv env("", "[Qim:PA:6]\nhk=Shift+Ctrl+C\naction=2\nmacros=5\nhint=Калькулятор\n");
    env.begin();
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModShift | ui::kModControl, 'C'));
    EXPECT_EQ(env.p.clipboard.text(), "Калькулятор");

    // The hint as the file holds it at the press, not the one the icon took at the assembly.
    env.settings("[Qim:PA]\n[Qim:PA:6]\nhk=Shift+Ctrl+C\naction=2\nmacros=5\nhint=Блокнот\n");
    ASSERT_EQ(env.q().i_[5]->hint(), "Калькулятор");
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModShift | ui::kModControl, 'C'));
    EXPECT_EQ(env.p.clipboard.text(), "Блокнот");
}

TEST(HotKeyPressTest, WorksWhileHiddenAndHidingAgainEndsAtOnce) {
    RunningPanelEnv env("", "[Qim:PA:1]\nhk=Alt+H\naction=2\nmacros=2\n[Qim:PA:2]\nhk=Alt+R\nshell=tool.exe\n");
    panel::Tqimpa& q = env.begin();
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModAlt, 'H'));
    env.advance(220);
    env.expectState(Vis::Hidden, false);
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModAlt, 'R'));
    EXPECT_EQ(env.p.process.winExecs(), std::vector<std::string>{"tool.exe"});
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModAlt, 'H'));
    EXPECT_TRUE(env.running(q.t_slide_out));
    env.advance(10);
    env.expectState(Vis::Hidden, false);
}

TEST(HotKeyPressTest, HideTenSecondsByHotKeyWhileHiddenComesBack) {
    RunningPanelEnv env("right=1\nhide=0\n", "[Qim:PA:1]\nhk=Alt+T\naction=2\nmacros=1\n");
    panel::Tqimpa& q = env.begin();
    env.goTo(Vis::Hidden);
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModAlt, 'T'));
    env.advance(10);
    env.expectState(Vis::Hidden, true);
    EXPECT_TRUE(env.running(q.t_tensec));
    env.advance(9990 + 230);
    env.expectState(Vis::Shown, true);
}

}  // namespace
