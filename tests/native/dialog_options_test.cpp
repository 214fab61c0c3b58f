// The options page: what a load shows, the autostart entry in both hives and its silent
// error path, the live previews of place, opacity and hints, and the panel driving the side
// and auto-hide options while the dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::kExe;
using ui::RegistryHive;

using Strings = std::vector<std::string>;

constexpr const char* kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kCommand = std::string("\"") + kExe + "\" /auto";

class OptionsTest : public DialogTest {
protected:
    dialog::OptionsPage& page() { return dlg().options; }
    std::optional<std::string> run(RegistryHive hive) { return p.registry.readString(hive, kRun, "Qim Panel"); }
};

TEST_F(OptionsTest, AFileWithoutTheKeysShowsTheDialogsDefaults) {
    openDialog();
    auto& o = page();
    EXPECT_FALSE(o.o_autostart.checked()) << "as found in the registry: nothing";
    EXPECT_TRUE(o.o_reinit.checked());
    EXPECT_EQ(o.x_reinit.position(), 2500);
    EXPECT_EQ(o.s_reinit.caption(), "2500");
    EXPECT_EQ(o.x_show.position(), 500);
    EXPECT_EQ(o.s_show.caption(), "500");
    EXPECT_EQ(o.x_hide.position(), 1000);
    EXPECT_EQ(o.s_hide.caption(), "1000");
    EXPECT_TRUE(o.o_show.checked());
    EXPECT_TRUE(o.o_hide.checked());
    EXPECT_FALSE(o.o_transpar.checked());
    EXPECT_EQ(o.x_transpar.position(), 25);
    EXPECT_EQ(o.s_transpar.caption(), "25 %");
    EXPECT_FALSE(o.x_transpar.enabled());
    EXPECT_TRUE(o.o_left.checked());
    EXPECT_FALSE(o.o_right.checked());
    EXPECT_EQ(o.e_offset.text(), "0");
    EXPECT_EQ(o.e_wait.text(), "1000");
    EXPECT_EQ(o.e_enough.text(), "5000");
    EXPECT_TRUE(o.o_hc.checked());
    EXPECT_EQ(o.p_hc.color(), ui::kClInfoBk);
    EXPECT_TRUE(dlg().skin.o_internal.checked());
    EXPECT_FALSE(o.o_user.enabled());
    EXPECT_FALSE(o.o_reinit.enabled()) << "greyed while autostart is off";
    EXPECT_EQ(panel.opacityCalls.back(), (std::pair<bool, int>{true, 255})) << "the load applies the opacity";
    EXPECT_FALSE(p.files.fileText(dialog_test::kSettings).has_value()) << "loading writes nothing";
}

TEST_F(OptionsTest, StoredValuesAreShownAsStoredEvenOutsideTheUpDownRanges) {
    putSettings(
        "[Qim:PA]\r\nreinit=0\r\npause=3000\r\nreact_show=0x64\r\nreact_hide=$C8\r\nshow=0\r\nhide=0\r\n"
        "transparent=1\r\nopacity=40\r\nright=7\r\noffset=-900\r\nwait=20000\r\nhint=0x\r\ncolor=255\r\nsystem=0\r\n");
    openDialog();
    auto& o = page();
    EXPECT_FALSE(o.o_reinit.checked());
    EXPECT_EQ(o.x_reinit.position(), 3000);
    EXPECT_EQ(o.x_show.position(), 100);
    EXPECT_EQ(o.x_hide.position(), 200);
    EXPECT_FALSE(o.o_show.checked());
    EXPECT_FALSE(o.o_hide.checked());
    EXPECT_TRUE(o.o_transpar.checked());
    EXPECT_EQ(o.s_transpar.caption(), "40 %");
    EXPECT_TRUE(o.x_transpar.enabled());
    EXPECT_TRUE(o.o_right.checked());
    EXPECT_FALSE(o.o_left.checked());
    EXPECT_EQ(o.e_offset.text(), "-900");
    EXPECT_EQ(o.e_wait.text(), "20000");
    EXPECT_EQ(o.e_enough.text(), "5000") << "0x alone reads as the default";
    EXPECT_FALSE(o.o_hc.checked());
    EXPECT_EQ(o.p_hc.color(), 255);
    EXPECT_EQ(app.hintColor(), 255);
    EXPECT_EQ(app.hintPause(), 20000u);
    EXPECT_TRUE(std::find(panel.calls.begin(), panel.calls.end(), "Full(right,-900)") == panel.calls.end())
        << "the load does not move the panel";
    EXPECT_EQ(panel.opacityCalls.back(), (std::pair<bool, int>{true, 153}));
}

TEST_F(OptionsTest, AutostartIsWrittenAtTheClickUnderTheChosenHive) {
    openDialog();
    auto& o = page();
    o.o_autostart.setChecked(true);
    EXPECT_TRUE(o.o_machine.checked()) << "all users when no choice was made";
    EXPECT_EQ(run(RegistryHive::LocalMachine), kCommand);
    EXPECT_EQ(run(RegistryHive::CurrentUser), std::nullopt);
    EXPECT_TRUE(o.o_user.enabled());
    EXPECT_TRUE(o.o_reinit.enabled());
    EXPECT_TRUE(dlg().b_save.enabled());

    o.o_user.setChecked(true);
    EXPECT_EQ(run(RegistryHive::CurrentUser), kCommand);
    EXPECT_EQ(run(RegistryHive::LocalMachine), std::nullopt);

    o.o_autostart.setChecked(false);
    EXPECT_EQ(p.registry.valueCount(), 0u);
    EXPECT_FALSE(o.o_user.enabled());
    EXPECT_FALSE(o.x_reinit.enabled());

    dlg().b_cancel.click();
    EXPECT_EQ(p.registry.valueCount(), 0u) << "the registry change does not wait for Apply";
}

TEST_F(OptionsTest, EachShowingRewritesTheEntryWithTheCurrentPathInTheSelectedHive) {
    ASSERT_TRUE(p.registry.writeString(RegistryHive::CurrentUser, kRun, "Qim Panel", "\"D:\\old\\qimpanel.exe\" /auto"));
    ASSERT_TRUE(p.registry.writeString(RegistryHive::LocalMachine, kRun, "Qim Panel", "old"));
    p.process.setExePath("C:\\Program Files\\Qim Panel\\qimpanel.exe");
    openDialog();
    auto& o = page();
    EXPECT_TRUE(o.o_autostart.checked());
    EXPECT_TRUE(o.o_machine.checked()) << "both hives held it: all users wins";
    EXPECT_EQ(run(RegistryHive::LocalMachine), kCommand);
    EXPECT_EQ(run(RegistryHive::CurrentUser), std::nullopt);
    EXPECT_FALSE(dlg().b_save.enabled());
}

TEST_F(OptionsTest, ARegistryThatRefusesAllUsersGreysTheAutostartControlsSilentlyForTheRun) {
    p.registry.refuseLocalMachineWrites = true;
    openDialog();
    auto& o = page();
    o.o_autostart.setChecked(true);
    EXPECT_FALSE(o.o_autostart.checked());
    for (ui::WindowedControl* c : std::initializer_list<ui::WindowedControl*>{&o.o_autostart, &o.o_user, &o.o_machine}) {
        SCOPED_TRACE(c->name());
        EXPECT_FALSE(c->enabled());
    }
    EXPECT_TRUE(p.messages.shown().empty());
    EXPECT_EQ(p.registry.valueCount(), 0u);

    // Another showing finds a value for the current user: it is checked and rewritten, but
    // the controls stay greyed.
    dlg().b_cancel.click();
    ASSERT_TRUE(p.registry.writeString(RegistryHive::CurrentUser, kRun, "Qim Panel", "x"));
    openDialog();
    EXPECT_TRUE(o.o_autostart.checked());
    EXPECT_TRUE(o.o_user.checked());
    EXPECT_EQ(run(RegistryHive::CurrentUser), kCommand);
    EXPECT_FALSE(o.o_autostart.enabled());
    EXPECT_FALSE(o.o_user.enabled());
    EXPECT_FALSE(o.o_machine.enabled());
}

TEST_F(OptionsTest, OpacityPreviewSendsTheAlphaOfThePosition) {
    openDialog();
    auto& o = page();
    o.o_transpar.setChecked(true);
    struct Row {
        int position;
        int alpha;
    };
    for (const Row row : {Row{0, 255}, Row{25, 191}, Row{50, 127}, Row{1, 252}}) {
        SCOPED_TRACE(row.position);
        panel.opacityCalls.clear();
        o.x_transpar.setPosition(row.position);
        EXPECT_EQ(panel.opacityCalls, (std::vector<std::pair<bool, int>>{{true, row.alpha}}));
        EXPECT_EQ(o.s_transpar.caption(), std::to_string(row.position) + " %");
    }
    panel.opacityCalls.clear();
    o.o_transpar.setChecked(false);
    EXPECT_EQ(panel.opacityCalls, (std::vector<std::pair<bool, int>>{{false, 252}, {true, 255}}));
    EXPECT_FALSE(o.x_transpar.enabled());
    EXPECT_FALSE(o.s_only.font().bold);
}

TEST_F(OptionsTest, RefusedOpacityMakesTheSystemNoteBoldRed) {
    panel.opacityWorks = false;
    openDialog();
    auto& o = page();
    EXPECT_TRUE(o.s_only.font().bold);
    EXPECT_EQ(o.s_only.font().color, ui::rgbColor(255, 0, 0));
    EXPECT_TRUE(o.s_only.enabled());
    o.o_transpar.setChecked(true);
    dlg().b_save.click();
    EXPECT_EQ(key("transparent"), "1") << "the option stays as the user set it and is saved";
}

TEST_F(OptionsTest, PositionPreviewsMoveThePanelAtOnceAndOneStepIsOnePixel) {
    openDialog();
    auto& o = page();
    panel.calls.clear();
    o.o_right.setChecked(true);
    o.u_offset.step(true);
    o.u_offset.step(true);
    o.u_offset.step(false);
    o.o_left.setChecked(true);
    EXPECT_EQ(panel.calls, (Strings{"Full(right,0)", "VerticalOnly(right,1)", "VerticalOnly(right,2)",
                                    "VerticalOnly(right,1)", "Full(left,1)"}));
    EXPECT_TRUE(dlg().b_save.enabled());
    for (int i = 0; i < 300; ++i) o.u_offset.step(true);
    EXPECT_EQ(o.e_offset.text(), "207") << "the range ends where the panel would leave the screen";
}

TEST_F(OptionsTest, HintPreviewsSetTheApplicationsHintsAndTheVisibilityFieldActsLikeTheDelay) {
    openDialog();
    auto& o = page();
    o.u_wait.step(true);
    EXPECT_EQ(app.hintPause(), 1100u);
    EXPECT_TRUE(dlg().b_save.enabled());

    dlg().b_save.click();
    o.u_enough.step(false);
    EXPECT_EQ(o.e_enough.text(), "4900");
    EXPECT_EQ(app.hintHidePause(), 4900u);
    EXPECT_TRUE(dlg().b_save.enabled()) << "stepping the visibility time marks Apply";

    p.backend.dialogs().answerColor(ui::rgbColor(0, 128, 255));
    o.b_hc.click();
    EXPECT_FALSE(o.o_hc.checked());
    EXPECT_EQ(o.p_hc.color(), ui::rgbColor(0, 128, 255));
    EXPECT_EQ(app.hintColor(), ui::rgbColor(0, 128, 255));
    ASSERT_EQ(p.backend.dialogs().colorRequests().size(), 1u);
    EXPECT_TRUE(p.backend.dialogs().colorRequests()[0].fullOpen);

    p.backend.dialogs().answerColor(std::nullopt);
    o.b_hc.click();
    EXPECT_EQ(o.p_hc.color(), ui::rgbColor(0, 128, 255)) << "a cancelled dialog changes nothing";

    dlg().b_save.click();
    EXPECT_EQ(key("color"), std::to_string(ui::rgbColor(0, 128, 255)));
    EXPECT_EQ(key("system"), "0");
    EXPECT_EQ(key("hint"), "4900");

    o.o_hc.setChecked(true);
    EXPECT_EQ(o.p_hc.color(), ui::kClInfoBk);
    EXPECT_EQ(app.hintColor(), ui::kClInfoBk);
}

TEST_F(OptionsTest, ThePanelsSideAndAutoHideCommandsMoveTheOptionsAndMarkApply) {
    openDialog();
    auto& d = dlg();
    panel.calls.clear();
    // What the panel's side command does while the dialog is visible.
    d.o_right.setChecked(true);
    d.o_left.setChecked(false);
    EXPECT_EQ(panel.calls, Strings{"Full(right,0)"});
    EXPECT_TRUE(d.b_save.enabled());
    d.b_save.click();
    // And its "Не скрывать".
    d.o_hide.setChecked(false);
    EXPECT_TRUE(d.b_save.enabled());
    d.b_ok.click();
    EXPECT_EQ(key("right"), "1");
    EXPECT_EQ(key("hide"), "0");
}

}  // namespace
