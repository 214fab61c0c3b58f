// Start-up: the single-instance rule with its bypass switches, the refusal box, and the
// panel's creation handler (slide step, hidden start, re-initialization timer, layered
// window and opacity).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/qimpanel.h"
#include "panel_test_support.h"
#include "ui/headless/platform_headless.h"

namespace {

using qim_test::PanelEnv;
using ui::headless::HeadlessPlatform;
using ui::headless::MutexNames;

// A second process on the same machine, started while the first holds the mutex.
struct TwoProcesses {
    // Both platforms below are built from this pointer, and members are initialized in declaration
    // order, so it has to stay declared before them. Sharing it is what lets the second process
    // find the first one's mutex name taken.
    std::shared_ptr<MutexNames> names = std::make_shared<MutexNames>();
    HeadlessPlatform first{names};
    HeadlessPlatform second{names};
    // The first run has already returned when a test starts the second, yet its name stays in
    // names->owned, so it still counts as running. EXPECT is used because ASSERT's return does not
    // compile in a constructor.
    TwoProcesses() { EXPECT_EQ(app::runProgram(first.platform), app::kExitNormal); }
};

// One row of the single-instance table. The name becomes the test's suffix, so it must be unique
// and hold only letters, digits and underscores.
struct SwitchCase {
    const char* name;
    std::vector<std::string> arguments;
    bool starts;  // beside a running instance
};

class SecondInstanceTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SecondInstanceTest, StartsOnlyWithABypassSwitch) {
    const SwitchCase& c = GetParam();
    TwoProcesses machine;
    machine.second.process.setArguments(c.arguments);
    // Scripted before the run, because the refusal box is shown and answered inside runProgram.
    if (!c.starts) machine.second.messages.script(ui::MessageResult::Ok);

    const int code = app::runProgram(machine.second.platform);

    // Checked for both outcomes: a bypass switch changes what happens once the name is found
    // taken, not whether the mutex is asked for. The whole list is compared, so asking twice would
    // fail too.
    EXPECT_EQ(machine.second.mutex.created(), std::vector<std::string>{"QPA_2_3_x"});
    if (c.starts) {
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(machine.second.messages.shown().empty());
        EXPECT_EQ(machine.second.backend.loopRuns(), 1);
        EXPECT_EQ(machine.second.backend.applicationTitle(), "Qim Panel");
    } else {
        EXPECT_EQ(code, 1);
        // ASSERT rather than EXPECT, since front() on an empty list is undefined.
        ASSERT_EQ(machine.second.messages.shown().size(), 1u);
        const auto& box = machine.second.messages.shown().front();
        EXPECT_EQ(box.text, "Программа «Qim Panel» уже запущена!");
        EXPECT_EQ(box.caption, "");
        // The whole value is compared, so an added icon or button flag would fail here.
        EXPECT_EQ(box.flags, ui::kMbTopmost);
        // No form, no loop, and the title emptied.
        EXPECT_EQ(machine.second.backend.loopRuns(), 0);
        // A completed run leaves this list empty as well, so it is the loop count that tells a
        // refusal from a normal run.
        EXPECT_TRUE(machine.second.backend.zOrder().empty());
        EXPECT_EQ(machine.second.backend.applicationTitle(), "");
    }
}

// The rows pin down the match: exact, case-sensitive and on the first argument alone. "/AUTO" and
// "/auto " are refused, and so is "/auto" after "file.txt", while "/reboot" followed by "x"
// starts. "/quick" and "/fast" change the slide step but do not let a second instance in.
INSTANTIATE_TEST_SUITE_P(Switches, SecondInstanceTest,
                         ::testing::Values(SwitchCase{"none", {}, false}, SwitchCase{"reboot", {"/reboot"}, true},
                                           SwitchCase{"auto", {"/auto"}, true},
                                           SwitchCase{"safemode", {"/safemode"}, true},
                                           SwitchCase{"reinitialize", {"/reinitialize"}, true},
                                           SwitchCase{"quick", {"/quick"}, false}, SwitchCase{"fast", {"/fast"}, false},
                                           SwitchCase{"AUTO_capitals", {"/AUTO"}, false},
                                           SwitchCase{"Safemode_mixed_case", {"/Safemode"}, false},
                                           SwitchCase{"auto_with_blank", {"/auto "}, false},
                                           SwitchCase{"switch_as_second_argument", {"file.txt", "/auto"}, false},
                                           SwitchCase{"switch_first_then_other", {"/reboot", "x"}, true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& paramInfo) { return paramInfo.param.name; });

TEST(StartupTest, FirstInstanceRunsWithAnyArgument) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"/quick"}, {"junk"}}) {
        // The empty list needs its own label, as front() may not be called on it.
        SCOPED_TRACE(args.empty() ? "no argument" : args.front());
        // A new platform for each round, so that the loop count of exactly 1 and the empty message
        // list speak of this run only.
        HeadlessPlatform p;
        p.process.setArguments(args);
        EXPECT_EQ(app::runProgram(p.platform), 0);
        EXPECT_EQ(p.backend.loopRuns(), 1);
        EXPECT_TRUE(p.backend.applicationWindowHidden());
        EXPECT_TRUE(p.messages.shown().empty());
        // The forms are gone with the run, and their hot keys with them.
        EXPECT_TRUE(p.backend.zOrder().empty());
        EXPECT_TRUE(p.hotKeys.active().empty());
    }
}

// A failure while the forms are made (here the system has no timer left for the panel's
// show handler) is shown by the application's standard display: the message with a full
// stop, the title as caption, OK and the error icon; the program then ends with code 0.
TEST(StartupTest, AFailureWhileTheFormsAreMadeIsShownAndEndsWithCodeZero) {
    HeadlessPlatform p;
    p.backend.failTimers = true;
    p.messages.script(ui::MessageResult::Ok);
    // The code equals that of a normal run, so only the box checked below shows that the failure
    // was noticed.
    EXPECT_EQ(app::runProgram(p.platform), 0);
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].text, "Недостаточно системных таймеров для работы программы.");
    EXPECT_EQ(p.messages.shown()[0].caption, "Qim Panel");
    EXPECT_EQ(p.messages.shown()[0].flags, ui::kMbOk | ui::kMbIconError);
}

// For either error the outcome matches that of a name held by another process: code 1 without a
// switch, a normal run with a bypass switch.
TEST(StartupTest, FailedMutexCountsAsAnotherInstance) {
    for (std::uint32_t error :
         {ui::headless::HeadlessMutex::kErrorAccessDenied, ui::headless::HeadlessMutex::kErrorAlreadyExists}) {
        SCOPED_TRACE(error);
        HeadlessPlatform p;
        p.mutex.setFailure(error);
        p.messages.script(ui::MessageResult::Ok);
        EXPECT_EQ(app::runProgram(p.platform), 1);
        // A second platform, so the run with the switch starts from fresh state; the failure has
        // to be set on it again.
        HeadlessPlatform q;
        q.mutex.setFailure(error);
        q.process.setArguments({"/safemode"});
        EXPECT_EQ(app::runProgram(q.platform), 0);
        EXPECT_EQ(q.backend.loopRuns(), 1);
    }
}

TEST(StartupTest, RunningInstanceIsUntouchedByARefusedStart) {
    TwoProcesses machine;
    machine.second.messages.script(ui::MessageResult::Ok);
    EXPECT_EQ(app::runProgram(machine.second.platform), 1);
    EXPECT_TRUE(machine.first.messages.shown().empty());
    // The name set is shared by both processes, so this shows that the refused one did not release
    // the first one's name on its way out.
    EXPECT_EQ(machine.names->owned.count("QPA_2_3_x"), 1u);
}

struct StepCase {
    const char* name;
    int platformId;
    int major;
    const char* argument;
    int step;
};

class SlideStepTest : public ::testing::TestWithParam<StepCase> {};

// The step is checked twice, once through the form's creation and once by calling slideStepFor
// directly, so a form that passed on the wrong version or argument would be caught.
TEST_P(SlideStepTest, FromSystemVersionAndSwitch) {
    const StepCase& c = GetParam();
    PanelEnv env;
    env.p.process.setOsVersion({c.platformId, c.major});
    // An empty string stands for no argument at all; passing it on would give the process one
    // empty argument instead.
    if (*c.argument != '\0') env.arguments({c.argument});
    EXPECT_EQ(env.create().slideStep, c.step);
    EXPECT_EQ(panel::slideStepFor({c.platformId, c.major}, c.argument), c.step);
}

// Step 1 needs platform id 2, a major version of at least 5 and an argument other than exactly
// "/fast" or "/quick"; everything else gives 4. The row {0, 6} shows that a high major version is
// not enough without the platform id, and "/FAST" that case matters.
INSTANTIATE_TEST_SUITE_P(Versions, SlideStepTest,
                         ::testing::Values(StepCase{"nt5", 2, 5, "", 1}, StepCase{"nt10", 2, 10, "", 1},
                                           StepCase{"nt4", 2, 4, "", 4}, StepCase{"win9x", 1, 5, "", 4},
                                           StepCase{"win32s", 0, 6, "", 4}, StepCase{"nt5_fast", 2, 5, "/fast", 4},
                                           StepCase{"nt5_quick", 2, 5, "/quick", 4},
                                           StepCase{"nt5_FAST_capitals", 2, 5, "/FAST", 1},
                                           StepCase{"nt5_auto", 2, 5, "/auto", 1}),
                         [](const ::testing::TestParamInfo<StepCase>& paramInfo) { return paramInfo.param.name; });

struct HiddenCase {
    const char* settings;
    bool hidden;
};

// Only a value that reads as zero hides the panel, whether written 0, 0x0 or $0. A missing key,
// another number such as 7, and text that is no number such as "no" all leave it shown.
TEST(FormCreateTest, HiddenStartFollowsShowAndSetsMenuAndSensor) {
    for (const HiddenCase& c :
         {HiddenCase{"", false}, HiddenCase{"[Qim:PA]\nshow=1\n", false}, HiddenCase{"[Qim:PA]\nshow=0\n", true},
          HiddenCase{"[Qim:PA]\nshow=7\n", false}, HiddenCase{"[Qim:PA]\nshow=no\n", false},
          HiddenCase{"[Qim:PA]\nshow=0x0\n", true}, HiddenCase{"[Qim:PA]\nshow=$0\n", true}}) {
        SCOPED_TRACE(c.settings);
        PanelEnv env;
        env.settings(c.settings);
        panel::Tqimpa& q = env.create();
        EXPECT_EQ(q.panelHidden, c.hidden);
        // The two menu items are opposites, so just one of them is offered at a time; the sensor
        // s_feel is visible only while the panel is hidden.
        EXPECT_EQ(q.m_hide.visible(), !c.hidden);
        EXPECT_EQ(q.m_show.visible(), c.hidden);
        EXPECT_EQ(q.s_feel.visible(), c.hidden);
    }
}

// In rows that are not armed the interval of 0 is a filler and is never compared.
struct RebootCase {
    const char* name;
    const char* argument;
    const char* settings;
    bool armed;
    unsigned interval;
};

class RebootTimerTest : public ::testing::TestWithParam<RebootCase> {};

TEST_P(RebootTimerTest, ArmedOnlyUnderAutoWithReinit) {
    const RebootCase& c = GetParam();
    PanelEnv env;
    env.settings(c.settings);
    if (*c.argument != '\0') env.arguments({c.argument});
    panel::Tqimpa& q = env.create();
    EXPECT_EQ(q.t_reboot.enabled(), c.armed);
    // The timer's own flag and the backend's running timer are checked apart, since the flag alone
    // would not show that a timer was really started.
    EXPECT_EQ(env.p.backend.timerRunning(q.t_reboot), c.armed);
    if (c.armed) {
        EXPECT_EQ(q.t_reboot.interval(), c.interval);
    }
}

// Arming takes both the exact switch "/auto" and a nonzero reinit, so -3 counts. The interval is
// the pause key, as in pause=1750 giving 1750, and falls back to 2500 when the key is missing or
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RebootTimerTest,
    ::testing::Values(RebootCase{"auto_reinit", "/auto", "[Qim:PA]\nreinit=1\n", true, 2500},
                      RebootCase{"auto_reinit_pause", "/auto", "[Qim:PA]\nreinit=1\npause=1750\n", true, 1750},
                      RebootCase{"auto_reinit_nonzero", "/auto", "[Qim:PA]\nreinit=-3\npause=5000\n", true, 5000},
                      RebootCase{"auto_zero_pause_takes_default", "/auto", "[Qim:PA]\nreinit=1\npause=0\n", true, 2500},
                      RebootCase{"auto_no_reinit_key", "/auto", "", false, 0},
                      RebootCase{"auto_reinit_zero", "/auto", "[Qim:PA]\nreinit=0\n", false, 0},
                      RebootCase{"no_switch", "", "[Qim:PA]\nreinit=1\n", false, 0},
                      RebootCase{"AUTO_capitals", "/AUTO", "[Qim:PA]\nreinit=1\n", false, 0},
                      RebootCase{"reinitialize", "/reinitialize", "[Qim:PA]\nreinit=1\n", false, 0},
                      RebootCase{"reboot", "/reboot", "[Qim:PA]\nreinit=1\n", false, 0}),
    [](const ::testing::TestParamInfo<RebootCase>& paramInfo) { return paramInfo.param.name; });

TEST(FormCreateTest, ClientAreaAndLayeredOpaqueWindow) {
    PanelEnv env;
    panel::Tqimpa& q = env.create();
    EXPECT_EQ(q.clientWidth(), 24);
    EXPECT_EQ(q.clientHeight(), 355);
    EXPECT_EQ(q.caption(), "Qim Panel");
    EXPECT_TRUE(env.peer().layered());
    // Exactly one entry: creation sets the opacity once, to fully opaque.
    EXPECT_EQ(env.peer().alphaHistory(), std::vector<std::uint8_t>{255});
    EXPECT_TRUE(env.peer().style().topmost);
    EXPECT_TRUE(env.peer().style().borderless);
    EXPECT_TRUE(env.p.backend.applicationWindowHidden());
    // Timers as the form holds them before any assembly.
    EXPECT_TRUE(q.t_offset.enabled());
    EXPECT_EQ(q.t_offset.interval(), 100u);
    // t_reboot belongs among the stopped timers here because this form is created with neither
    // "/auto" nor a reinit setting.
    for (const ui::Timer* t : {&q.t_out, &q.t_tensec, &q.t_reboot, &q.t_useless, &q.t_checker, &q.t_slide_in,
                               &q.t_slide_out, &q.t_reactor}) {
        SCOPED_TRACE(t->name());
        EXPECT_FALSE(t->enabled());
    }
    // The intervals are already in place while these timers are off.
    EXPECT_EQ(q.t_out.interval(), 250u);
    EXPECT_EQ(q.t_checker.interval(), 250u);
    EXPECT_EQ(q.t_tensec.interval(), 10000u);
    EXPECT_EQ(q.t_slide_in.interval(), 10u);
    EXPECT_EQ(q.t_slide_out.interval(), 10u);
}

TEST(FormCreateTest, WithoutLayeredWindowsNothingIsMadeLayeredAndOpacityStillSucceeds) {
    PanelEnv env;
    // Must be cleared before create(), since the window is made layered during creation.
    env.p.backend.layeredAvailable = false;
    panel::Tqimpa& q = env.create();
    EXPECT_FALSE(env.peer().layered());
    EXPECT_TRUE(env.peer().alphaHistory().empty());
    // Lack of support counts as success, unlike a call that fails, although no alpha value is
    // recorded.
    EXPECT_TRUE(q.setPanelOpacity(true, 100));
    EXPECT_TRUE(env.peer().alphaHistory().empty());
}

TEST(SetPanelOpacityTest, DisabledDoesNothingAndAFailedCallReportsFalse) {
    PanelEnv env;
    panel::Tqimpa& q = env.create();
    EXPECT_TRUE(q.setPanelOpacity(false, 10));
    // Still just the 255 from creation, so the disabled call set nothing.
    EXPECT_EQ(env.peer().alphaHistory(), std::vector<std::uint8_t>{255});
    // Only the low 8 bits reach the window.
    EXPECT_TRUE(q.setPanelOpacity(true, 0x1FE));
    // 0x1FE is 510, and 510 - 256 leaves 254 (0xFE); clamping to the byte range would have given
    // 255 instead.
    EXPECT_EQ(env.peer().alphaHistory().back(), 0xFE);
    env.p.backend.failSetAlpha = true;
    EXPECT_FALSE(q.setPanelOpacity(true, 128));
    // Setting alpha would still fail at this point, so true shows that the disabled path never
    // tries it.
    EXPECT_TRUE(q.setPanelOpacity(false, 128));
}

}  // namespace
