// The windowed controls of the toolkit: group box, push button, check box, radio button,
// edit, memo, up-down, track bar, and the notebook with its pages.
//
// The event rules live here, the same for every backend: a property set from code fires the
// control's event exactly as a user's change does, once, and only when the value changes.
// Checking a check box or unchecking it fires OnClick; checking a radio button fires its
// OnClick and unchecks its siblings (the radio buttons of the same container) silently, while
// unchecking one fires nothing; an edit's new text fires OnChange; a track bar's or up-down's
// new position fires OnChange. A peer reports the user's input through the same setters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/shortcut.h"
#include "ui/child_control.h"

namespace ui {

class GroupBox : public WindowedControl {
public:
    GroupBox(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::GroupBox) {}
    [[nodiscard]] const std::string& caption() const { return text(); }
    void setCaption(std::string caption) { storeText(std::move(caption)); }
    // A double click on the box itself, outside the controls it holds.
    void dblClick() {
        if (onDblClick) onDblClick(*this);
    }
};

class Button : public WindowedControl {
public:
    Button(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::Button) {}
    [[nodiscard]] const std::string& caption() const { return text(); }
    void setCaption(std::string caption) { storeText(std::move(caption)); }
    // A press by the user (the peer reports only presses of an enabled button) or from code.
    void click();
    bool defaultChar(char32_t key) override;
};

class CheckBox : public WindowedControl {
public:
    CheckBox(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::CheckBox) {}
    [[nodiscard]] const std::string& caption() const { return text(); }
    void setCaption(std::string caption) { storeText(std::move(caption)); }
    [[nodiscard]] bool checked() const { return checked_; }
    // Fires OnClick when the state changes.
    void setChecked(bool checked);
    bool defaultChar(char32_t key) override;

private:
    bool checked_ = false;
};

class RadioButton : public WindowedControl {
public:
    RadioButton(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::RadioButton) {}
    [[nodiscard]] const std::string& caption() const { return text(); }
    void setCaption(std::string caption) { storeText(std::move(caption)); }
    [[nodiscard]] bool checked() const { return checked_; }
    // Checking unchecks the siblings silently, then fires OnClick; unchecking fires nothing.
    void setChecked(bool checked);

    // The radio buttons of one container form a group: Tab stops only at the checked one,
    // and the arrow keys move within the group.
    [[nodiscard]] bool inTabOrder() const override { return tabStop() && checked_; }
    // Whether this is the first radio button of its container, where its group starts.
    [[nodiscard]] bool startsGroup() const;
    // The radio button an arrow key moves to: the next (`forward`) or previous one of the
    // group that can take the focus, round from the last to the first; itself when there is
    // no other, nothing when it is alone and cannot take the focus.
    [[nodiscard]] RadioButton* nextInGroup(bool forward);
    bool defaultChar(char32_t key) override;

private:
    void storeChecked(bool checked);
    bool checked_ = false;
};

class Edit : public WindowedControl {
public:
    Edit(Form& owner, std::string name, WidgetKind kind = WidgetKind::Edit)
        : WindowedControl(owner, std::move(name), kind) {}
    // Fires OnChange when the text changes. Longer texts than the maximum length are kept as
    // they are when set from code, as the platform's edit does.
    void setText(std::string text);
    [[nodiscard]] bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    [[nodiscard]] int maxLength() const { return maxLength_; }  // 0: no limit
    void setMaxLength(int length);
    std::function<void(Control& sender)> onChange;

    // Typing, where there is no native edit: the caret stands at the end of the text; a
    // printable character is added there (not past the maximum length, counted in UTF-16
    // units as the platform counts), Backspace takes the last character away, a read-only
    // edit changes nothing. A memo takes Enter as a line break.
    bool defaultChar(char32_t key) override;

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
};

// A multi-line edit; its text holds its lines separated by "\r\n".
class Memo : public Edit {
public:
    Memo(Form& owner, std::string name) : Edit(owner, std::move(name), WidgetKind::Memo) {}
    void clear() { setText(""); }
};

// An up-down bound to an edit: its position shows in the edit as plain decimal text (no
// thousands separator). Steps stop at the ends of the range (no wrap).
class UpDown : public WindowedControl {
public:
    UpDown(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::UpDown) {}
    void setAssociate(Edit* edit) { associate_ = edit; }
    [[nodiscard]] Edit* associate() const { return associate_; }
    [[nodiscard]] int min() const { return min_; }
    [[nodiscard]] int max() const { return max_; }
    // The range changes; the position and the edit's text stay as they are.
    void setRange(int min, int max);
    [[nodiscard]] int increment() const { return increment_; }
    void setIncrement(int increment) { increment_ = increment; }
    [[nodiscard]] int position() const { return position_; }
    // Clamped to the range; a change writes the edit's text and fires OnChange.
    void setPosition(int position);
    // One press of an arrow: from the value the edit shows (when it is a number within the
    // range, else from the position), by the increment, up (`up`) or down, clamped to the
    // range; the edit then shows the new position.
    void step(bool up);
    std::function<void(Control& sender)> onChange;

private:
    Edit* associate_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
};

// A horizontal track bar without tick marks. Arrow keys move it by 1, Page Up/Down and a
// click beside the thumb by the page size.
class TrackBar : public WindowedControl {
public:
    TrackBar(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::TrackBar) {}
    [[nodiscard]] int min() const { return min_; }
    [[nodiscard]] int max() const { return max_; }
    // Sets the range and clamps the position into it (a change of position fires OnChange).
    void setRange(int min, int max);
    [[nodiscard]] int pageSize() const { return pageSize_; }
    void setPageSize(int pageSize);
    [[nodiscard]] int position() const { return position_; }
    // Clamped to the range; fires OnChange when it changes.
    void setPosition(int position);
    std::function<void(Control& sender)> onChange;
    // The arrows move it by 1, Page Up and Page Down by the page size, Home and End to the ends.
    bool defaultKey(int key, ShiftState shift) override;

private:
    int min_ = 0;
    int max_ = 10;
    int pageSize_ = 2;
    int position_ = 0;
};

// A drop-down list of fixed items (the platform's drop-down list combo box): the closed box
// shows the selected item, and the list, when open, shows `dropDownCount` items at once
// before it scrolls. Selecting an item from code fires OnChange as the user's choice does,
// once, and only when the index changes; -1 selects nothing. Keys, where there is no native
// list: Up and Left select the previous item, Down and Right the next, Page Up and Page Down
// move by one list's height less one, Home and End go to the ends.
class ComboBox : public WindowedControl {
public:
    ComboBox(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::ComboBox) {}
    [[nodiscard]] const std::vector<std::string>& items() const { return items_; }
    // Replacing the items selects nothing (without OnChange, as the platform's list is reset).
    void setItems(std::vector<std::string> items);
    void addItem(std::string item);
    [[nodiscard]] int itemCount() const { return static_cast<int>(items_.size()); }
    [[nodiscard]] int itemIndex() const { return itemIndex_; }
    // An index outside the items counts as -1.
    void setItemIndex(int index);
    // The selected item's text, empty when none is selected.
    [[nodiscard]] const std::string& selectedText() const { return text(); }
    [[nodiscard]] int dropDownCount() const { return dropDownCount_; }
    void setDropDownCount(int count);
    std::function<void(Control& sender)> onChange;
    bool defaultKey(int key, ShiftState shift) override;

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int dropDownCount_ = 8;
};

// The hot-key field (the platform's hot-key control): it shows and holds one key combination
// as a shortcut code (base/shortcut.h; 0 for none). The user types a combination; one whose modifiers the rules call invalid gets
// the replacement modifiers instead. Backspace, Delete, Space, Enter, Esc and Tab (where they reach the field) clear it,
// and a modifier pressed alone holds no key until a key comes with it. A value set from code
// is taken as it is. A change fires OnChange.
class HotKeyField : public WindowedControl {
public:
    // Invalid combinations, as the platform's rules name them.
    enum Combination : unsigned {
        kNone = 0x01,  // no modifier
        kShift = 0x02,
        kCtrl = 0x04,
        kAlt = 0x08,
        kShiftCtrl = 0x10,
        kShiftAlt = 0x20,
        kCtrlAlt = 0x40,
        kShiftCtrlAlt = 0x80,
    };

    HotKeyField(Form& owner, std::string name) : WindowedControl(owner, std::move(name), WidgetKind::HotKey) {}
    [[nodiscard]] int value() const { return value_; }
    void setValue(int code);
    // The invalid combinations (Combination flags) and the modifiers put in their place
    // (the shortcut bits of Shift, Ctrl and Alt). At first no combination is invalid.
    void setRules(unsigned invalid, int replacement);
    [[nodiscard]] unsigned invalidCombinations() const { return invalid_; }
    [[nodiscard]] int replacementModifiers() const { return replacement_; }
    // The value the field takes when the user presses `key` with `shift` held.
    [[nodiscard]] int typed(int key, ShiftState shift) const;
    // The backend: the field took (true) or lost the system's keyboard focus, which it also
    // loses while its window is not the active one and takes again as the window comes back.
    void keyboardFocusChanged(bool focused);
    std::function<void(Control& sender)> onChange;
    std::function<void(Control& sender, bool focused)> onKeyboardFocus;
    bool defaultKey(int key, ShiftState shift) override;
    bool defaultChar(char32_t key) override;

private:
    int value_ = 0;
    unsigned invalid_ = 0;
    int replacement_ = 0;
};

// A page of a notebook: a container that shows while it is the notebook's current page.
class NotebookPage : public ChildControl {
public:
    using ChildControl::ChildControl;
    [[nodiscard]] bool isGraphic() const override { return false; }
};

// The page container: pages lie on one another at the notebook's place; only the current one
// shows. Changing the current page fires OnPageChanged.
class Notebook : public ChildControl {
public:
    using ChildControl::ChildControl;
    [[nodiscard]] bool isGraphic() const override { return false; }
    // A new page, filling the notebook; the first page added is the current one.
    NotebookPage& addPage(const std::string& name);
    [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
    [[nodiscard]] NotebookPage& page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] int pageIndex() const { return pageIndex_; }
    // Out of range changes nothing.
    void setPageIndex(int index);
    std::function<void(Control& sender)> onPageChanged;

protected:
    [[nodiscard]] bool childShown(const ChildControl& child) const override;

private:
    std::vector<NotebookPage*> pages_;
    int pageIndex_ = 0;
};

}  // namespace ui
