// The toolkit's timer: the enabled and interval rules live here, once for both backends; the
// backend only keeps a countdown per running timer and calls fire() when it runs out.
#include "ui/timer.h"

#include <atomic>

#include "ui/backend.h"

namespace ui {

namespace {

// Shared by every timer of the process so that ties between timers of different forms are
// broken the same way on every run.
std::atomic<std::uint64_t> nextCreationOrder{0};

}  // namespace

Timer::Timer(Backend& backend, std::string name, unsigned intervalMs, bool enabled)
    : backend_(backend),
      name_(std::move(name)),
      interval_(intervalMs),
      enabled_(enabled),
      creationOrder_(nextCreationOrder++) {
    update();
}

Timer::~Timer() {
    if (running_) backend_.stopTimer(*this);
}

void Timer::setInterval(unsigned intervalMs) {
    if (intervalMs == interval_) return;
    interval_ = intervalMs;
    // A running timer starts its countdown again with the new interval.
    if (running_) {
        backend_.stopTimer(*this);
        running_ = false;
    }
    update();
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    update();
}

void Timer::fire() {
    if (!running_ || !enabled_) return;
    if (onTimer) onTimer(*this);
}

void Timer::update() {
    const bool shouldRun = enabled_ && interval_ > 0;
    if (shouldRun == running_) return;
    if (shouldRun) {
        backend_.startTimer(*this, interval_);
    } else {
        backend_.stopTimer(*this);
    }
    running_ = shouldRun;
}

}  // namespace ui
