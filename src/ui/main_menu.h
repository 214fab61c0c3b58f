// A form's main menu as the settings dialog uses it: items that are never shown and serve
// only their shortcuts, which act while the form is the active window. The form hands its
// key presses here; a key that matches an item's shortcut clicks the item and is consumed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/menu.h"

namespace ui {

class MainMenu {
public:
    explicit MainMenu(std::string name) : root_(std::move(name), "") {}
    [[nodiscard]] MenuItem& root() { return root_; }
    // The shortcut code (base/shortcut.h) of a key press.
    [[nodiscard]] static int shortCutOf(int virtualKey, ShiftState shift);
    // Clicks the enabled item whose shortcut the key is (hidden items included) and returns
    // true; false when no item has it.
    bool dispatchKey(int virtualKey, ShiftState shift);

private:
    MenuItem root_;
};

}  // namespace ui
