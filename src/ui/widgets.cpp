// The event rules of the windowed controls (see widgets.h).
#include "ui/widgets.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

#include "ui/form.h"

namespace ui {

void Button::click() {
    if (onClick) onClick(*this);
}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed(WidgetAspect::Checked);
    if (onClick) onClick(*this);
}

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
        RadioButton* candidate = group[static_cast<std::size_t>(((at + step * n) % count + count) % count)];
        if (candidate->canFocus()) return candidate;
    }
    return nullptr;
}

void Edit::setText(std::string text) {
    if (!storeText(std::move(text))) return;
    if (onChange) onChange(*this);
}

void Edit::setReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    readOnly_ = readOnly;
    changed(WidgetAspect::ReadOnly);
}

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
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
        // A number outside the range does not count, as with the platform's up-down.
        if (error == std::errc() && end == shown.data() + shown.size() && value >= std::min(min_, max_) &&
            value <= std::max(min_, max_)) {
            from = value;
        }
    }
    const long long next = static_cast<long long>(from) + (up ? increment_ : -increment_);
    const long long low = std::min(min_, max_);
    const long long high = std::max(min_, max_);
    const int target = static_cast<int>(std::clamp(next, low, high));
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

NotebookPage& Notebook::addPage(const std::string& name) {
    auto& page = form().create<NotebookPage>(name);
    pages_.push_back(&page);
    page.place(this, {0, 0, width(), height()});
    return page;
}

void Notebook::setPageIndex(int index) {
    if (index < 0 || index >= pageCount() || index == pageIndex_) return;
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
