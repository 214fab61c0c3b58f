// The headless backend's time: a clock that stands still until a test advances it by a fixed
// amount, and fires the window timers that fall due on the way in deadline order, ties in the
// order the timers were created. Like a real system's window timers, a timer fires at most
// once per deadline, re-arms at its deadline plus its interval, and an interval below the
// system's minimum of 10 ms counts as 10 ms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace ui {
class Timer;
}

namespace ui::headless {

class VirtualClock {
public:
    static constexpr unsigned kMinimumIntervalMs = 10;  // USER_TIMER_MINIMUM

    [[nodiscard]] std::int64_t now() const { return now_; }

    // Starts (or starts again) the countdown of a timer from the current time.
    void start(Timer& timer, unsigned intervalMs);
    void stop(Timer& timer);
    [[nodiscard]] bool running(const Timer& timer) const;
    // When a running timer fires next.
    [[nodiscard]] std::optional<std::int64_t> deadline(const Timer& timer) const;
    // How many timers run now, of every form: the window timers the system would hold.
    [[nodiscard]] std::size_t runningCount() const { return running_.size(); }

    // Moves the clock forward by `ms`, firing every timer due up to and including the new
    // time through `fire`. A handler that stops a timer keeps it from firing; one that starts
    // a timer again makes it count from the moment the handler runs.
    void advance(std::int64_t ms, const std::function<void(Timer&)>& fire);

private:
    struct Entry {
        std::int64_t deadline;
        unsigned interval;
    };
    std::int64_t now_ = 0;
    std::map<Timer*, Entry> running_;
};

}  // namespace ui::headless
