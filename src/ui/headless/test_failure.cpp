// The process-wide failure reporter of the headless backend.
#include "ui/headless/test_failure.h"

#include <cstdio>
#include <cstdlib>

namespace ui::headless {

namespace {

FailureReporter& reporter() {
    static FailureReporter instance;
    return instance;
}

}  // namespace

void setFailureReporter(FailureReporter reporter_) { reporter() = std::move(reporter_); }

void reportFailure(const std::string& message) {
    if (reporter()) {
        reporter()(message);
        return;
    }
    std::fprintf(stderr, "headless backend: %s\n", message.c_str());
    std::abort();
}

}  // namespace ui::headless
