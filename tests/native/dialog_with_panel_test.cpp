// The dialog together with the real panel form: previews move and fade the live panel and
// Cancel undoes them because the panel rebuilds itself from the file; Apply keeps the panel
// from hiding while the dialog stays open; the panel's own side and auto-hide commands move
// the dialog's options.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel_running_support.h"

namespace {

class DialogWithPanelTest : public ::testing::Test {
protected:
    qim_test::PanelEnv env;
    dialog::Tsettings& dlg() { return *env.dialog; }
};

TEST_F(DialogWithPanelTest, CancelPutsThePanelBackWhereTheFileSays) {
    env.settings("[Qim:PA]\r\nright=0\r\noffset=10\r\nhide=0\r\n");
    panel::Tqimpa& panel = env.start(true);
    const ui::Rect saved = panel.bounds();
    panel.m_settingsClick();
    ASSERT_TRUE(dlg().visible());

    dlg().options.u_offset.step(true);
    dlg().options.u_offset.step(true);
    EXPECT_EQ(panel.top(), saved.top + 2) << "one pixel a step, at once";
    dlg().options.o_right.setChecked(true);
    EXPECT_EQ(panel.left(), env.p.screen.width() - panel.width());
    dlg().options.o_transpar.setChecked(true);
    dlg().options.x_transpar.setPosition(50);
    ASSERT_FALSE(env.peer().alphaHistory().empty());
    EXPECT_EQ(env.peer().alphaHistory().back(), 127);

    dlg().b_cancel.click();
    EXPECT_FALSE(dlg().visible());
    EXPECT_EQ(panel.bounds(), saved);
    EXPECT_EQ(env.peer().alphaHistory().back(), 255) << "the file says opaque";
}

TEST_F(DialogWithPanelTest, ApplyStopsAutoHideAndKeepsTheDialogOpenWhileOkLetsItRunAgain) {
    env.settings("[Qim:PA]\r\nhide=1\r\n");
    panel::Tqimpa& panel = env.start(true);
    panel.m_settingsClick();
    EXPECT_FALSE(panel.t_checker.enabled()) << "stopped at the showing";
    dlg().options.o_show.setChecked(false);
    dlg().b_save.click();
    EXPECT_TRUE(dlg().visible());
    EXPECT_FALSE(panel.t_checker.enabled());
    EXPECT_FALSE(panel.t_useless.enabled());
    EXPECT_NE(env.settingsText().find("show=0"), std::string::npos);

    dlg().b_ok.click();
    EXPECT_FALSE(dlg().visible());
    EXPECT_TRUE(panel.t_checker.enabled()) << "the rebuild starts auto-hide again, as the file says";
}

TEST_F(DialogWithPanelTest, ThePanelsSideSwitchAndNoHideCommandMoveTheDialogsOptions) {
    env.settings("[Qim:PA]\r\nright=0\r\nhide=1\r\n");
    panel::Tqimpa& panel = env.start(true);
    panel.m_settingsClick();
    ASSERT_TRUE(dlg().options.o_left.checked());
    panel.m_rClick();
    EXPECT_TRUE(dlg().options.o_right.checked());
    EXPECT_FALSE(dlg().options.o_left.checked());
    EXPECT_TRUE(dlg().b_save.enabled()) << "the dialog reacts as to the user's choice";
    panel.m_nohideClick();
    EXPECT_FALSE(dlg().options.o_hide.checked());
}

// The panel's own question stays a box with no owner, the dialog open or not.
TEST_F(DialogWithPanelTest, ThePanelsQuitQuestionHasNoOwnerWhileTheDialogIsOpen) {
    panel::Tqimpa& panel = env.start(true);
    panel.m_settingsClick();
    env.p.messages.script(ui::MessageResult::No);
    panel.m_quitClick();
    ASSERT_EQ(env.p.messages.shown().size(), 1u);
    EXPECT_EQ(env.p.messages.shown()[0].owner, nullptr);
}

TEST_F(DialogWithPanelTest, TheAssemblyFillsTheActiveColumnAndChoosesTheHelpLink) {
    panel::Tqimpa& panel = env.start(true);
    (void)panel;
    EXPECT_EQ(dlg().skin.as_name.caption(), "Default");
    EXPECT_EQ(dlg().skin.as_version.caption(), "версия 1.0");
    EXPECT_TRUE(dlg().information.w_hlp_get.visible()) << "no help file in the folder";
    EXPECT_FALSE(dlg().information.w_hlp.visible());
}

// Whatever the open dialog previews, and whatever the panel's own commands rebuild meanwhile,
// the panel stays out with the pointer away on the dialog; once the dialog is closed, the
// watch hides it again as the file says.
TEST(DialogHoldsPanelOutTest, NoPreviewLetsThePanelHideWhileTheDialogIsOpen) {
    struct Case {
        const char* name;
        bool right;  // the side the panel ends on
        std::function<void(qim_test::RunningPanelEnv&)> act;
    };
    const std::vector<Case> cases = {
        {"side preview", true, [](qim_test::RunningPanelEnv& e) { e.dialog->options.o_right.setChecked(true); }},
        {"side preview there and back", false,
         [](qim_test::RunningPanelEnv& e) {
             e.dialog->options.o_right.setChecked(true);
             e.advance(2000);
             e.dialog->options.o_left.setChecked(true);
         }},
        {"offset preview", false, [](qim_test::RunningPanelEnv& e) { e.dialog->options.u_offset.step(true); }},
        {"opacity preview", false,
         [](qim_test::RunningPanelEnv& e) {
             e.dialog->options.o_transpar.setChecked(false);
             e.dialog->options.o_transpar.setChecked(true);
         }},
        {"the panel's side command", true, [](qim_test::RunningPanelEnv& e) { e.q().m_rClick(); }},
        {"Apply", false, [](qim_test::RunningPanelEnv& e) { e.dialog->b_save.click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qim_test::RunningPanelEnv env("hide=1\nreact_hide=100\n");
        panel::Tqimpa& panel = env.begin(true);
        panel.m_settingsClick();
        ASSERT_TRUE(env.dialog->visible());
        env.p.screen.setCursor(qim_test::kAway);  // on the dialog
        c.act(env);
        env.advance(5000);
        env.expectState(qim_test::Vis::Shown, c.right);

        env.dialog->b_cancel.click();
        env.p.screen.setCursor(qim_test::kAway);
        env.advance(250 + 100 + 300);
        EXPECT_TRUE(panel.panelHidden) << "closed, the dialog no longer holds the panel";
    }
}

// A panel hidden before the dialog opened follows a side and an offset previewed in the
// dialog: parked on the new edge, where the pointer brings it back at the previewed height.
TEST(DialogHoldsPanelOutTest, ASideSwitchedWhileHiddenParksThePanelOnTheNewSide) {
    for (const bool toRight : {true, false}) {
        SCOPED_TRACE(toRight ? "to the right" : "to the left");
        qim_test::RunningPanelEnv env(std::string("hide=1\n") + (toRight ? "right=0\n" : "right=1\n"));
        panel::Tqimpa& panel = env.begin(true);
        env.goTo(qim_test::Vis::Hidden);
        env.dialog->openPage(dialog::PageOptions);
        env.p.screen.setCursor(qim_test::kAway);
        (toRight ? env.dialog->options.o_right : env.dialog->options.o_left).setChecked(true);
        env.dialog->options.u_offset.step(true);
        env.advance(3000);
        env.expectState(qim_test::Vis::Parked, toRight);
        const int previewedTop = panel.top();

        env.p.pointTo(panel, {0, 100});  // the edge column the panel keeps on the screen
        env.advance(2000);
        env.expectState(qim_test::Vis::Shown, toRight);
        EXPECT_EQ(panel.top(), previewedTop);
    }
}

}  // namespace
