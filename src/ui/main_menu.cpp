// Shortcut dispatch of a form's main menu (see main_menu.h).
#include "ui/main_menu.h"

#include <functional>

#include "base/shortcut.h"

namespace ui {

int MainMenu::shortCutOf(int virtualKey, ShiftState shift) {
    return base::Shortcut{virtualKey, shift.shift, shift.ctrl, shift.alt}.code();
}

// Searches depth first, testing each child before its own children, so with duplicate shortcuts
// the first in menu order wins. The root's own shortcut is not tested.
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
    // A disabled match ends the search and still consumes the key.
    if (item->enabled()) item->click();
    return true;
}

}  // namespace ui
