// Timers of one period sharing one system timer (the Win32 backend's wake-ups): each timer's
// countdown, the order on a shared wake-up, handlers that stop or restart timers of the same
// wake-up, late and jittery wake-ups of the system, and how many wake-ups there are.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/headless/platform_headless.h"
#include "ui/timer.h"
#include "ui/timer_groups.h"

namespace {

using ui::Timer;
using ui::TimerGroups;
using Log = std::vector<std::string>;

// The system's side: a periodic system timer for each period TimerGroups asks for, waking
// every period from the moment it started, `jitter(n)` ms off its schedule at its n-th wake.
class SharedWakeUps {
public:
    Timer& timer(const std::string& name) {
        // Created stopped: only the groups run it here. Creation order is the order of calls.
        timers_.push_back(std::make_unique<Timer>(p_.backend, name, 1000, false));
        return *timers_.back();
    }
    // The same in a slot of the caller's, so that a test can make timers whose places in
    // memory run against their creation order.
    Timer& timerIn(std::optional<Timer>& slot, const std::string& name) {
        slot.emplace(p_.backend, name, 1000, false);
        return *slot;
    }
    void start(Timer& t, unsigned period) {
        if (groups.start(t, period, now) == TimerGroups::SystemTimer::Start) systemStarts_[period] = {now + period, 0};
    }
    void stop(Timer& t) {
        unsigned period = 0;
        if (groups.stop(t, &period) == TimerGroups::SystemTimer::Stop) systemStarts_.erase(period);
    }
    // Runs the system timers up to `until`, and each action at its moment first.
    void runUntil(std::uint64_t until) {
        for (; now <= until; ++now) {
            if (auto found = actions.find(now); found != actions.end()) found->second();
            for (auto& [period, system] : std::map<unsigned, System>(systemStarts_)) {
                if (!systemStarts_.count(period)) continue;
                auto& live = systemStarts_[period];
                if (static_cast<std::int64_t>(now) != static_cast<std::int64_t>(live.next) + jitter(live.wakes))
                    continue;
                // The next wake-up keeps the schedule, one for however many periods passed.
                ++live.wakes;
                do live.next += period;
                while (live.next <= now);
                ++wakeUps;
                groups.wake(period, now, [this](Timer& t) {
                    log.push_back(t.name() + "@" + std::to_string(now));
                    if (auto handler = handlers.find(&t); handler != handlers.end()) handler->second();
                });
            }
        }
        now = until;
    }

    TimerGroups groups;
    std::uint64_t now = 0;
    Log log;
    int wakeUps = 0;
    std::map<std::uint64_t, std::function<void()>> actions;
    std::map<const Timer*, std::function<void()>> handlers;
    std::function<std::int64_t(int)> jitter = [](int) { return 0; };

private:
    struct System {
        std::uint64_t next;  // the next wake-up as scheduled
        int wakes;
    };
    ui::headless::HeadlessPlatform p_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::map<unsigned, System> systemStarts_;
};

TEST(SharedTimersTest, TimersOfOnePeriodShareTheWakeUpsOfTheFirst) {
    SharedWakeUps t;
    Timer& checker = t.timer("checker");
    Timer& out = t.timer("out");
    Timer& slow = t.timer("slow");
    t.start(checker, 250);
    t.actions[100] = [&] { t.start(out, 250); };  // the pointer comes onto a button
    t.actions[120] = [&] { t.start(slow, 1000); };
    t.runUntil(1000);
    // "out" is due at 350 and fires on the next shared wake-up; the other period has its own.
    EXPECT_EQ(t.log,
              (Log{"checker@250", "checker@500", "out@500", "checker@750", "out@750", "checker@1000", "out@1000"}));
    EXPECT_EQ(t.wakeUps, 4);  // one wake-up of 250 ms, not two
    EXPECT_EQ(t.groups.periods(), (std::vector<unsigned>{250, 1000}));
}

TEST(SharedTimersTest, ATimerNeverFiresBeforeItsCountdownAndRestartingBeginsItAgain) {
    SharedWakeUps t;
    Timer& keeper = t.timer("keeper");
    Timer& a = t.timer("a");
    t.start(keeper, 100);
    t.start(a, 100);
    // Disabled and enabled at 150: not due at 200, due at 250 and fired on the wake-up at 300.
    t.actions[150] = [&] {
        t.stop(a);
        t.start(a, 100);
    };
    t.runUntil(400);
    EXPECT_EQ(t.log, (Log{"keeper@100", "a@100", "keeper@200", "keeper@300", "a@300", "keeper@400", "a@400"}));
}

TEST(SharedTimersTest, ATimerAloneInItsPeriodKeepsItsCountdownExactly) {
    SharedWakeUps t;
    Timer& a = t.timer("a");
    t.start(a, 100);
    t.actions[150] = [&] {
        t.stop(a);  // the last of its period: the system timer goes, and comes again with it
        t.start(a, 100);
    };
    t.runUntil(400);
    EXPECT_EQ(t.log, (Log{"a@100", "a@250", "a@350"}));
}

TEST(SharedTimersTest, OneWakeUpFiresInCreationOrderNotInTheOrderOfStarting) {
    SharedWakeUps t;
    std::optional<Timer> slots[3];
    Timer& first = t.timerIn(slots[2], "first");
    Timer& second = t.timerIn(slots[1], "second");
    Timer& third = t.timerIn(slots[0], "third");
    t.start(third, 50);
    t.start(first, 50);
    t.start(second, 50);
    t.runUntil(50);
    EXPECT_EQ(t.log, (Log{"first@50", "second@50", "third@50"}));
}

TEST(SharedTimersTest, HandlersStoppingOrRestartingTimersOfTheSameWakeUp) {
    struct Case {
        const char* what;
        std::function<void(SharedWakeUps&, Timer&, Timer&)> handlerOfA;  // acts on b
        Log expected;
    };
    const std::vector<Case> cases = {
        {"b stopped by a: not fired on this wake-up", [](SharedWakeUps& t, Timer&, Timer& b) { t.stop(b); },
         Log{"a@100", "a@200"}},
        {"b restarted by a: fired one period later",
         [](SharedWakeUps& t, Timer&, Timer& b) {
             if (t.now == 100) {
                 t.stop(b);
                 t.start(b, 100);
             }
         },
         Log{"a@100", "a@200", "b@200"}},
        {"a restarting itself in its handler: every wake-up",
         [](SharedWakeUps& t, Timer& a, Timer&) {
             t.stop(a);
             t.start(a, 100);
         },
         Log{"a@100", "b@100", "a@200", "b@200"}},
    };
    for (const Case& c : cases) {
        SharedWakeUps t;
        Timer& a = t.timer("a");
        Timer& b = t.timer("b");
        t.start(a, 100);
        t.start(b, 100);
        t.handlers[&a] = [&t, &a, &b, &c] { c.handlerOfA(t, a, b); };
        t.runUntil(200);
        EXPECT_EQ(t.log, c.expected) << c.what;
    }
}

TEST(SharedTimersTest, WakeUpsOffTheirScheduleFireEachTimerOncePerWakeUp) {
    struct Case {
        const char* what;
        std::function<std::int64_t(int)> jitter;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"early and late by a few ms", [](int n) { return n % 2 == 0 ? 3 : -4; },
         Log{"a@253", "b@253", "a@496", "b@496", "a@753", "b@753", "a@996", "b@996"}},
        {"one wake-up two periods late fires once", [](int n) { return n == 0 ? 400 : 0; },
         Log{"a@650", "b@650", "a@750", "a@1000", "b@1000"}},
    };
    for (const Case& c : cases) {
        SharedWakeUps t;
        Timer& a = t.timer("a");
        Timer& b = t.timer("b");
        t.jitter = c.jitter;
        t.start(a, 250);
        // b restarts itself in each of its firings, from the moment of that wake-up.
        t.start(b, 250);
        t.handlers[&b] = [&t, &b] {
            t.stop(b);
            t.start(b, 250);
        };
        t.runUntil(1000);
        EXPECT_EQ(t.log, c.expected) << c.what;
    }
}

TEST(SharedTimersTest, AWakeUpEnteredAgainFromAHandlerFiresNothingTwice) {
    SharedWakeUps t;
    Timer& a = t.timer("a");
    Timer& b = t.timer("b");
    t.start(a, 100);
    t.start(b, 100);
    // a's handler runs a modal loop in which the system timer wakes the program again.
    t.handlers[&a] = [&] {
        if (t.now == 100) t.groups.wake(100, 101, [&](Timer& inner) { t.log.push_back(inner.name() + "@inner"); });
    };
    t.runUntil(100);
    EXPECT_EQ(t.log, (Log{"a@100", "b@100"}));
}

TEST(SharedTimersTest, TheSystemTimerOfAPeriodStartsWithItsFirstTimerAndEndsWithItsLast) {
    SharedWakeUps t;
    Timer& a = t.timer("a");
    Timer& b = t.timer("b");
    EXPECT_EQ(t.groups.start(a, 250, 0), TimerGroups::SystemTimer::Start);
    EXPECT_EQ(t.groups.start(b, 250, 10), TimerGroups::SystemTimer::Keep);
    EXPECT_EQ(t.groups.start(a, 250, 20), TimerGroups::SystemTimer::Keep);  // a restart
    unsigned period = 0;
    EXPECT_EQ(t.groups.stop(a, &period), TimerGroups::SystemTimer::Keep);
    EXPECT_EQ(t.groups.stop(a, &period), TimerGroups::SystemTimer::Keep);  // not running
    EXPECT_EQ(t.groups.stop(b, &period), TimerGroups::SystemTimer::Stop);
    EXPECT_EQ(period, 250u);
    EXPECT_TRUE(t.groups.empty());
    EXPECT_TRUE(t.groups.periods().empty());
}

TEST(SharedTimersTest, ARefusedPeriodDropsItsTimersAndAStartOfTheSystemTimersRestartsTheCountdowns) {
    SharedWakeUps t;
    Timer& a = t.timer("a");
    Timer& b = t.timer("b");
    t.start(a, 100);
    t.start(b, 300);
    t.groups.dropPeriod(300);
    EXPECT_FALSE(t.groups.running(b));
    EXPECT_EQ(t.groups.periods(), (std::vector<unsigned>{100}));
    t.groups.restartAll(80);
    std::vector<std::string> fired;
    t.groups.wake(100, 100, [&](Timer& timer) { fired.push_back(timer.name()); });
    EXPECT_TRUE(fired.empty());
    t.groups.wake(100, 180, [&](Timer& timer) { fired.push_back(timer.name()); });
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
}

}  // namespace
