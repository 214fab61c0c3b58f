// Shared helpers of the toolkit's tests: the headless backend's failure reports routed to
// GoogleTest, and a way to catch them when a test expects one.
#pragma once

#include <string>
#include <vector>

namespace qim_test {

// Sends the headless backend's failure reports to ADD_FAILURE (installed for the whole suite).
void reportFailuresToGtest();

// While alive, failure reports are collected instead of failing the test.
class CapturedFailures {
public:
    CapturedFailures();
    ~CapturedFailures();
    CapturedFailures(const CapturedFailures&) = delete;
    CapturedFailures& operator=(const CapturedFailures&) = delete;
    [[nodiscard]] const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

}  // namespace qim_test
