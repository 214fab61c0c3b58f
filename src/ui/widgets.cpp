// The event rules of the windowed controls (see widgets.h).
#include "ui/widgets.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "base/utf8.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/utf16.h"

namespace ui {

// A press has no state to store, so nothing goes to the peer here, and the enabled state is not
// checked: a call from code fires OnClick on a disabled button too.
void Button::click() {
    if (onClick) onClick(*this);
}

bool Button::defaultChar(char32_t key) {
    if (key != U' ') return false;
    click();
    return true;
}

bool CheckBox::defaultChar(char32_t key) {
    if (key != U' ') return false;
    setChecked(!checked_);
    return true;
}

// Space can check a radio button but not uncheck it; on one already checked setChecked returns at
// once and OnClick stays silent.
bool RadioButton::defaultChar(char32_t key) {
    if (key != U' ') return false;
    setChecked(true);
    return true;
}

// The new state is stored before the peer and the handler are told, as both read it back from the
// control. A call that repeats the same value, such as a peer echoing the change, ends at the
// first test.
void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed(WidgetAspect::Checked);
    if (onClick) onClick(*this);
}

// The silent half of setChecked: it stores and mirrors the state without OnClick, which lets one
// button clear its siblings with no events from them.
void RadioButton::storeChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed(WidgetAspect::Checked);
}

void RadioButton::setChecked(bool checked) {
    if (checked == checked_) return;
    if (!checked) {
        storeChecked(false);
        return;
    }
    // The siblings are cleared before this button is set, so the group does not pass through a
    // state with two checked, and the OnClick handler already sees the final one.
    if (ChildControl* container = parent()) {
        for (ChildControl* sibling : container->children()) {
            if (sibling == this) continue;
            if (auto* radio = dynamic_cast<RadioButton*>(sibling)) radio->storeChecked(false);
        }
    }
    storeChecked(true);
    if (onClick) onClick(*this);
}

bool RadioButton::startsGroup() const {
    const ChildControl* container = parent();
    if (container == nullptr) return true;
    // The first radio button found among the children decides the answer, so the order of the
    // children defines where the group starts.
    for (const ChildControl* sibling : container->children()) {
        if (dynamic_cast<const RadioButton*>(sibling) != nullptr) return sibling == this;
    }
    return true;
}

RadioButton* RadioButton::nextInGroup(bool forward) {
    const ChildControl* container = parent();
    if (container == nullptr) return canFocus() ? this : nullptr;
    std::vector<RadioButton*> group;
    for (ChildControl* sibling : container->children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling)) group.push_back(radio);
    }
    const auto count = static_cast<std::ptrdiff_t>(group.size());
    const std::ptrdiff_t at = std::find(group.begin(), group.end(), this) - group.begin();
    const std::ptrdiff_t step = forward ? 1 : -1;
    for (std::ptrdiff_t n = 1; n <= count; ++n) {
        // The remainder of a negative number is negative in C++, hence the added count. With 3
        // buttons, going back from index 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last one.
        // At n == count the search is back at this button, which is tried last.
        RadioButton* candidate = group[static_cast<std::size_t>(((at + step * n) % count + count) % count)];
        if (candidate->canFocus()) return candidate;
    }
    return nullptr;
}

void Edit::setText(std::string text) {
    if (!storeText(std::move(text))) return;
    if (onChange) onChange(*this);
}

// Each path returns true, also when the key changes nothing, so a refused character counts as
// handled.
bool Edit::defaultChar(char32_t key) {
    if (readOnly_) return true;
    std::string text = this->text();
    if (key == U'\b') {
        if (text.empty()) return true;
        // The text is UTF-8, so Backspace walks back over continuation bytes to the start of the
        // character: for "é" (C3 A9) it moves from A9 to C3 and removes both.
        std::size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        // A line break of a memo goes as one.
        if (cut > 0 && text[cut] == '\n' && text[cut - 1] == '\r') --cut;
        text.resize(cut);
        setText(std::move(text));
        return true;
    }
    std::string added;
    if (key == U'\r') {
        if (kind() != WidgetKind::Memo) return true;
        added = "\r\n";
    } else if (key < 0x20 || key == 0x7F || (key >= 0xD800 && key <= 0xDFFF) || key > 0x10FFFF) {
        return true;
    } else {
        base::appendUtf8(added, key);
    }
    // The limit is tested on the whole new text, so an addition goes in complete or not at all.
    // With a maximum of 5 and 4 units present, a character above U+FFFF needs 2 units and is
    // refused, as is a memo's "\r\n".
    if (maxLength_ > 0 && utf8ToUtf16(text + added).size() > static_cast<std::size_t>(maxLength_)) return true;
    setText(text + added);
    return true;
}

void Edit::setReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    changed(WidgetAspect::ReadOnly);
}

// A negative length becomes 0, no limit. The change travels under the ReadOnly aspect, as
// WidgetAspect has none for the length, so a peer must reread both on it.
void Edit::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    changed(WidgetAspect::ReadOnly);
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    changed(WidgetAspect::Range);
}

void UpDown::setPosition(int position) {
    // std::clamp needs its low bound first; sorting the ends here lets a range given in reverse,
    // such as 10 to 0, work.
    position = std::clamp(position, std::min(min_, max_), std::max(min_, max_));
    if (position == position_) return;
    position_ = position;
    changed(WidgetAspect::Position);
    if (associate_ != nullptr) associate_->setText(std::to_string(position_));
    if (onChange) onChange(*this);
}

void UpDown::step(bool up) {
    int from = position_;
    if (associate_ != nullptr) {
        const std::string& shown = associate_->text();
        int value = 0;
        // The whole text must be a number: "12a" stops early, while an empty text or one too large
        // for int gives an error. In these cases the step starts from position_.
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
        // A number outside the range does not count, as with the platform's up-down.
        if (error == std::errc() && end == shown.data() + shown.size() && value >= std::min(min_, max_) &&
            value <= std::max(min_, max_)) {
            from = value;
        }
    }
    // Computed in long long so that a step up from the largest int does not overflow before the
    // clamp brings it back into int.
    const long long next = static_cast<long long>(from) + (up ? increment_ : -increment_);
    const long long low = std::min(min_, max_);
    const long long high = std::max(min_, max_);
    const int target = static_cast<int>(std::clamp(next, low, high));
    // setPosition would return early here and leave the edit stale. This also happens within the
    // range: at position 5 with 4 typed in the edit, a step up by 1 gives 5, so only the text
    // changes, yet OnChange fires.
    if (target == position_ && associate_ != nullptr && associate_->text() != std::to_string(target)) {
        // The edit showed a value from outside the range: the step brings it back in.
        associate_->setText(std::to_string(target));
        if (onChange) onChange(*this);
        return;
    }
    setPosition(target);
}

void TrackBar::setRange(int min, int max) {
    min_ = min;
    // Keeps min_ <= max_, which the clamp in setPosition relies on: a range of 5 to 3 becomes 5 to
    // 5.
    max_ = std::max(min, max);
    changed(WidgetAspect::Range);
    setPosition(position_);
}

void TrackBar::setPageSize(int pageSize) {
    pageSize_ = std::max(1, pageSize);
    changed(WidgetAspect::Range);
}

void TrackBar::setPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    changed(WidgetAspect::Position);
    if (onChange) onChange(*this);
}

bool TrackBar::defaultKey(int key, ShiftState shift) {
    (void)shift;
    switch (key) {
    case kVkLeft:
    case kVkUp: setPosition(position_ - 1); return true;
    case kVkRight:
    case kVkDown: setPosition(position_ + 1); return true;
    case kVkPrior: setPosition(position_ - pageSize_); return true;
    case kVkNext: setPosition(position_ + pageSize_); return true;
    case kVkHome: setPosition(min_); return true;
    case kVkEnd: setPosition(max_); return true;
    default: return false;
    }
}

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The index is reset before the peer hears of the new items, so it cannot read an old index
    // against the new list.
    itemIndex_ = -1;
    changed(WidgetAspect::Items);
    storeText({});
}

void ComboBox::addItem(std::string item) {
    items_.push_back(std::move(item));
    changed(WidgetAspect::Items);
    // The selection stays; its text is unchanged.
    changed(WidgetAspect::Value);
}

void ComboBox::setItemIndex(int index) {
    if (index < 0 || index >= itemCount()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    changed(WidgetAspect::Value);
    // The text is stored before OnChange, so a handler that reads selectedText gets the new item.
    storeText(index < 0 ? std::string() : items_[static_cast<std::size_t>(index)]);
    if (onChange) onChange(*this);
}

void ComboBox::setDropDownCount(int count) {
    count = std::max(1, count);
    if (count == dropDownCount_) return;
    dropDownCount_ = count;
    changed(WidgetAspect::Items);
}

bool ComboBox::defaultKey(int key, ShiftState shift) {
    (void)shift;
    if (items_.empty()) return isArrowKey(key) || key == kVkPrior || key == kVkNext || key == kVkHome || key == kVkEnd;
    const int last = itemCount() - 1;
    // With the default of 8 shown items a page is 7; the lower bound of 1 keeps the page keys
    // moving when only one item is shown.
    const int page = std::max(1, dropDownCount_ - 1);
    switch (key) {
    case kVkUp:
    case kVkLeft: setItemIndex(std::max(0, itemIndex_ - 1)); return true;
    case kVkDown:
    case kVkRight: setItemIndex(std::min(last, itemIndex_ + 1)); return true;
    case kVkPrior: setItemIndex(std::max(0, itemIndex_ - page)); return true;
    case kVkNext: setItemIndex(std::min(last, std::max(0, itemIndex_ + page))); return true;
    case kVkHome: setItemIndex(0); return true;
    case kVkEnd: setItemIndex(last); return true;
    default: return false;
    }
}

void HotKeyField::setValue(int code) {
    // The mask comes before the comparison, so codes that differ only above the low 16 bits count
    // as equal and fire nothing.
    code &= 0xFFFF;
    if (code == value_) return;
    value_ = code;
    changed(WidgetAspect::Value);
    if (onChange) onChange(*this);
}

// The value already held is not checked against the new rules; they act in typed, on the next key.
void HotKeyField::setRules(unsigned invalid, int replacement) {
    invalid_ = invalid & 0xFFu;
    // Only modifier bits are kept, so the replacement cannot alter the key it is later combined
    // with.
    replacement_ = replacement & (base::kShortcutShift | base::kShortcutCtrl | base::kShortcutAlt);
    changed(WidgetAspect::Value);
}

int HotKeyField::typed(int key, ShiftState shift) const {
    switch (key) {
    case kVkBack:
    case kVkDelete:
    case kVkSpace:
    case kVkReturn:
    case kVkEscape:
    case kVkTab: return 0;
    default: break;
    }
    if (isModifierKey(key) || key <= 0 || key > 0xFF) return 0;
    unsigned combination = kNone;
    // Tested from three modifiers down to one, so exactly one flag results: Shift+Ctrl gives
    // kShiftCtrl, and a rule against kShift alone does not touch it.
    if (shift.shift && shift.ctrl && shift.alt) combination = kShiftCtrlAlt;
    else if (shift.shift && shift.ctrl) combination = kShiftCtrl;
    else if (shift.shift && shift.alt) combination = kShiftAlt;
    else if (shift.ctrl && shift.alt) combination = kCtrlAlt;
    else if (shift.shift) combination = kShift;
    else if (shift.ctrl) combination = kCtrl;
    else if (shift.alt) combination = kAlt;
    int modifiers = (shift.shift ? base::kShortcutShift : 0) | (shift.ctrl ? base::kShortcutCtrl : 0) |
                    (shift.alt ? base::kShortcutAlt : 0);
    if ((invalid_ & combination) != 0) modifiers = replacement_;
    return key | modifiers;
}

void HotKeyField::keyboardFocusChanged(bool focused) {
    if (onKeyboardFocus) onKeyboardFocus(*this, focused);
}

// Every key is taken, and one that typed maps to 0, including a modifier pressed alone, clears the
// field.
bool HotKeyField::defaultKey(int key, ShiftState shift) {
    setValue(typed(key, shift));
    return true;
}

bool HotKeyField::defaultChar(char32_t key) {
    (void)key;
    return true;  // the field shows key names, never typed text
}

NotebookPage& Notebook::addPage(const std::string& name) {
    auto& page = form().create<NotebookPage>(name);
    // Listed before it is placed, because childShown treats a child missing from pages_ as an
    // ordinary one and shows it.
    pages_.push_back(&page);
    page.place(this, {0, 0, localBounds().width, localBounds().height});
    return page;
}

void Notebook::setPageIndex(int index) {
    if (index < 0 || index >= pageCount() || index == pageIndex_) return;
    // Stored before updateShowing, since childShown compares each page with pageIndex_.
    pageIndex_ = index;
    updateShowing();
    if (onPageChanged) onPageChanged(*this);
}

bool Notebook::childShown(const ChildControl& child) const {
    for (int i = 0; i < pageCount(); ++i) {
        if (pages_[static_cast<std::size_t>(i)] == &child) return i == pageIndex_;
    }
    return true;
}

}  // namespace ui
