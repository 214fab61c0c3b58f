// `THotKeyManager`: the panel's global hot keys over the system's hot-key port. It registers
// shortcut codes (base/shortcut.h, the Windows key included) as system-wide hot keys, forgets them all at once, tells whether a
// combination is free, and raises `OnHotKeyPressed` for presses of the codes it holds. What
// the system refuses is simply not held; `registerButtonHotKeys` tells the panel, button by
// button, what became of each key, and shows nothing itself. Everything it registered is
// released when it goes. For a while it may let its combinations go at the system while
// keeping them (setReleased), so that another window can receive them as plain keys; taking
// them back registers the same codes again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "ports/ports.h"

namespace launch {

// The event: the pressed code and the identifier it was registered under.
using TOnHotKeyPressed = std::function<void(std::uint32_t HotKey, std::uint16_t Index)>;

class THotKeyManager {
public:
    explicit THotKeyManager(ui::HotKeys& system);
    ~THotKeyManager();
    THotKeyManager(const THotKeyManager&) = delete;
    THotKeyManager& operator=(const THotKeyManager&) = delete;

    // Registers the code; returns its identifier, or 0 when it was not registered: a code
    // without a key, one held already (by us or anyone), or one the system refuses.
    std::uint16_t addHotKey(std::uint32_t code);
    // Unregisters every hot key registered here and forgets them.
    void clearHotKeys();
    // Whether the combination could be registered now; registers it and lets it go at once,
    // so nothing stays registered.
    [[nodiscard]] bool hotKeyAvailable(std::uint32_t code);

    [[nodiscard]] std::size_t count() const { return held_.size(); }
    [[nodiscard]] bool holds(std::uint32_t code) const;

    // True: every combination held is unregistered at the system but kept, and keys added
    // meanwhile are kept when the system would take them now (asked and let go at once, as
    // the availability test does); the availability test still counts them as held. False: what
    // is kept is registered again, and a combination the system refuses now is let go.
    void setReleased(bool released);
    [[nodiscard]] bool released() const { return released_; }

    TOnHotKeyPressed OnHotKeyPressed;

private:
    struct Held {
        std::uint16_t id;
        std::uint32_t code;
    };
    [[nodiscard]] std::uint16_t freeId() const;
    void received(int id, unsigned modifiers, unsigned virtualKey);

    std::unique_ptr<ui::HotKeyHolder> system_;  // this manager's own share of the system's hot keys
    std::vector<Held> held_;
    bool released_ = false;
};

// What became of one button's hot key when the panel registered its buttons' keys.
enum class HotKeyState {
    NotSet,   // the button has no key
    Held,     // the panel holds the combination now
    Refused,  // the system refused it: another program holds it
};

struct ButtonHotKey {
    std::uint32_t code = 0;
    HotKeyState state = HotKeyState::NotSet;
    // The button (1 based) a press of the combination runs: the highest number carrying it,
    // while the panel holds it; 0 otherwise.
    int runs = 0;
};

// Registers the buttons' codes in button order (the first one is button 1's) through
// `manager` and tells each button's real outcome. A code carried by several buttons is
// registered once, for the first, and shares its outcome.
[[nodiscard]] std::vector<ButtonHotKey> registerButtonHotKeys(THotKeyManager& manager,
                                                              std::span<const std::uint32_t> codes);

// The system's modifiers (MOD_*) of a code, and the code of a pressed combination.
[[nodiscard]] unsigned hotKeyModifiers(std::uint32_t code);
[[nodiscard]] std::uint32_t hotKeyCode(unsigned modifiers, unsigned virtualKey);

}  // namespace launch
