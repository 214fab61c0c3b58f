// The built-in macros reached through a button: numbers outside the six do nothing, the hint
// copy leaves an empty hint off the clipboard, and a second hide-for-ten-seconds keeps the
// first countdown. The macros that run menu commands are tested with those commands.
#include <gtest/gtest.h>

#include <string>

#include "panel_running_support.h"

namespace {

using qim_test::RunningPanelEnv;
using qim_test::Vis;

TEST(PanelMacroTest, UnknownNumbersDoNothing) {
    for (const char* macro : {"6", "-1", "100"}) {
        SCOPED_TRACE(macro);
        RunningPanelEnv env("", std::string("[Qim:PA:2]\naction=2\nmacros=") + macro + "\nhint=текст\n");
        panel::Tqimpa& q = env.begin(true);
        const int writes = env.p.clipboard.writes();
        env.peer().click(RunningPanelEnv::iconCentre(2));
        env.advance(11000);
        env.expectState(Vis::Shown, false);
        EXPECT_FALSE(env.dialog->visible());
        EXPECT_EQ(env.p.clipboard.writes(), writes);
        EXPECT_TRUE(env.p.process.winExecs().empty());
        EXPECT_TRUE(env.p.shell.opened().empty());
        EXPECT_TRUE(env.p.messages.shown().empty());
        EXPECT_FALSE(env.p.backend.quitRequested());
        EXPECT_FALSE(env.running(q.t_tensec));
    }
}

TEST(PanelMacroTest, CopyHintPutsTheHintOnTheClipboardAndNothingWhenEmpty) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin();
    q.runPanelMacro(qim_test::number(settings::PanelMacro::CopyHint), "Строка с «кавычками» и ёлкой");
    EXPECT_EQ(env.p.clipboard.text(), "Строка с «кавычками» и ёлкой");
    EXPECT_EQ(q.e_hint.text(), "Строка с «кавычками» и ёлкой") << "the hidden edit carries the text";
    const int writes = env.p.clipboard.writes();
    q.runPanelMacro(qim_test::number(settings::PanelMacro::CopyHint), "");
    EXPECT_EQ(env.p.clipboard.writes(), writes);
    EXPECT_EQ(env.p.clipboard.text(), "Строка с «кавычками» и ёлкой");
}

TEST(PanelMacroTest, HideTenSecondsAgainKeepsTheFirstCountdown) {
    RunningPanelEnv env("hide=0\n");
    panel::Tqimpa& q = env.begin();
    q.runPanelMacro(qim_test::number(settings::PanelMacro::HideTenSeconds), "");
    env.advance(4000);
    q.runPanelMacro(qim_test::number(settings::PanelMacro::HideTenSeconds), "");
    env.advance(6000);
    env.expectState(Vis::Showing, false);
}

}  // namespace
