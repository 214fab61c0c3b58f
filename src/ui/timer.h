// A window timer: interval, enabled, OnTimer. Enabling a running timer does not restart its
// countdown; disabling and enabling does. Changing the interval of a running timer restarts
// it with the new interval; setting the same interval changes nothing. A timer with the
// interval 0 never runs, whatever its enabled state, as in the form library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

class Backend;

class Timer {
public:
    Timer(Backend& backend, std::string name, unsigned intervalMs = 1000, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] unsigned interval() const { return interval_; }
    void setInterval(unsigned intervalMs);
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void(Timer&)> onTimer;

    // Called by the backend when the timer is due; runs onTimer only while the timer runs.
    void fire();

    // Timers due at the same moment fire in the order they were created.
    [[nodiscard]] std::uint64_t creationOrder() const { return creationOrder_; }

private:
    void update();

    Backend& backend_;
    std::string name_;
    unsigned interval_;
    bool enabled_;
    bool running_ = false;
    std::uint64_t creationOrder_;
};

}  // namespace ui
