// The leave watch riding on other timers' wake-ups: it sees a leave within its period
// whatever else runs, it wakes the program itself only across the spans without other
// timers, and a fast timer does not make it look on every tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/watch_schedule.h"

namespace {

// A simulated message loop, as the backend drives the schedule: the other timers tick every
// interval from their start until they stop; the watch's own timer runs, ticking every
// period from its start, only while no running timer carries the watch.
struct WatchRun {
    std::vector<std::uint64_t> looks;
    int ownWakeUps = 0;
};

struct OtherTimer {
    unsigned interval;
    std::uint64_t start;
    std::uint64_t stop;
};

constexpr std::uint64_t kNever = ~std::uint64_t{0};

WatchRun simulate(const std::vector<OtherTimer>& others, std::uint64_t watchStart, std::uint64_t end) {
    ui::WatchSchedule schedule(400);
    WatchRun run;
    std::vector<std::uint64_t> next;
    std::vector<std::uint64_t> stops;
    for (const OtherTimer& t : others) {
        next.push_back(t.start + t.interval);
        stops.push_back(t.stop);
    }
    schedule.looked(watchStart);
    std::uint64_t ownNext = kNever;
    // What the backend does whenever a timer starts or stops.
    const auto update = [&](std::uint64_t now) {
        bool carried = false;
        for (std::size_t i = 0; i < others.size(); ++i) {
            if (now >= others[i].start && now < others[i].stop)
                carried = carried || schedule.carries(others[i].interval);
        }
        if (carried) {
            ownNext = kNever;
        } else if (ownNext == kNever) {
            ownNext = now + schedule.period();
        }
    };
    update(watchStart);
    for (;;) {
        std::uint64_t now = ownNext;
        for (std::size_t i = 0; i < next.size(); ++i) now = std::min({now, next[i], stops[i]});
        if (now > end) break;
        for (std::size_t i = 0; i < others.size(); ++i) {
            if (stops[i] == now) {
                next[i] = stops[i] = kNever;
                update(now);
            }
        }
        if (ownNext == now) {
            ++run.ownWakeUps;
            schedule.looked(now);
            run.looks.push_back(now);
            ownNext = now + schedule.period();
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (next[i] != now) continue;
            next[i] += others[i].interval;
            if (now >= watchStart && schedule.looksOnOtherWakeUp(now)) run.looks.push_back(now);
        }
    }
    return run;
}

TEST(WatchScheduleTest, LooksWithinItsPeriodAndWakesTheProgramOnlyWhereNoOtherTimerDoes) {
    struct Case {
        std::string name;
        std::vector<OtherTimer> others;
        int ownWakeUps;       // over the 10 s after the watch started 130 ms into the run
        unsigned longestGap;  // between two looks
    };
    const std::vector<Case> cases = {
        {"alone", {}, 25, 400},
        {"the forms' 250 ms pointer watch", {{250, 0, kNever}}, 0, 400},
        {"two 250 ms watches out of step", {{250, 0, kNever}, {250, 90, kNever}}, 0, 400},
        {"a 10 ms slide", {{10, 0, kNever}}, 0, 140},
        {"a 1000 ms timer", {{1000, 0, kNever}}, 25, 400},
        {"the pointer watch stops after 5 s", {{250, 0, 5010}}, 12, 250 + 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t start = 130;
        const std::uint64_t end = start + 10000;
        const WatchRun run = simulate(c.others, start, end);
        EXPECT_EQ(run.ownWakeUps, c.ownWakeUps);
        ASSERT_FALSE(run.looks.empty());
        std::uint64_t previous = start;
        std::uint64_t longest = 0;
        for (const std::uint64_t t : run.looks) {
            longest = std::max(longest, t - previous);
            previous = t;
        }
        longest = std::max(longest, end - previous);
        EXPECT_LE(longest, c.longestGap) << "a leave would go unseen too long";
        // A fast timer does not make the watch look on each of its ticks.
        EXPECT_LE(run.looks.size(), 10000u / 133 + 1);
    }
}

}  // namespace
