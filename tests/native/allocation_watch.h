// The largest single allocation a piece of code makes, for the tests that show a paint or a
// read takes memory for what it shows rather than for what a file claims.
#pragma once

#include <cstddef>
#include <functional>

namespace qim_test {

// Runs `action` and returns the largest block of memory it asked for at once.
[[nodiscard]] std::size_t largestAllocation(const std::function<void()>& action);

}  // namespace qim_test
