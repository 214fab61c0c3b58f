// The hot-key holders over the system's one set of registrations: each holder's identifiers
// are mapped to system-wide ones (the smallest free from 1 up, within the range the system
// leaves to applications), and each press goes to the holder that registered it.
#include <algorithm>

#include "ports/ports.h"

namespace ui {

namespace {

constexpr int kLastApplicationId = 0xBFFF;

}  // namespace

HotKeyHolder::HotKeyHolder(HotKeys& system, Handler handler) : system_(system), handler_(std::move(handler)) {
    // The holder's own address becomes its identity in the shared lists, which is why the class
    // cannot be copied.
    system_.attach(*this);
}

// Runs before the members are destroyed, so no registration is left pointing at a holder that is
// gone.
HotKeyHolder::~HotKeyHolder() { system_.detach(*this); }

bool HotKeyHolder::registerHotKey(int id, unsigned modifiers, unsigned virtualKey) {
    return system_.add(*this, id, modifiers, virtualKey);
}

void HotKeyHolder::unregisterHotKey(int id) { system_.remove(*this, id); }

HotKeys::~HotKeys() = default;

std::unique_ptr<HotKeyHolder> HotKeys::open(Handler handler) {
    return std::make_unique<HotKeyHolder>(*this, std::move(handler));
}

void HotKeys::attach(HotKeyHolder& holder) {
    // Only the first holder installs the shared handler; later ones are served by it through the
    // registration list.
    if (holders_.empty()) {
        setHandler([this](int id, unsigned modifiers, unsigned virtualKey) { received(id, modifiers, virtualKey); });
    }
    holders_.push_back(&holder);
}

void HotKeys::detach(HotKeyHolder& holder) {
    // The system identifiers are known only from these records, so the keys are released before
    // the records are erased.
    for (const Registration& r : registrations_) {
        if (r.holder == &holder) unregisterHotKey(r.systemId);
    }
    std::erase_if(registrations_, [&](const Registration& r) { return r.holder == &holder; });
    std::erase(holders_, &holder);
    // With the list empty again, the next holder to attach installs the handler anew.
    if (holders_.empty()) setHandler(nullptr);
}

bool HotKeys::add(HotKeyHolder& holder, int ownId, unsigned modifiers, unsigned virtualKey) {
    // The old combination goes before the new one is tried, so a refusal below leaves this
    // identifier without a hot key.
    remove(holder, ownId);
    int systemId = 1;
    // With 1 and 3 taken, the search stops at 2; with every identifier taken it ends one past the
    // last.
    for (; systemId <= kLastApplicationId; ++systemId) {
        if (std::none_of(registrations_.begin(), registrations_.end(),
                         [systemId](const Registration& r) { return r.systemId == systemId; })) {
            break;
        }
    }
    if (systemId > kLastApplicationId) return false;
    if (!registerHotKey(systemId, modifiers, virtualKey)) return false;
    // Recorded only once the system has accepted, so a refused identifier stays free.
    registrations_.push_back({&holder, ownId, systemId});
    return true;
}

void HotKeys::remove(HotKeyHolder& holder, int ownId) {
    const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                                 [&](const Registration& r) { return r.holder == &holder && r.ownId == ownId; });
    // An unknown identifier is ignored, which lets `add` call this unconditionally.
    if (it == registrations_.end()) return;
    unregisterHotKey(it->systemId);
    registrations_.erase(it);
}

void HotKeys::received(int systemId, unsigned modifiers, unsigned virtualKey) {
    const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                                 [systemId](const Registration& r) { return r.systemId == systemId; });
    if (it == registrations_.end()) return;
    // Copied: the handler may let the registration go.
    const HotKeyHolder::Handler handler = it->holder->handler();
    // Read before the call, since a handler that adds or removes a hot key may invalidate `it`.
    const int ownId = it->ownId;
    if (handler) handler(ownId, modifiers, virtualKey);
}

}  // namespace ui
