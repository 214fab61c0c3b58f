// The shared wake-ups of timers of one period (see timer_groups.h).
#include "ui/timer_groups.h"

#include <algorithm>
#include <utility>

#include "ui/timer.h"

namespace ui {

namespace {

// The system's timer resolution on Windows (15.6 ms); a quarter of a short period at most.
constexpr std::uint64_t kWakeUpJitterMs = 15;

}  // namespace

std::uint64_t TimerGroups::earlinessMs(unsigned periodMs) {
    return std::min<std::uint64_t>(kWakeUpJitterMs, periodMs / 4);
}

TimerGroups::SystemTimer TimerGroups::start(Timer& timer, unsigned periodMs, std::uint64_t nowMs) {
    SystemTimer result = SystemTimer::Keep;
    auto [it, added] = members_.try_emplace(&timer, Member{periodMs, 0, 0});
    if (added && countByPeriod_[periodMs]++ == 0) result = SystemTimer::Start;
    it->second.dueMs = nowMs + periodMs;
    it->second.start = ++starts_;
    return result;
}

TimerGroups::SystemTimer TimerGroups::stop(Timer& timer, unsigned* periodMs) {
    const auto found = members_.find(&timer);
    if (found == members_.end()) return SystemTimer::Keep;
    const unsigned period = found->second.periodMs;
    members_.erase(found);
    if (--countByPeriod_[period] > 0) return SystemTimer::Keep;
    countByPeriod_.erase(period);
    if (periodMs != nullptr) *periodMs = period;
    return SystemTimer::Stop;
}

void TimerGroups::wake(unsigned periodMs, std::uint64_t nowMs, const std::function<void(Timer&)>& fire) {
    const std::uint64_t horizon = nowMs + earlinessMs(periodMs);
    // Chosen and moved on before any handler runs, so that a handler that enters a wake-up
    // again (a message box's loop) finds the countdowns already past this one.
    std::vector<std::pair<Timer*, std::uint64_t>> due;
    for (auto& [timer, member] : members_) {
        if (member.periodMs != periodMs || member.dueMs > horizon) continue;
        due.emplace_back(const_cast<Timer*>(timer), member.start);
        // One firing for however many periods have passed, as a system timer gives one.
        while (member.dueMs <= horizon) member.dueMs += periodMs;
    }
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a.first->creationOrder() < b.first->creationOrder(); });
    for (const auto& [timer, start] : due) {
        // Stopped or restarted by a handler of this wake-up: not due any more.
        const auto found = members_.find(timer);
        if (found == members_.end() || found->second.start != start) continue;
        fire(*timer);
    }
}

void TimerGroups::restartAll(std::uint64_t nowMs) {
    for (auto& [timer, member] : members_) member.dueMs = nowMs + member.periodMs;
}

void TimerGroups::dropPeriod(unsigned periodMs) {
    std::erase_if(members_, [periodMs](const auto& entry) { return entry.second.periodMs == periodMs; });
    countByPeriod_.erase(periodMs);
}

std::vector<unsigned> TimerGroups::periods() const {
    std::vector<unsigned> result;
    for (const auto& [period, count] : countByPeriod_) result.push_back(period);
    return result;
}

}  // namespace ui
