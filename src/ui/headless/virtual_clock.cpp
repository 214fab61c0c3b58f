// The virtual clock's countdowns and its firing order.
#include "ui/headless/virtual_clock.h"

#include <algorithm>

#include "ui/timer.h"

namespace ui::headless {

// Keeps one entry per running timer, holding its next deadline and its interval, and lets time
// move only inside advance. Starting a timer that already runs overwrites its entry, so the old
// deadline is lost. Timers are keyed by address, so one must be stopped before it is destroyed.
void VirtualClock::start(Timer& timer, unsigned intervalMs) {
    const unsigned interval = std::max(intervalMs, kMinimumIntervalMs);
    running_[&timer] = {now_ + interval, interval};
}

void VirtualClock::stop(Timer& timer) { running_.erase(&timer); }

bool VirtualClock::running(const Timer& timer) const { return running_.contains(const_cast<Timer*>(&timer)); }

std::optional<std::int64_t> VirtualClock::deadline(const Timer& timer) const {
    const auto it = running_.find(const_cast<Timer*>(&timer));
    if (it == running_.end()) return std::nullopt;
    return it->second.deadline;
}

void VirtualClock::advance(std::int64_t ms, const std::function<void(Timer&)>& fire) {
    // A negative amount counts as zero, so the clock never runs backwards.
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    for (;;) {
        // Handlers start and stop timers, so the next one due is looked up afresh each time.
        Timer* next = nullptr;
        std::int64_t nextDeadline = 0;
        for (const auto& [timer, entry] : running_) {
            if (entry.deadline > target) continue;
            // Ties need creationOrder because the map is ordered by address, which can vary
            // between runs.
            if (next == nullptr || entry.deadline < nextDeadline ||
                (entry.deadline == nextDeadline && timer->creationOrder() < next->creationOrder())) {
                next = timer;
                nextDeadline = entry.deadline;
            }
        }
        if (next == nullptr) break;
        now_ = nextDeadline;
        Entry& entry = running_[next];
        // Re-arming before the call lets a stop or start in the handler have the last word. With
        // interval 10 started at 0, advance(25) fires at 10 and 20, then leaves now_ at 25 and the
        // deadline at 30.
        entry.deadline += entry.interval;
        fire(*next);
    }
    now_ = target;
}

}  // namespace ui::headless
