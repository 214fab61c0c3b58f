// Shortcut dispatch of a form's main menu (see main_menu.h).
#include "ui/main_menu.h"

#include <functional>

namespace ui {

int MainMenu::shortCutOf(int virtualKey, ShiftState shift) {
    int code = virtualKey & 0xFF;
    if (shift.shift) code |= 0x2000;
    if (shift.ctrl) code |= 0x4000;
    if (shift.alt) code |= 0x8000;
    return code;
}

bool MainMenu::dispatchKey(int virtualKey, ShiftState shift) {
    const int code = shortCutOf(virtualKey, shift);
    std::function<MenuItem*(MenuItem&)> find = [&](MenuItem& item) -> MenuItem* {
        for (const auto& child : item.items()) {
            if (child->shortCut() == code) return child.get();
            if (MenuItem* inner = find(*child)) return inner;
        }
        return nullptr;
    };
    MenuItem* item = find(root_);
    if (item == nullptr) return false;
    if (item->enabled()) item->click();
    return true;
}

}  // namespace ui
