// Popup menus: a tree of items that can be hidden, checked and radio-grouped, with a default
// item drawn bold. The backend shows the visible items and reports the one chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace ui {

class Backend;

class MenuItem {
public:
    MenuItem(std::string name, std::string caption);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    [[nodiscard]] bool isSeparator() const { return caption_ == "-"; }

    [[nodiscard]] bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Checking a radio item unchecks the other radio items of its group among its siblings.
    [[nodiscard]] bool checked() const { return checked_; }
    void setChecked(bool checked);
    [[nodiscard]] bool radioItem() const { return radioItem_; }
    void setRadioItem(bool radio) { radioItem_ = radio; }
    [[nodiscard]] int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int group) { groupIndex_ = group; }
    [[nodiscard]] bool isDefault() const { return default_; }
    void setDefault(bool isDefault) { default_ = isDefault; }
    // A shortcut code (base/shortcut.h), 0 for none.
    [[nodiscard]] int shortCut() const { return shortCut_; }
    void setShortCut(int code) { shortCut_ = code; }

    MenuItem& add(std::string name, std::string caption);
    [[nodiscard]] const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
    [[nodiscard]] MenuItem* parent() const { return parent_; }
    // Depth-first search by name, this item included.
    [[nodiscard]] MenuItem* find(const std::string& name);

    std::function<void(MenuItem&)> onClick;
    void click();

private:
    std::string name_;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    bool default_ = false;
    int shortCut_ = 0;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class PopupMenu {
public:
    PopupMenu(Backend& backend, std::string name);
    [[nodiscard]] MenuItem& root() { return root_; }
    // Shows the menu at a screen point and runs the chosen item's click.
    void popup(Point screen);

private:
    Backend& backend_;
    MenuItem root_;
};

}  // namespace ui
