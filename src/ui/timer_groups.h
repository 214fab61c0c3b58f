// Timers of one period share the program's wake-ups: a backend keeps one system timer for
// each period in use and, on each of its wake-ups, fires the running timers of that period
// that are due. So the panel's two 250 ms pointer watches wake the program four times a
// second, not eight, as the platform's coalescing timers would have them.
//
// Each timer keeps its own countdown: it starts or restarts one period from the moment the
// timer starts (enabling after disabling, a new interval), and the timer fires on the first
// wake-up of its period at or after that moment, never before it by more than a wake-up's
// jitter (`earlinessMs`). A timer that starts while others of its period run therefore fires
// later than its period the first time, by less than one period; alone in its period it
// starts the system timer itself and keeps its countdown exactly. Timers due on one wake-up
// fire in the order they were created; one stopped or restarted by an earlier handler of the
// same wake-up does not fire on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace ui {

class Timer;

class TimerGroups {
public:
    // What the backend does with the system timer of a period after a change.
    enum class SystemTimer { Keep, Start, Stop };

    // How early a timer may fire: the wake-ups of a period come a little late or early of
    // their schedule, and a countdown started in a handler of the period's own wake-up would
    // otherwise miss the next one by a hair and wait a whole period more.
    [[nodiscard]] static std::uint64_t earlinessMs(unsigned periodMs);

    // `timer` runs from `nowMs` with `periodMs`; a running timer of that period is restarted
    // (one that changes its period is stopped first). Start when it is the only running timer
    // of that period.
    SystemTimer start(Timer& timer, unsigned periodMs, std::uint64_t nowMs);
    // `timer` stops; Stop when it was the last of its period (then `*periodMs` is that period).
    SystemTimer stop(Timer& timer, unsigned* periodMs = nullptr);
    // The system timer of `periodMs` woke the program at `nowMs`: `fire` runs for each timer due,
    // in creation order. It may start and stop timers, and enter a wake-up again (a modal loop).
    void wake(unsigned periodMs, std::uint64_t nowMs, const std::function<void(Timer&)>& fire);
    // Every system timer has just been started at `nowMs`: every countdown starts from there.
    void restartAll(std::uint64_t nowMs);
    // Drops every timer of a period (its system timer was refused); they never fire.
    void dropPeriod(unsigned periodMs);

    // The periods in use, in increasing order.
    [[nodiscard]] std::vector<unsigned> periods() const;
    [[nodiscard]] bool running(const Timer& timer) const { return members_.count(&timer) != 0; }
    [[nodiscard]] bool empty() const { return members_.empty(); }

private:
    struct Member {
        unsigned periodMs;
        std::uint64_t dueMs;
        std::uint64_t start;  // which start of the timer this countdown belongs to
    };
    std::map<const Timer*, Member> members_;
    std::map<unsigned, int> countByPeriod_;
    std::uint64_t starts_ = 0;
};

}  // namespace ui
