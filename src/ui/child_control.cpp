// Containment, visibility through containers, fonts, and the peer of a windowed control.
#include "ui/child_control.h"

#include <algorithm>
#include <cstddef>

#include "ui/dpi.h"
#include "ui/form.h"

namespace ui {

// Keeps a tree of controls inside one form and carries state changes down it and out to native
// peers. Placing a control links it under its parent, works out its bounds on the form and
// recomputes whether it shows. The setters drop unchanged values, then report through the virtual
// changed(), which in a windowed control updates the peer. Parent and child pointers own nothing,
// so destruction unlinks both directions. Tab order is not stored: it is walked afresh from this
// tree on each request.
ChildControl::~ChildControl() {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    for (ChildControl* child : children_) child->parent_ = nullptr;
}

// May be called again to move a control: leaving the old parent's list first keeps it from being
// listed twice, and it joins the new list last.
void ChildControl::place(ChildControl* parent, const Rect& local) {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    local_ = local;
    setBounds(scaleRect(designBounds(), form().dpi()));
    // On the first placement placed_ is still false here, so a change in showing is not reported
    // as an aspect.
    updateShowing();
    // The placed() hook runs once in a control's life; later moves only report new bounds.
    if (!placed_) {
        placed_ = true;
        placed();
    }
    changed(WidgetAspect::Bounds);
}

// Only the origin moves, the size stays local: left 10 in a page at 5 in a group box at 100 gives
// 115.
Rect ChildControl::designBounds() const {
    Rect r = local_;
    for (const ChildControl* container = parent_; container != nullptr; container = container->parent_) {
        r.left += container->local_.left;
        r.top += container->local_.top;
    }
    return r;
}

// Scales from the 96-DPI place, not from the current bounds, so repeated scale changes add up no
// rounding. Children are not visited.
void ChildControl::placeAgain() {
    if (!placed_) return;
    setBounds(scaleRect(designBounds(), form().dpi()));
    changed(WidgetAspect::Bounds);
}

void ChildControl::setVisible(bool visible) {
    if (visible == ownVisible_) return;
    ownVisible_ = visible;
    updateShowing();
}

void ChildControl::updateShowing() {
    const bool shows = ownVisible_ && (parent_ == nullptr || (parent_->showing() && parent_->childShown(*this)));
    if (shows != Control::visible()) {
        Control::setVisible(shows);
        if (placed_) changed(WidgetAspect::Visible);
    }
    // Runs even when this control's own state stayed the same, since childShown() may now answer
    // differently for a child.
    for (ChildControl* child : children_) child->updateShowing();
}

void ChildControl::setEnabled(bool enabled) {
    if (enabled == Control::enabled()) return;
    Control::setEnabled(enabled);
    if (placed_) changed(WidgetAspect::Enabled);
}

void ChildControl::setFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    if (placed_) changed(WidgetAspect::Font);
}

void ChildControl::setFontBold(bool bold) {
    Font f = font_;
    f.bold = bold;
    setFont(f);
}

void ChildControl::setFontColor(Color color) {
    Font f = font_;
    f.color = color;
    setFont(f);
}

namespace {

bool takesFocusByDefault(WidgetKind kind) {
    switch (kind) {
    case WidgetKind::GroupBox:
    case WidgetKind::UpDown: return false;
    case WidgetKind::Button:
    case WidgetKind::CheckBox:
    case WidgetKind::RadioButton:
    case WidgetKind::Edit:
    case WidgetKind::Memo:
    case WidgetKind::TrackBar:
    case WidgetKind::ComboBox:
    case WidgetKind::HotKey: return true;
    }
    return false;
}

void appendInTabOrder(ChildControl& control, std::vector<ChildControl*>& order) {
    order.push_back(&control);
    for (ChildControl* child : control.children()) appendInTabOrder(*child, order);
}

}  // namespace

WindowedControl::WindowedControl(Form& owner, std::string name, WidgetKind kind)
    : ChildControl(owner, std::move(name)), kind_(kind), tabStop_(takesFocusByDefault(kind)) {}

void WindowedControl::setTabStop(bool tabStop) {
    if (tabStop == tabStop_) return;
    tabStop_ = tabStop;
    changed(WidgetAspect::TabStop);
}

WindowedControl::~WindowedControl() {
    // The destructor body runs before the members go, so peer_ still exists during both calls.
    form().forgetPending(*this);
    form().forgetFocus(*this);
}

bool WindowedControl::focused() const { return form().focused() == this; }

bool WindowedControl::setFocus() { return form().setFocus(this); }

void WindowedControl::setAcceptsFiles(bool accept) {
    if (accept == acceptsFiles_) return;
    acceptsFiles_ = accept;
    changed(WidgetAspect::AcceptFiles);
}

void WindowedControl::filesDropped(const std::vector<std::string>& paths) {
    if (!acceptsFiles_) return;
    form().bringToFront();
    if (onFilesDropped) onFilesDropped(*this, paths);
}

void WindowedControl::placed() { form().realizeOnShow(*this); }

// Repeated calls keep the first peer. Without a widget backend peer_ stays empty and changed()
// skips it.
void WindowedControl::realize() {
    if (peer_) return;
    if (WidgetBackend* widgets = form().platform().backend.widgetBackend()) peer_ = widgets->createPeer(*this);
}

void WindowedControl::changed(WidgetAspect aspect) {
    if (peer_) peer_->update(aspect);
    // A control that is disabled or stops showing gives up the focus to the form, as the
    // platform takes it from a disabled or hidden window.
    if ((aspect == WidgetAspect::Enabled || aspect == WidgetAspect::Visible) && !canFocus() && focused()) {
        form().focusReported(nullptr);
    }
}

bool WindowedControl::storeText(std::string text) {
    if (text == text_) return false;
    text_ = std::move(text);
    changed(WidgetAspect::Text);
    return true;
}

std::vector<ChildControl*> tabOrder(const Form& form) {
    std::vector<ChildControl*> order;
    for (const auto& control : form.controls()) {
        auto* child = dynamic_cast<ChildControl*>(control.get());
        // Only top-level controls start a walk; nested ones are reached through their container,
        // so none appears twice.
        if (child != nullptr && child->parent() == nullptr && child->isPlaced()) appendInTabOrder(*child, order);
    }
    return order;
}

WindowedControl* nextTabStop(const Form& form, const Control* from, bool forward) {
    const std::vector<ChildControl*> order = tabOrder(form);
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    if (count == 0) return nullptr;
    // From the form itself Tab starts at the first control and Shift+Tab at the last.
    std::ptrdiff_t start = forward ? -1 : count;
    // If `from` is not in the order, start keeps its place just outside the list.
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (order[static_cast<std::size_t>(i)] == from) start = i;
    }
    const std::ptrdiff_t step = forward ? 1 : -1;
    for (std::ptrdiff_t n = 1; n <= count; ++n) {
        // The added count keeps the index from going negative: with 3 controls, Shift+Tab from
        // index 0 gives -1, then 2. The last round, n == count, comes back to a listed `from`
        // itself.
        const std::ptrdiff_t i = ((start + step * n) % count + count) % count;
        auto* candidate = dynamic_cast<WindowedControl*>(order[static_cast<std::size_t>(i)]);
        if (candidate != nullptr && candidate->inTabOrder() && candidate->canFocus()) return candidate;
    }
    return nullptr;
}

}  // namespace ui
