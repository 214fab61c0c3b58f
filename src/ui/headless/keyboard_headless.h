// The headless keyboard: a small table of key names standing in for the system's keyboard
// layout, and global hot keys that a test presses, with combinations another program holds.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ports/ports.h"

namespace ui::headless {

// Names as GetKeyNameText gives them on a US layout, for the keys a test needs.
class HeadlessKeyboardLayout final : public KeyboardLayout {
public:
    HeadlessKeyboardLayout();
    std::string keyName(int virtualKey) override;

    void setName(int virtualKey, std::string name) { names_[virtualKey] = std::move(name); }
    void removeName(int virtualKey) { names_.erase(virtualKey); }

private:
    std::map<int, std::string> names_;
};

struct HotKeyRegistration {
    int id = 0;
    unsigned modifiers = 0;
    unsigned virtualKey = 0;
    bool accepted = false;
    friend bool operator==(const HotKeyRegistration&, const HotKeyRegistration&) = default;
};

class HeadlessHotKeys final : public HotKeys {
public:
    bool registerHotKey(int id, unsigned modifiers, unsigned virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    // A combination another program has registered: the system refuses it to us.
    void holdElsewhere(unsigned modifiers, unsigned virtualKey) { heldElsewhere_.insert({modifiers, virtualKey}); }
    // The other program lets it go.
    void releaseElsewhere(unsigned modifiers, unsigned virtualKey) { heldElsewhere_.erase({modifiers, virtualKey}); }
    // The registrations in force, and every attempt in order (refused ones included).
    [[nodiscard]] const std::vector<HotKeyRegistration>& active() const { return active_; }
    [[nodiscard]] const std::vector<HotKeyRegistration>& attempts() const { return attempts_; }
    void clearAttempts() { attempts_.clear(); }
    [[nodiscard]] bool registered(unsigned modifiers, unsigned virtualKey) const;
    // The user presses a combination: delivered like WM_HOTKEY when we hold it.
    bool press(unsigned modifiers, unsigned virtualKey);

private:
    Handler handler_;
    std::set<std::pair<unsigned, unsigned>> heldElsewhere_;
    std::vector<HotKeyRegistration> active_;
    std::vector<HotKeyRegistration> attempts_;
};

}  // namespace ui::headless
