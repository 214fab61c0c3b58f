// The hot-key component's registrations. Identifiers are the smallest free ones from 1 up,
// inside the range the system leaves to applications (1 to 0xBFFF), so rebuilding the hot
// keys at every assembly never runs out of them.
#include "panel/hotkey_manager.h"

#include <algorithm>

#include "base/shortcut.h"

namespace launch {

namespace {

constexpr std::uint16_t kLastApplicationId = 0xBFFF;

}  // namespace

// Reads only the modifier flags of the code; the key itself travels separately as its low byte.
// Registration, the availability test and the taking back of released keys all split a code this
// way, so they ask for the same combination.
unsigned hotKeyModifiers(std::uint32_t code) {
    const base::Shortcut shortcut = base::Shortcut::fromCode(static_cast<int>(code));
    unsigned modifiers = 0;
    if (shortcut.shift) modifiers |= ui::kModShift;
    if (shortcut.ctrl) modifiers |= ui::kModControl;
    if (shortcut.alt) modifiers |= ui::kModAlt;
    if (shortcut.win) modifiers |= ui::kModWin;
    return modifiers;
}

// The way back from a system report to a code, so that a press can be compared with the codes
// held. Modifier bits other than these four are dropped, and only the low byte of the key counts.
std::uint32_t hotKeyCode(unsigned modifiers, unsigned virtualKey) {
    const base::Shortcut shortcut{static_cast<int>(virtualKey & 0xFFu), (modifiers & ui::kModShift) != 0,
                                  (modifiers & ui::kModControl) != 0, (modifiers & ui::kModAlt) != 0,
                                  (modifiers & ui::kModWin) != 0};
    return static_cast<std::uint32_t>(shortcut.code());
}

// The callback captures `this`, so the manager must stay at one address while `system_` lives.
THotKeyManager::THotKeyManager(ui::HotKeys& system)
    : system_(system.open(
          [this](int id, unsigned modifiers, unsigned virtualKey) { received(id, modifiers, virtualKey); })) {}

// Runs before the members are destroyed, so `system_` still exists to take the unregistrations.
THotKeyManager::~THotKeyManager() { clearHotKeys(); }

// Looks at the manager's own list, not at the system, so a released combination still counts.
bool THotKeyManager::holds(std::uint32_t code) const {
    return std::any_of(held_.begin(), held_.end(), [code](const Held& h) { return h.code == code; });
}

// Gaps are filled first: with 1, 2 and 4 held the result is 3. Returns 0, which is never a valid
// identifier here, when the range is full.
std::uint16_t THotKeyManager::freeId() const {
    for (std::uint16_t id = 1; id <= kLastApplicationId; ++id) {
        if (std::none_of(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; })) return id;
    }
    return 0;
}

std::uint16_t THotKeyManager::addHotKey(std::uint32_t code) {
    // Code 0 (a button without a hot key) and modifiers alone name no key.
    const unsigned virtualKey = code & 0xFFu;
    if (virtualKey == 0 || holds(code)) return 0;
    const std::uint16_t id = freeId();
    if (id == 0) return 0;
    if (!system_->registerHotKey(id, hotKeyModifiers(code), virtualKey)) return 0;
    // Released: the system's answer of this moment is kept, its registration is not.
    if (released_) system_->unregisterHotKey(id);
    held_.push_back({id, code});
    return id;
}

// `released_` keeps its value, so keys added after a clear during a release stay unregistered
// until setReleased(false).
void THotKeyManager::clearHotKeys() {
    if (!released_) {
        for (const Held& h : held_) system_->unregisterHotKey(h.id);
    }
    held_.clear();
}

void THotKeyManager::setReleased(bool released) {
    // Without this return, a repeated false would ask again for combinations already registered,
    // and each one refused would be dropped from the list.
    if (released == released_) return;
    released_ = released;
    if (released_) {
        for (const Held& h : held_) system_->unregisterHotKey(h.id);
        return;
    }
    // The predicate does the registering, once per entry; entries that succeed keep their
    // identifiers.
    std::erase_if(held_, [this](const Held& h) {
        return !system_->registerHotKey(h.id, hotKeyModifiers(h.code), h.code & 0xFFu);
    });
}

bool THotKeyManager::hotKeyAvailable(std::uint32_t code) {
    const unsigned virtualKey = code & 0xFFu;
    if (virtualKey == 0 || holds(code)) return false;
    const std::uint16_t id = freeId();
    if (id == 0) return false;
    if (!system_->registerHotKey(id, hotKeyModifiers(code), virtualKey)) return false;
    system_->unregisterHotKey(id);
    return true;
}

// The first pass settles each button's state, the second its `runs`. With codes {A, 0, A} and A
// accepted, buttons 1 and 3 are Held with `runs` 3, and button 2 stays NotSet with 0.
std::vector<ButtonHotKey> registerButtonHotKeys(THotKeyManager& manager, std::span<const std::uint32_t> codes) {
    std::vector<ButtonHotKey> keys(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        ButtonHotKey& key = keys[i];
        key.code = codes[i];
        if ((key.code & 0xFFu) == 0) continue;  // modifiers alone, or nothing, name no key
        // An earlier button with the same code decided it already: registered or refused.
        const auto earlier = std::find_if(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const ButtonHotKey& k) { return k.code == key.code; });
        if (earlier != keys.begin() + static_cast<std::ptrdiff_t>(i)) {
            key.state = earlier->state;
            continue;
        }
        // addHotKey also returns 0 for a code the manager held before this call, so `holds` tells
        // that case from a refusal.
        const bool held = manager.addHotKey(key.code) != 0 || manager.holds(key.code);
        key.state = held ? HotKeyState::Held : HotKeyState::Refused;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].state != HotKeyState::Held) continue;
        for (std::size_t j = i; j < keys.size(); ++j) {
            if (keys[j].code == keys[i].code) keys[i].runs = static_cast<int>(j) + 1;
        }
    }
    return keys;
}

// The press is matched by its code, not by `id`; one that matches nothing held is dropped. The
// entry is not touched after the call, so the handler may change the list.
void THotKeyManager::received(int id, unsigned modifiers, unsigned virtualKey) {
    (void)id;
    const std::uint32_t code = hotKeyCode(modifiers, virtualKey);
    const auto it = std::find_if(held_.begin(), held_.end(), [code](const Held& h) { return h.code == code; });
    if (it == held_.end() || !OnHotKeyPressed) return;
    OnHotKeyPressed(code, it->id);
}

}  // namespace launch
