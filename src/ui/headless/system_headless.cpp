// The headless mutex against the shared table of names.
#include "ui/headless/system_headless.h"

namespace ui::headless {

std::uint32_t HeadlessMutex::createOwned(const std::string& name) {
    created_.push_back(name);
    if (failure_ != 0) return failure_;
    // CreateMutex opens an existing mutex and reports that it existed.
    if (!names_->owned.insert(name).second) return kErrorAlreadyExists;
    return 0;
}

}  // namespace ui::headless
