// When a backend's own watch looks, for a watch that must look about every period (whether
// the pointer has left a window) but need not wake the program for it while other timers do
// so anyway. While a timer runs whose interval is at most the period, the watch looks on the
// wake-ups of the timers, at most once per third of its period, and has no timer of its own;
// otherwise its own timer wakes the program every period. So the forms' 250 ms pointer
// watches carry it with no wake-up of its own. The other timers keep their own countdowns,
// untouched.
#pragma once

#include <cstdint>

namespace ui {

class WatchSchedule {
public:
    explicit WatchSchedule(unsigned periodMs) : period_(periodMs) {}

    // The interval of the watch's own timer.
    [[nodiscard]] unsigned period() const { return period_; }

    // Whether a running timer of `intervalMs` wakes the program often enough for the watch.
    [[nodiscard]] bool carries(unsigned intervalMs) const { return intervalMs <= period_; }

    // The watch looked at `nowMs`: when it starts, and on every wake-up of its own timer.
    void looked(std::uint64_t nowMs) { lastLook_ = nowMs; }

    // Another timer woke the program at `nowMs`: true when the watch looks now.
    [[nodiscard]] bool looksOnOtherWakeUp(std::uint64_t nowMs) {
        if (nowMs < lastLook_ + period_ / 3) return false;
        lastLook_ = nowMs;
        return true;
    }

private:
    unsigned period_;
    std::uint64_t lastLook_ = 0;
};

}  // namespace ui
