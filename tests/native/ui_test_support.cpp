// The suite-wide hook that turns the headless backend's failure reports into test failures:
// a message box or a menu that a test did not script fails that test where it appeared.
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include "ui/headless/test_failure.h"

namespace qim_test {

void reportFailuresToGtest() {
    ui::headless::setFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
}

namespace {
const bool kInstalled = (reportFailuresToGtest(), true);
}  // namespace

CapturedFailures::CapturedFailures() {
    ui::headless::setFailureReporter([this](const std::string& message) { messages_.push_back(message); });
}

CapturedFailures::~CapturedFailures() { reportFailuresToGtest(); }

}  // namespace qim_test
