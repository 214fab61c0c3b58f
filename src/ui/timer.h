// A window timer: interval, enabled, OnTimer. Enabling a running timer does not restart its
// countdown; disabling and enabling does. Changing the interval of a running timer restarts
// it with the new interval; setting the same interval changes nothing.
#pragma once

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

    // Called by the backend when the timer is due.
    void fire();

private:
    void update();

    Backend& backend_;
    std::string name_;
    unsigned interval_;
    bool enabled_;
    bool running_ = false;
};

}  // namespace ui
