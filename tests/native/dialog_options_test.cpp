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

// What a control shows: a windowed control's caption or text, a label's or panel's caption.
std::string shownText(const ui::ChildControl& c) {
    if (const auto* w = dynamic_cast<const ui::WindowedControl*>(&c)) return w->text();
    if (const auto* l = dynamic_cast<const ui::TextLabel*>(&c)) return l->caption();
    if (const auto* b = dynamic_cast<const ui::BevelPanel*>(&c)) return b->caption();
    return "<no text>";
}

// The page as it is made, before any load: each control in its group at its place, with its
// caption and whether it starts greyed. A width of 0 stands for a size left open.
TEST_F(OptionsTest, ThePageIsMadeWithEachControlInItsGroupAtItsPlace) {
    auto& o = page();
    struct Row {
        ui::ChildControl& control;
        ui::ChildControl& parent;
        ui::Rect place;
        const char* text;
        bool enabled;
    };
    ui::ChildControl& tab = dlg().tabber.page(dialog::PageOptions);
    const Row rows[] = {
        {o.z_auto, tab, {3, -1, 245, 101}, " а в т о м а т и ч е с к и й    з а п у с к    п р о г р а м м ы ", true},
        {o.o_autostart, o.z_auto, {8, 12, 235, 17}, "ЗАПУСКАТЬ  С  ОПЕРАЦИОННОЙ  СИСТЕМОЙ", true},
        {o.o_user, o.z_auto, {24, 28, 200, 17}, "ДЛЯ  ТЕКУЩЕГО  ПОЛЬЗОВАТЕЛЯ", false},
        {o.o_machine, o.z_auto, {24, 44, 200, 17}, "ДЛЯ  ВСЕХ  ПОЛЬЗОВАТЕЛЕЙ", false},
        {o.o_reinit, o.z_auto, {8, 60, 220, 17}, "РЕИНИЦИАЛИЗАЦИЯ  ПРИ  АВТОЗАПУСКЕ", false},
        {o.s_pause, o.z_auto, {23, 79, 55, 15}, "ЗАДЕРЖКА", false},
        {o.x_reinit, o.z_auto, {76, 75, 125, 22}, "", false},
        {o.s_reinit, o.z_auto, {197, 79, 25, 15}, "2500", false},
        {o.z_position, tab, {252, -1, 250, 69}, " р а з м е щ е н и е    п а н е л и ", true},
        {o.o_right, o.z_position, {8, 12, 220, 17}, "С  ПРАВОЙ  СТОРОНЬI  ЭКРАНА", true},
        {o.o_left, o.z_position, {8, 28, 220, 17}, "С  ЛЕВОЙ  СТОРОНЬI  ЭКРАНА", true},
        {o.s_offset, o.z_position, {23, 46, 140, 11}, "СМЕЩЕНИЕ  ОТ  ЦЕНТРА  НА", true},
        {o.e_offset, o.z_position, {166, 43, 35, 19}, "0", true},
        {o.u_offset, o.z_position, {201, 43, 0, 0}, "", true},
        {o.s_pix, o.z_position, {223, 46, 0, 0}, "пикс.", true},
        {o.z_visibility, tab, {3, 99, 245, 90}, " в и д и м о с т ь    п а н е л и ", true},
        {o.o_show, o.z_visibility, {8, 12, 220, 17}, "ПОКАЗЬIВАТЬ  ПАНЕЛЬ  ПРИ  ЗАПУСКЕ", true},
        {o.o_hide, o.z_visibility, {8, 28, 220, 17}, "АВТОМАТИЧЕСКИ  СКРЬIВАТЬ  ПАНЕЛЬ", true},
        {o.o_transpar, o.z_visibility, {8, 44, 150, 17}, "ПРОЗРАЧНОСТЬ  ОКНА :", true},
        {o.s_only, o.z_visibility, {160, 46, 62, 15}, "(2000 + XP)", false},
        {o.x_transpar, o.z_visibility, {19, 59, 182, 22}, "", false},
        {o.s_transpar, o.z_visibility, {197, 63, 25, 15}, "25 %", false},
        {o.z_hint, tab, {252, 67, 250, 122}, " п о д с к а з к и ", true},
        {o.s_wait, o.z_hint, {7, 18, 0, 0}, "ЗАДЕРЖКА:", true},
        {o.t_wait, o.z_hint, {143, 19, 0, 0}, "ms", true},
        {o.e_wait, o.z_hint, {84, 15, 35, 19}, "1000", true},
        {o.u_wait, o.z_hint, {119, 15, 0, 0}, "", true},
        {o.s_enough, o.z_hint, {7, 38, 0, 0}, "ВИДИМОСТЬ:", true},
        {o.t_enough, o.z_hint, {143, 39, 0, 0}, "ms", true},
        {o.e_enough, o.z_hint, {84, 35, 35, 19}, "5000", true},
        {o.u_enough, o.z_hint, {119, 35, 0, 0}, "", true},
        {o.s_hc, o.z_hint, {7, 58, 0, 0}, "ЦВЕТ  ФОНА:", true},
        {o.p_hc, o.z_hint, {84, 55, 51, 19}, "Qim", true},
        {o.b_hc, o.z_hint, {144, 55, 75, 19}, "ВЬIБРАТЬ", true},
        {o.o_hc, o.z_hint, {84, 76, 150, 17}, "СИСТЕМНЬIЙ  ЦВЕТ  ФОНА", true},
        {o.p_test, o.z_hint, {5, 96, 240, 16}, "наведите курсор сюда для теста подсказки", true},
        {o.z_react, tab, {3, 188, 499, 49}, " з а д е р ж к а ", true},
        {o.t_show, o.z_react, {7, 13, 111, 15}, "ПРИ  ПОЯВЛЕНИИ:", true},
        {o.x_show, o.z_react, {116, 9, 85, 22}, "", true},
        {o.s_show, o.z_react, {197, 13, 25, 15}, "1000", true},
        {o.t_hide, o.z_react, {7, 29, 111, 15}, "ПРИ  ИСЧЕЗНОВЕНИИ:", true},
        {o.x_hide, o.z_react, {116, 25, 85, 22}, "", true},
        {o.s_hide, o.z_react, {197, 29, 25, 15}, "1000", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control.name());
        EXPECT_EQ(row.control.parent(), &row.parent);
        const ui::Rect& at = row.control.localBounds();
        if (row.place.width == 0) {
            EXPECT_EQ((ui::Point{at.left, at.top}), (ui::Point{row.place.left, row.place.top}));
        } else {
            EXPECT_EQ(at, row.place);
        }
        EXPECT_EQ(shownText(row.control), row.text);
        EXPECT_EQ(row.control.enabled(), row.enabled);
    }
    for (const ui::TextLabel* right : {&o.s_reinit, &o.s_only, &o.s_transpar, &o.s_show, &o.s_hide}) {
        SCOPED_TRACE(right->name());
        EXPECT_EQ(right->alignment(), ui::TextAlign::Right);
    }

    struct Track {
        const ui::TrackBar& track;
        int min, max, pageSize, position;
    };
    for (const Track& t : {Track{o.x_reinit, 1750, 5000, 250, 2500}, Track{o.x_transpar, 0, 50, 1, 25},
                           Track{o.x_show, 0, 2500, 250, 1000}, Track{o.x_hide, 0, 2500, 250, 1000}}) {
        SCOPED_TRACE(t.track.name());
        EXPECT_EQ((std::vector<int>{t.track.min(), t.track.max(), t.track.pageSize(), t.track.position()}),
                  (std::vector<int>{t.min, t.max, t.pageSize, t.position}));
    }
    struct Bound {
        const ui::UpDown& upDown;
        const ui::Edit& edit;
        int min, max, increment, position;
    };
    for (const Bound& b : {Bound{o.u_offset, o.e_offset, -999, 999, 1, 0}, Bound{o.u_wait, o.e_wait, 100, 10000, 100, 1000},
                           Bound{o.u_enough, o.e_enough, 1000, 10000, 100, 5000}}) {
        SCOPED_TRACE(b.upDown.name());
        EXPECT_EQ(b.upDown.associate(), &b.edit);
        EXPECT_TRUE(b.edit.readOnly());
        EXPECT_EQ((std::vector<int>{b.upDown.min(), b.upDown.max(), b.upDown.increment(), b.upDown.position()}),
                  (std::vector<int>{b.min, b.max, b.increment, b.position}));
    }
    EXPECT_EQ(o.e_offset.maxLength(), 3);
    EXPECT_EQ(o.p_hc.bevelInner(), ui::Bevel::Lowered);
    EXPECT_EQ(o.p_hc.color(), ui::kClInfoBk);
    EXPECT_EQ(o.p_test.bevelOuter(), ui::Bevel::Lowered);
    EXPECT_EQ(o.p_test.hint(), "Подсказка программы «Qim Panel»…");
}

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

// The value is looked for whatever its type: a number or binary data under "Qim Panel"
// (another program's, or a hand edit) counts as the entry, so the showing rewrites it as the
// command in its hive instead of deleting it.
struct AutostartValueRow {
    const char* name;
    RegistryHive hive;
    bool asString;
};

class OptionsAutostartValueTest : public OptionsTest, public ::testing::WithParamInterface<AutostartValueRow> {};

TEST_P(OptionsAutostartValueTest, AValueOfAnyTypeCountsAsTheEntry) {
    const AutostartValueRow& row = GetParam();
    if (row.asString) {
        ASSERT_TRUE(p.registry.writeString(row.hive, kRun, "Qim Panel", "x"));
    } else {
        p.registry.writeOtherType(row.hive, kRun, "Qim Panel");
        ASSERT_FALSE(run(row.hive)) << "no string read finds it";
    }
    openDialog();
    auto& o = page();
    EXPECT_TRUE(o.o_autostart.checked());
    EXPECT_TRUE((row.hive == RegistryHive::CurrentUser ? o.o_user : o.o_machine).checked());
    EXPECT_EQ(run(row.hive), kCommand) << "rewritten, not deleted";
    EXPECT_EQ(p.registry.valueCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Types, OptionsAutostartValueTest,
                         ::testing::Values(AutostartValueRow{"NumberForTheCurrentUser", RegistryHive::CurrentUser, false},
                                           AutostartValueRow{"NumberForAllUsers", RegistryHive::LocalMachine, false},
                                           AutostartValueRow{"StringForTheCurrentUser", RegistryHive::CurrentUser, true},
                                           AutostartValueRow{"StringForAllUsers", RegistryHive::LocalMachine, true}),
                         [](const ::testing::TestParamInfo<AutostartValueRow>& paramInfo) { return std::string(paramInfo.param.name); });

// Each showing starts from an unchecked box: an entry removed by someone else between two
// showings is shown as absent, and is not written back.
TEST_F(OptionsTest, AnEntryRemovedBetweenShowingsIsShownAsAbsent) {
    ASSERT_TRUE(p.registry.writeString(RegistryHive::CurrentUser, kRun, "Qim Panel", kCommand));
    openDialog();
    auto& o = page();
    ASSERT_TRUE(o.o_autostart.checked());
    dlg().b_cancel.click();
    ASSERT_TRUE(p.registry.deleteValue(RegistryHive::CurrentUser, kRun, "Qim Panel"));
    openDialog();
    EXPECT_FALSE(o.o_autostart.checked());
    EXPECT_FALSE(o.o_user.enabled());
    EXPECT_EQ(p.registry.valueCount(), 0u) << "nothing written back";
}

// Moving any of the three delay track bars marks Apply.
TEST_F(OptionsTest, TheDelayTrackBarsMarkApply) {
    openDialog();
    auto& o = page();
    o.o_autostart.setChecked(true);
    o.o_reinit.setChecked(true);
    for (ui::TrackBar* track : {&o.x_reinit, &o.x_show, &o.x_hide}) {
        SCOPED_TRACE(track->name());
        dlg().b_save.setEnabled(false);
        track->setPosition(track->position() + 250);
        EXPECT_TRUE(dlg().b_save.enabled());
    }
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

// An entry for all users that this user may not open for full access (no administrator
// rights) counts as absent: nothing failed, so the autostart box stays usable; the entry
// itself stays, as deleting it is refused too.
TEST_F(OptionsTest, AnAllUsersEntryThatCannotBeOpenedForFullAccessCountsAsAbsent) {
    ASSERT_TRUE(p.registry.writeString(RegistryHive::LocalMachine, kRun, "Qim Panel", kCommand));
    p.registry.refuseLocalMachineWrites = true;
    openDialog();
    auto& o = page();
    EXPECT_FALSE(o.o_autostart.checked());
    EXPECT_TRUE(o.o_autostart.enabled());
    EXPECT_FALSE(o.autostartLocked());
    EXPECT_EQ(run(RegistryHive::LocalMachine), kCommand);
    EXPECT_EQ(run(RegistryHive::CurrentUser), std::nullopt);
    EXPECT_TRUE(p.messages.shown().empty());

    // A value for the current user beside it is found and kept there.
    dlg().b_cancel.click();
    ASSERT_TRUE(p.registry.writeString(RegistryHive::CurrentUser, kRun, "Qim Panel", "x"));
    openDialog();
    EXPECT_TRUE(o.o_autostart.checked());
    EXPECT_TRUE(o.o_user.checked());
    EXPECT_TRUE(o.o_user.enabled());
    EXPECT_EQ(run(RegistryHive::CurrentUser), kCommand);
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
    d.reflectSide(true);
    EXPECT_EQ(panel.calls, Strings{"Full(right,0)"});
    EXPECT_TRUE(d.b_save.enabled());
    d.b_save.click();
    // And its "Не скрывать".
    d.reflectAutoHide(false);
    EXPECT_TRUE(d.b_save.enabled());
    d.b_ok.click();
    EXPECT_EQ(key("right"), "1");
    EXPECT_EQ(key("hide"), "0");
}

}  // namespace
