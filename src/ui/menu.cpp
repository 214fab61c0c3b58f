// Menu items and the popup menu. The radio rule and the click dispatch are here, so the
// backends only show the visible items and report which one the user chose.
#include "ui/menu.h"

#include "ui/backend.h"

namespace ui {

MenuItem::MenuItem(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}

void MenuItem::setChecked(bool checked) {
    // Checking a radio item always clears its group, even when it was checked already, so a
    // group whose radio flag was set late still ends with one mark.
    if (checked && radioItem_ && parent_ != nullptr) {
        for (const auto& sibling : parent_->items_) {
            if (sibling.get() != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) {
                sibling->checked_ = false;
            }
        }
    }
    checked_ = checked;
}

MenuItem& MenuItem::add(std::string name, std::string caption) {
    auto item = std::make_unique<MenuItem>(std::move(name), std::move(caption));
    item->parent_ = this;
    items_.push_back(std::move(item));
    return *items_.back();
}

MenuItem* MenuItem::find(const std::string& name) {
    if (name_ == name) return this;
    for (const auto& item : items_) {
        if (MenuItem* found = item->find(name)) return found;
    }
    return nullptr;
}

void MenuItem::click() {
    // A disabled item cannot be chosen; code that clicks it gets the same answer.
    if (!enabled_) return;
    if (onClick) onClick(*this);
}

PopupMenu::PopupMenu(Backend& backend, std::string name) : backend_(backend), root_(std::move(name), "") {}

void PopupMenu::popup(Point screen) {
    if (MenuItem* chosen = backend_.trackPopupMenu(root_, screen)) chosen->click();
}

}  // namespace ui
