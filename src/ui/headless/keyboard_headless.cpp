// The key-name table and the hot-key registrations.
#include "ui/headless/keyboard_headless.h"

#include <algorithm>

namespace ui::headless {

// Holds a table of key names and imitates the system's global hot keys. A registration is accepted
// when its combination is free, and accepted ones enter active_, which both the check for
// duplicates and press() search. Matching needs exactly equal modifiers and key.
HeadlessKeyboardLayout::HeadlessKeyboardLayout() {
    for (int c = '0'; c <= '9'; ++c) names_[c] = std::string(1, static_cast<char>(c));
    for (int c = 'A'; c <= 'Z'; ++c) names_[c] = std::string(1, static_cast<char>(c));
    // Function keys follow 0x6F, so n = 1 fills 0x70 with F1 and n = 12 fills 0x7B with F12.
    for (int n = 1; n <= 12; ++n) names_[0x6F + n] = "F" + std::to_string(n);
    for (int n = 0; n <= 9; ++n) names_[0x60 + n] = "Num " + std::to_string(n);
    names_[0x6A] = "Num *";
    names_[0x6B] = "Num +";
    names_[0x6D] = "Num -";
    names_[0x6E] = "Num Del";
    names_[0x6F] = "Num /";
    names_[0xBA] = ";";
    names_[0xBB] = "=";
    names_[0xBC] = ",";
    names_[0xBD] = "-";
    names_[0xBE] = ".";
    names_[0xBF] = "/";
    names_[0xC0] = "`";
    names_[0xDB] = "[";
    names_[0xDC] = "\\";
    names_[0xDD] = "]";
    names_[0xDE] = "'";
}

std::string HeadlessKeyboardLayout::keyName(int virtualKey) {
    const auto it = names_.find(virtualKey);
    // A key without a name gives an empty string, and find() keeps the lookup from adding an
    // entry.
    return it == names_.end() ? std::string() : it->second;
}

bool HeadlessHotKeys::registerHotKey(int id, unsigned modifiers, unsigned virtualKey) {
    // The system refuses a combination that is registered already, by us or by anyone else.
    const bool accepted = !heldElsewhere_.contains({modifiers, virtualKey}) && !registered(modifiers, virtualKey);
    const HotKeyRegistration registration{id, modifiers, virtualKey, accepted};
    attempts_.push_back(registration);
    if (accepted) active_.push_back(registration);
    return accepted;
}

void HeadlessHotKeys::unregisterHotKey(int id) {
    // Removes all registrations under this id; an unknown id changes nothing.
    std::erase_if(active_, [id](const HotKeyRegistration& r) { return r.id == id; });
}

bool HeadlessHotKeys::registered(unsigned modifiers, unsigned virtualKey) const {
    return std::any_of(active_.begin(), active_.end(), [&](const HotKeyRegistration& r) {
        return r.modifiers == modifiers && r.virtualKey == virtualKey;
    });
}

bool HeadlessHotKeys::press(unsigned modifiers, unsigned virtualKey) {
    const auto it = std::find_if(active_.begin(), active_.end(), [&](const HotKeyRegistration& r) {
        return r.modifiers == modifiers && r.virtualKey == virtualKey;
    });
    if (it == active_.end()) return false;
    // Copied first because the handler may register or unregister hot keys, which changes active_
    // and can invalidate the iterator.
    const int id = it->id;
    if (handler_) handler_(id, modifiers, virtualKey);
    // Reports that the combination is held, even when no handler is set.
    return true;
}

}  // namespace ui::headless
