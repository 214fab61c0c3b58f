// How the headless backend reports a test that went where it did not script: an unscripted
// message box or menu. The library does not link a test framework, so a test installs its own
// reporter (the suite's ADD_FAILURE); without one the process stops with the message, so no
// such test can pass unnoticed.
#pragma once

#include <functional>
#include <string>

namespace ui::headless {

using FailureReporter = std::function<void(const std::string& message)>;

// Installs the reporter for the whole process; an empty one restores the default (abort).
void setFailureReporter(FailureReporter reporter);
void reportFailure(const std::string& message);

}  // namespace ui::headless
