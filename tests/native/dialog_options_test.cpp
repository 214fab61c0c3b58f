// The options page: what a load shows, the autostart entry in both hives and its silent
// error path, the live previews of place, opacity and hints, and the panel driving the side
// and auto-hide options while the dialog is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "settings/general_settings.h"

namespace {

using dialog_test::DialogTest;
using dialog_test::kExe;
using ui::RegistryHive;

using Strings = std::vector<std::string>;

// The tests seed, read back and compare the autostart entry under this subkey, joined with a hive
// and the value name "Qim Panel". The same path serves both hives.
constexpr const char* kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The program path stands in quotes because it may hold spaces. Unquoted, Windows could cut the
// command at the first space.
const std::string kCommand = std::string("\"") + kExe + "\" /auto";

// Tests keep the reference from page() across a cancel and a second openDialog(), so they rely on
// the same dialog object being shown again. A fixture that made a new dialog for each showing
// would leave that reference dangling.
class OptionsTest : public DialogTest {
protected:
    dialog::OptionsPage& page() { return dlg().options; }
    // Gives nullopt both when the value is absent and when it is there but is not a string. A test
    // that must tell these two cases apart also needs valueCount().
    std::optional<std::string> run(RegistryHive hive) { return p.registry.readString(hive, kRun, "Qim Panel"); }
};

// The page as it is made, before any load: the autostart details and the transparency
// greyed, each up-down driving its read-only edit, the offset field's length, the hint
// colour's sample and the hint test panel.
TEST_F(OptionsTest, ThePageStartsWithItsDetailsGreyedAndItsUpDownsDrivingReadOnlyFields) {
    auto& o = page();
    // The element type is spelled out because the list mixes pointers to different control
    // classes, from which a plain braced list could not deduce a common type.
    for (const ui::ChildControl* greyed :
         std::initializer_list<const ui::ChildControl*>{&o.o_user, &o.o_machine, &o.o_reinit, &o.s_pause, &o.x_reinit,
                                                        &o.s_reinit, &o.s_only, &o.x_transpar, &o.s_transpar}) {
        EXPECT_FALSE(greyed->enabled()) << greyed->name();
    }
    for (const ui::ChildControl* active : std::initializer_list<const ui::ChildControl*>{
             &o.o_autostart, &o.o_right, &o.o_left, &o.e_offset, &o.o_transpar, &o.e_wait, &o.b_hc, &o.x_show}) {
        EXPECT_TRUE(active->enabled()) << active->name();
    }
    // Holds references rather than copies, so the address compared with associate() is that of the
    // page's own edit.
    struct Bound {
        const ui::UpDown& upDown;
        const ui::Edit& edit;
    };
    for (const Bound& b : {Bound{o.u_offset, o.e_offset}, Bound{o.u_wait, o.e_wait}, Bound{o.u_enough, o.e_enough}}) {
        SCOPED_TRACE(b.upDown.name());
        EXPECT_EQ(b.upDown.associate(), &b.edit);
        EXPECT_TRUE(b.edit.readOnly());
    }
    // The limit does not cut text set by a load: a stored offset of -900, four characters long, is
    // expected to show whole in this same field.
    EXPECT_EQ(o.e_offset.maxLength(), 3);
    EXPECT_EQ(o.p_hc.bevelInner(), ui::Bevel::Lowered);
    EXPECT_EQ(o.p_hc.color(), ui::kClInfoBk);
    EXPECT_EQ(o.p_test.bevelOuter(), ui::Bevel::Lowered);
    EXPECT_EQ(o.p_test.hint(), "Подсказка программы «Qim Panel»…");
}

// No settings are put before the opening, so each value below comes from the dialog's own
// defaults. Changing a default means changing it here and checking that the round-trip table still
// uses a different value for that key.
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
    // The box is off but the slider stands at 25, so the expected alpha is that of full opacity,
    // 255, and not the 191 that position 25 would give.
    EXPECT_EQ(panel.opacityCalls.back(), (std::pair<bool, int>{true, 255})) << "the load applies the opacity";
    EXPECT_FALSE(p.files.fileText(dialog_test::kSettings).has_value()) << "loading writes nothing";
}

TEST_F(OptionsTest, StoredValuesAreShownAsStoredEvenOutsideTheUpDownRanges) {
    // The values cover the number forms a load accepts: 0x64 reads as 100, $C8 as 200, and right=7
    // counts as true because it is not zero. The offset and wait values lie outside what the
    // up-downs allow, and must still reach the fields unclipped.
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
    // Looks for this one call instead of expecting an empty list, so other calls recorded during
    // the opening do not fail the test.
    EXPECT_TRUE(std::find(panel.calls.begin(), panel.calls.end(), "Full(right,-900)") == panel.calls.end())
        << "the load does not move the panel";
    // Alpha is the opaque share of 255: at 40 % transparency, 255 * 60 / 100 = 153.
    EXPECT_EQ(panel.opacityCalls.back(), (std::pair<bool, int>{true, 153}));
}

TEST_F(OptionsTest, AutostartIsWrittenAtTheClickUnderTheChosenHive) {
    openDialog();
    auto& o = page();
    // Ticking the box through setChecked runs the same handling as a click, so the registry is
    // written here, before Apply is pressed.
    o.o_autostart.setChecked(true);
    EXPECT_TRUE(o.o_machine.checked()) << "all users when no choice was made";
    EXPECT_EQ(run(RegistryHive::LocalMachine), kCommand);
    EXPECT_EQ(run(RegistryHive::CurrentUser), std::nullopt);
    EXPECT_TRUE(o.o_user.enabled());
    EXPECT_TRUE(o.o_reinit.enabled());
    EXPECT_TRUE(dlg().b_save.enabled());

    // Changing the choice moves the entry: it is written to the user's hive and removed from the
    // machine's. A copy left behind would start the program from both hives.
    o.o_user.setChecked(true);
    EXPECT_EQ(run(RegistryHive::CurrentUser), kCommand);
    EXPECT_EQ(run(RegistryHive::LocalMachine), std::nullopt);

    o.o_autostart.setChecked(false);
    // Counting values over the whole fake registry also catches an entry left in the hive that is
    // not selected.
    EXPECT_EQ(p.registry.valueCount(), 0u);
    EXPECT_FALSE(o.o_user.enabled());
    EXPECT_FALSE(o.x_reinit.enabled());

    dlg().b_cancel.click();
    EXPECT_EQ(p.registry.valueCount(), 0u) << "the registry change does not wait for Apply";
}

TEST_F(OptionsTest, EachShowingRewritesTheEntryWithTheCurrentPathInTheSelectedHive) {
    // Both hives are seeded with differing stale data, so the checks below can tell a rewritten
    // entry from one left alone, and show which hive wins.
    ASSERT_TRUE(
        p.registry.writeString(RegistryHive::CurrentUser, kRun, "Qim Panel", "\"D:\\old\\qimpanel.exe\" /auto"));
    ASSERT_TRUE(p.registry.writeString(RegistryHive::LocalMachine, kRun, "Qim Panel", "old"));
    // This literal has to name the same path as kExe, because the rewritten entry is compared with
    // kCommand, which is built from kExe.
    p.process.setExePath("C:\\Program Files\\Qim Panel\\qimpanel.exe");
    openDialog();
    auto& o = page();
    EXPECT_TRUE(o.o_autostart.checked());
    EXPECT_TRUE(o.o_machine.checked()) << "both hives held it: all users wins";
    EXPECT_EQ(run(RegistryHive::LocalMachine), kCommand);
    EXPECT_EQ(run(RegistryHive::CurrentUser), std::nullopt);
    // Rewriting the entry during a showing is not a change by the user, so Apply stays off.
    EXPECT_FALSE(dlg().b_save.enabled());
}

// The value is looked for whatever its type: a number or binary data under "Qim Panel"
// (another program's, or a hand edit) counts as the entry, so the showing rewrites it as the
// command in its hive instead of deleting it.
struct AutostartValueRow {
    // Becomes part of the test's name, so it must be unique among the rows and hold just letters,
    // digits or underscores.
    const char* name;
    RegistryHive hive;
    // False stores the value with a type other than string, which run() cannot read.
    bool asString;
};

// Adds the parameter through WithParamInterface because OptionsTest already derives from the
// GoogleTest base class. TestWithParam would bring in that base a second time.
class OptionsAutostartValueTest : public OptionsTest, public ::testing::WithParamInterface<AutostartValueRow> {};

TEST_P(OptionsAutostartValueTest, AValueOfAnyTypeCountsAsTheEntry) {
    const AutostartValueRow& row = GetParam();
    if (row.asString) {
        ASSERT_TRUE(p.registry.writeString(row.hive, kRun, "Qim Panel", "x"));
    } else {
        p.registry.writeOtherType(row.hive, kRun, "Qim Panel");
        // Guards the setup: if the string read found this value, the row would no longer exercise
        // the search that ignores the type.
        ASSERT_FALSE(run(row.hive)) << "no string read finds it";
    }
    openDialog();
    auto& o = page();
    EXPECT_TRUE(o.o_autostart.checked());
    EXPECT_TRUE((row.hive == RegistryHive::CurrentUser ? o.o_user : o.o_machine).checked());
    EXPECT_EQ(run(row.hive), kCommand) << "rewritten, not deleted";
    // One value in total means the rewrite replaced the entry in place and left nothing in the
    // other hive.
    EXPECT_EQ(p.registry.valueCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, OptionsAutostartValueTest,
    ::testing::Values(AutostartValueRow{"NumberForTheCurrentUser", RegistryHive::CurrentUser, false},
                      AutostartValueRow{"NumberForAllUsers", RegistryHive::LocalMachine, false},
                      AutostartValueRow{"StringForTheCurrentUser", RegistryHive::CurrentUser, true},
                      AutostartValueRow{"StringForAllUsers", RegistryHive::LocalMachine, true}),
    [](const ::testing::TestParamInfo<AutostartValueRow>& paramInfo) { return std::string(paramInfo.param.name); });

// Each showing starts from an unchecked box: an entry removed by someone else between two
// showings is shown as absent, and is not written back.
TEST_F(OptionsTest, AnEntryRemovedBetweenShowingsIsShownAsAbsent) {
    // The entry already holds the current command, so the first showing has nothing to correct and
    // the test turns on its removal alone.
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
    // The restart delay's controls are greyed while autostart is off, so autostart is ticked first
    // to bring its track bar into use.
    o.o_autostart.setChecked(true);
    o.o_reinit.setChecked(true);
    for (ui::TrackBar* track : {&o.x_reinit, &o.x_show, &o.x_hide}) {
        SCOPED_TRACE(track->name());
        // Ticking autostart above, and each earlier pass, has already marked Apply. Clearing it
        // here ties the check to this one track bar.
        dlg().b_save.setEnabled(false);
        // Moves relative to the current position, so the value really changes whatever the load
        // set: 2500 to 2750, 500 to 750 and 1000 to 1250 with the defaults.
        track->setPosition(track->position() + 250);
        EXPECT_TRUE(dlg().b_save.enabled());
    }
}

TEST_F(OptionsTest, ARegistryThatRefusesAllUsersGreysTheAutostartControlsSilentlyForTheRun) {
    p.registry.refuseLocalMachineWrites = true;
    openDialog();
    auto& o = page();
    // With no earlier choice the entry goes to the machine's hive, which is the one refusing, so
    // this single tick takes the error path.
    o.o_autostart.setChecked(true);
    EXPECT_FALSE(o.o_autostart.checked());
    for (ui::WindowedControl* c :
         std::initializer_list<ui::WindowedControl*>{&o.o_autostart, &o.o_user, &o.o_machine}) {
        SCOPED_TRACE(c->name());
        EXPECT_FALSE(c->enabled());
    }
    EXPECT_TRUE(p.messages.shown().empty());
    EXPECT_EQ(p.registry.valueCount(), 0u);

    // Another showing finds a value for the current user: it is checked and rewritten, but
    // the controls stay greyed.
    dlg().b_cancel.click();
    // A placeholder other than the command, so finding kCommand afterwards proves the showing
    // wrote to the user's hive while the controls were greyed.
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
    // The entry must be written before refusal is switched on, or this setup write would be
    // refused as well. Reading the hive still works afterwards, which the checks below depend on.
    ASSERT_TRUE(p.registry.writeString(RegistryHive::LocalMachine, kRun, "Qim Panel", kCommand));
    p.registry.refuseLocalMachineWrites = true;
    openDialog();
    auto& o = page();
    EXPECT_FALSE(o.o_autostart.checked());
    EXPECT_TRUE(o.o_autostart.enabled());
    // Separates this case from a failed write: an entry that cannot be opened is treated as not
    // there, while a refused write locks the controls for the rest of the run.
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
    // The alpha is 255 * (100 - position) / 100 with the fraction dropped: 25 gives 191.25, so
    // 191; 50 gives 127.5, so 127; 1 gives 252.45, so 252. Each position differs from the one
    // before it, starting from the default 25, so every row is a real change. The last row also
    // sets the 252 expected when the option is turned off.
    for (const Row row : {Row{0, 255}, Row{25, 191}, Row{50, 127}, Row{1, 252}}) {
        SCOPED_TRACE(row.position);
        // The whole list is compared below, so it is emptied for each row. This also checks that
        // one move sends exactly one call.
        panel.opacityCalls.clear();
        o.x_transpar.setPosition(row.position);
        EXPECT_EQ(panel.opacityCalls, (std::vector<std::pair<bool, int>>{{true, row.alpha}}));
        EXPECT_EQ(o.s_transpar.caption(), std::to_string(row.position) + " %");
    }
    panel.opacityCalls.clear();
    o.o_transpar.setChecked(false);
    // Turning the option off sends two calls in order: transparency off with the alpha still in
    // force, then full opacity. The slider keeps its position, hence 252 in the first.
    EXPECT_EQ(panel.opacityCalls, (std::vector<std::pair<bool, int>>{{false, 252}, {true, 255}}));
    EXPECT_FALSE(o.x_transpar.enabled());
    EXPECT_FALSE(o.s_only.font().bold);
}

TEST_F(OptionsTest, RefusedOpacityMakesTheSystemNoteBoldRed) {
    // Must be set before the opening, because the load itself applies the opacity and that is
    // where the refusal is noticed.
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
    // Drops the calls recorded while opening, since the full sequence is compared below.
    panel.calls.clear();
    o.o_right.setChecked(true);
    o.u_offset.step(true);
    o.u_offset.step(true);
    o.u_offset.step(false);
    o.o_left.setChecked(true);
    // A change of side sends a full placement, an offset step a vertical move. The offset goes 1,
    // 2, 1, and the switch back to the left keeps that 1 instead of resetting it.
    EXPECT_EQ(panel.calls, (Strings{"Full(right,0)", "VerticalOnly(right,1)", "VerticalOnly(right,2)",
                                    "VerticalOnly(right,1)", "Full(left,1)"}));
    EXPECT_TRUE(dlg().b_save.enabled());
    // From 1, 300 steps would reach 301, well past the limit, so the field must stop at the end of
    // the range.
    for (int i = 0; i < 300; ++i) o.u_offset.step(true);
    EXPECT_EQ(o.e_offset.text(), "207") << "the range ends where the panel would leave the screen";
}

TEST_F(OptionsTest, HintPreviewsSetTheApplicationsHintsAndTheVisibilityFieldActsLikeTheDelay) {
    openDialog();
    auto& o = page();
    // One step of this field is 100 milliseconds, taking the default 1000 to 1100, and the
    // application's hint pause follows at once, without Apply.
    o.u_wait.step(true);
    EXPECT_EQ(app.hintPause(), 1100u);
    EXPECT_TRUE(dlg().b_save.enabled());

    // Applied first so that the mark checked after the next step belongs to the visibility field
    // and not to the delay.
    dlg().b_save.click();
    o.u_enough.step(false);
    EXPECT_EQ(o.e_enough.text(), "4900");
    EXPECT_EQ(app.hintHidePause(), 4900u);
    EXPECT_TRUE(dlg().b_save.enabled()) << "stepping the visibility time marks Apply";

    // The answer has to be queued before the click, because the colour dialog is opened and
    // answered inside it.
    p.backend.dialogs().answerColor(ui::rgbColor(0, 128, 255));
    o.b_hc.click();
    // Picking a colour turns the system colour off. If it stayed ticked, it would override the
    // colour just chosen.
    EXPECT_FALSE(o.o_hc.checked());
    EXPECT_EQ(o.p_hc.color(), ui::rgbColor(0, 128, 255));
    EXPECT_EQ(app.hintColor(), ui::rgbColor(0, 128, 255));
    ASSERT_EQ(p.backend.dialogs().colorRequests().size(), 1u);
    EXPECT_TRUE(p.backend.dialogs().colorRequests()[0].fullOpen);

    // nullopt plays the user cancelling the dialog. The earlier colour must survive it, and the
    // save below then writes that colour.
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
    // Saved between the two commands so that each one is seen to mark Apply by itself.
    d.b_save.click();
    // And its "Не скрывать".
    d.reflectAutoHide(false);
    EXPECT_TRUE(d.b_save.enabled());
    d.b_ok.click();
    EXPECT_EQ(key("right"), "1");
    EXPECT_EQ(key("hide"), "0");
}

// Each general key goes through the dialog and back: a file holding a value other than the
// dialog's default for it (and what the value needs beside it) is loaded into the pages, and
// Apply writes the same value again. A key shown by the wrong control, or not loaded into
// its control, writes something else.
struct RoundTripRow {
    const char* key;
    // Each line ends in CRLF, since the text is appended directly after the section header. It may
    // hold further keys that the tested one depends on.
    std::string file;  // the general section's lines
    const char* written;
};

// GoogleTest finds this by its name and argument types, and prints the key in failure messages
// instead of the row's raw bytes.
void PrintTo(const RoundTripRow& row, std::ostream* os) { *os << row.key; }

// Its folder must match the one the round-trip test puts the fixture in, or the external theme
// could not be read and skin_ext would not come back as 1.
constexpr const char* kRoundTripTheme = "D:\\themes\\grey\\grey.qsf";

// Every value must differ from the default its control shows without the key. A row using the
// default, such as wait=1000, would pass even if the load ignored the key.
const RoundTripRow kRoundTripRows[] = {
    {"reinit", "reinit=0\r\n", "0"},
    {"pause", "pause=3750\r\n", "3750"},
    {"react_show", "react_show=750\r\n", "750"},
    {"react_hide", "react_hide=250\r\n", "250"},
    {"show", "show=0\r\n", "0"},
    {"hide", "hide=0\r\n", "0"},
    {"transparent", "transparent=1\r\n", "1"},
    {"opacity", "opacity=40\r\n", "40"},
    {"right", "right=1\r\n", "1"},
    {"offset", "offset=-12\r\n", "-12"},
    {"wait", "wait=1500\r\n", "1500"},
    {"hint", "hint=2000\r\n", "2000"},
    // The system colour would replace any colour of its own.
    {"color", "color=255\r\nsystem=0\r\n", "255"},
    {"system", "system=0\r\n", "0"},
    {"skin_qif", "skin_qif=D:\\themes\\old.qsf\r\n", "D:\\themes\\old.qsf"},
    // An external theme stays chosen only when its file reads.
    {"skin_ext", std::string("skin_qif=") + kRoundTripTheme + "\r\nskin_ext=1\r\n", "1"},
};

class OptionsRoundTripTest : public OptionsTest, public ::testing::WithParamInterface<RoundTripRow> {};

TEST_P(OptionsRoundTripTest, AStoredValueIsWrittenBackAsItWasStored) {
    const RoundTripRow& row = GetParam();
    // Placed before the dialog opens, because the load reads the theme file. It is there for every
    // row, though just the skin_ext row names it.
    putFixture("grey8", "D:\\themes\\grey\\");
    putSettings("[Qim:PA]\r\n" + row.file);
    openDialog();
    // A load leaves nothing to apply, so the dialog is marked changed by hand. No control is
    // touched, and what gets saved is therefore exactly what the load put into the pages.
    dlg().markChanged();
    dlg().b_save.click();
    EXPECT_EQ(key(row.key), row.written);
}

INSTANTIATE_TEST_SUITE_P(EachGeneralKey, OptionsRoundTripTest, ::testing::ValuesIn(kRoundTripRows),
                         [](const ::testing::TestParamInfo<RoundTripRow>& row) { return std::string(row.param.key); });

// Walks the settings' own list of general keys, so a key added there without a row in the table
// fails here by name instead of going untested.
TEST(OptionsRoundTripRows, EveryGeneralKeyHasARow) {
    settings::forEachGeneralKey([](const auto& key, auto) {
        // The row's key is turned into a std::string so that characters are compared. Two C string
        // pointers would compare by address.
        const bool found = std::any_of(std::begin(kRoundTripRows), std::end(kRoundTripRows),
                                       [&](const RoundTripRow& row) { return std::string(row.key) == key.name; });
        EXPECT_TRUE(found) << key.name;
    });
}

}  // namespace
