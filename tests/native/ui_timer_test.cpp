// The toolkit's timers on the virtual clock: firing order, the enabled and interval rules,
// and timers switched by other timers' handlers in the middle of an advance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/headless/platform_headless.h"
#include "ui/timer.h"

namespace {

using ui::Timer;

// Each test gets its own platform, with the clock at 0 and an empty log, so the times in the
// expected logs count from the start of the test.
class TimerTest : public ::testing::Test {
protected:
    // A timer that logs "name@time" each time it fires.
    std::unique_ptr<Timer> make(const std::string& name, unsigned interval, bool enabled = true) {
        auto timer = std::make_unique<Timer>(p.backend, name, interval, enabled);
        // The time is read inside the handler, so b@20 during advance(60) also shows that the
        // clock stands at the deadline while a handler runs. The lambda keeps this, so the timer
        // must not outlive the fixture.
        timer->onTimer = [this](Timer& t) { log.push_back(t.name() + "@" + std::to_string(p.backend.now())); };
        return timer;
    }

    ui::headless::HeadlessPlatform p;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TimerTest, DueTimersFireInDeadlineOrderAndTiesInCreationOrder) {
    auto a = make("a", 30);
    auto b = make("b", 20);
    auto c = make("c", 30);
    p.backend.advance(60);
    // b is due at 20, 40 and 60, a and c at 30 and 60. At 60 three deadlines meet and the order
    // falls back to a, b, c.
    EXPECT_EQ(log, (Log{"b@20", "a@30", "c@30", "b@40", "a@60", "b@60", "c@60"}));
    EXPECT_EQ(p.backend.now(), 60);
}

TEST_F(TimerTest, TiesFollowCreationNotTheOrderOfEnabling) {
    auto first = make("first", 50, false);
    auto second = make("second", 50);
    first->setEnabled(true);
    p.backend.advance(50);
    EXPECT_EQ(log, (Log{"first@50", "second@50"}));
}

TEST_F(TimerTest, SmallStepsFireTheSameAsOneLargeStep) {
    auto a = make("a", 30);
    auto b = make("b", 20);
    for (int i = 0; i < 12; ++i) p.backend.advance(5);
    const Log stepped = log;
    log.clear();
    // p already stands at 60, so the single large step needs a second clock that begins at 0. a
    // and b add nothing more to the log because p no longer moves.
    ui::headless::HeadlessPlatform q;
    auto c = std::make_unique<Timer>(q.backend, "a", 30);
    auto d = std::make_unique<Timer>(q.backend, "b", 20);
    c->onTimer = d->onTimer = [&](Timer& t) { log.push_back(t.name() + "@" + std::to_string(q.backend.now())); };
    q.backend.advance(60);
    EXPECT_EQ(stepped, log);
}

TEST_F(TimerTest, NothingFiresBeforeItsDeadline) {
    auto a = make("a", 100);
    p.backend.advance(99);
    EXPECT_TRUE(log.empty());
    p.backend.advance(1);
    EXPECT_EQ(log, (Log{"a@100"}));
}

TEST_F(TimerTest, EnablingARunningTimerKeepsItsCountdown) {
    auto a = make("a", 100);
    p.backend.advance(60);
    // If the countdown restarted here, a would be due at 160 and the log would still be empty at
    // 100.
    a->setEnabled(true);
    p.backend.advance(40);
    EXPECT_EQ(log, (Log{"a@100"}));
}

TEST_F(TimerTest, DisablingAndEnablingRestartsTheCountdown) {
    auto a = make("a", 100);
    p.backend.advance(60);
    a->setEnabled(false);
    a->setEnabled(true);
    p.backend.advance(140);
    EXPECT_EQ(log, (Log{"a@160"}));
}

TEST_F(TimerTest, ADisabledTimerNeverFires) {
    auto a = make("a", 10, false);
    p.backend.advance(1000);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p.backend.timerRunning(*a));
}

TEST_F(TimerTest, IntervalChangeRestartsARunningTimerAndTheSameIntervalChangesNothing) {
    auto same = make("same", 100);
    auto changed = make("changed", 100);
    p.backend.advance(60);
    same->setInterval(100);
    changed->setInterval(50);
    p.backend.advance(60);
    // same keeps its deadline of 100, while changed is re-armed at 60 and comes due at 110. Their
    // next deadlines, 200 and 160, lie past the end at 120.
    EXPECT_EQ(log, (Log{"same@100", "changed@110"}));
}

TEST_F(TimerTest, IntervalChangeOnADisabledTimerDoesNotStartIt) {
    auto a = make("a", 100, false);
    a->setInterval(20);
    p.backend.advance(100);
    EXPECT_TRUE(log.empty());
    a->setEnabled(true);
    p.backend.advance(20);
    EXPECT_EQ(log, (Log{"a@120"}));
}

TEST_F(TimerTest, IntervalZeroNeverRunsUntilGivenAnInterval) {
    auto a = make("a", 0);
    EXPECT_TRUE(a->enabled());
    p.backend.advance(1000);
    EXPECT_TRUE(log.empty());
    // The timer is already enabled, so giving it an interval is enough to start the countdown:
    // 1000 + 25.
    a->setInterval(25);
    p.backend.advance(25);
    EXPECT_EQ(log, (Log{"a@1025"}));
}

TEST_F(TimerTest, IntervalsBelowTheSystemMinimumCountAsTenMilliseconds) {
    auto a = make("a", 1);
    p.backend.advance(25);
    EXPECT_EQ(log, (Log{"a@10", "a@20"}));
}

TEST_F(TimerTest, ATimerStoppedByAnEarlierHandlerAtTheSameMomentDoesNotFire) {
    auto first = make("first", 100);
    auto second = make("second", 100);
    // first was created earlier, so at the shared deadline of 100 its handler runs first and takes
    // second out before its turn.
    first->onTimer = [&](Timer&) {
        log.push_back("first@" + std::to_string(p.backend.now()));
        second->setEnabled(false);
    };
    p.backend.advance(300);
    EXPECT_EQ(log, (Log{"first@100", "first@200", "first@300"}));
}

TEST_F(TimerTest, ATimerRestartedByAHandlerCountsFromThatMoment) {
    auto other = make("other", 100);
    auto kicker = make("kicker", 30);
    kicker->onTimer = [&](Timer& self) {
        log.push_back("kicker@" + std::to_string(p.backend.now()));
        self.setEnabled(false);
        // Restart: the countdown runs from 30, not from 0.
        other->setEnabled(false);
        // Enabling alone would keep the running countdown; going off first makes the new deadline
        // 30 + 100.
        other->setEnabled(true);
    };
    p.backend.advance(250);
    EXPECT_EQ(log, (Log{"kicker@30", "other@130", "other@230"}));
}

TEST_F(TimerTest, ATimerStartedByAHandlerFiresWithinTheSameAdvance) {
    auto late = make("late", 50, false);
    auto starter = make("starter", 30);
    starter->onTimer = [&](Timer& self) {
        log.push_back("starter@" + std::to_string(p.backend.now()));
        self.setEnabled(false);
        // Enabled at 30, late is due at 80, so the advance to 100 must take in deadlines that
        // handlers set on the way.
        late->setEnabled(true);
    };
    p.backend.advance(100);
    EXPECT_EQ(log, (Log{"starter@30", "late@80"}));
}

TEST_F(TimerTest, AHandlerThatDisablesItsOwnTimerMakesAOneShot) {
    auto once = make("once", 40);
    once->onTimer = [&](Timer& self) {
        self.setEnabled(false);
        log.push_back("once@" + std::to_string(p.backend.now()));
    };
    p.backend.advance(400);
    EXPECT_EQ(log, (Log{"once@40"}));
}

TEST_F(TimerTest, AHandlerChangingItsOwnIntervalReArmsFromNow) {
    auto a = make("a", 100);
    a->onTimer = [&](Timer& self) {
        log.push_back("a@" + std::to_string(p.backend.now()));
        // From 100 the next deadline is 130, then 230, then 260, which still fires because the end
        // of an advance is included.
        self.setInterval(self.interval() == 100 ? 30 : 100);
    };
    p.backend.advance(260);
    EXPECT_EQ(log, (Log{"a@100", "a@130", "a@230", "a@260"}));
}

TEST_F(TimerTest, ADestroyedTimerLeavesTheClock) {
    auto a = make("a", 10);
    auto b = make("b", 10);
    // a was due at the same moment and ahead of b, so an entry left behind would be reached first.
    a.reset();
    p.backend.advance(10);
    EXPECT_EQ(log, (Log{"b@10"}));
}

}  // namespace
