// Containment, visibility through containers, fonts, and the peer of a windowed control.
#include "ui/child_control.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

ChildControl::~ChildControl() {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    for (ChildControl* child : children_) child->parent_ = nullptr;
}

void ChildControl::place(ChildControl* parent, const Rect& local) {
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    local_ = local;
    Point origin{0, 0};
    if (parent_ != nullptr) origin = {parent_->bounds().left, parent_->bounds().top};
    setBounds({origin.x + local.left, origin.y + local.top, local.width, local.height});
    updateShowing();
    if (!placed_) {
        placed_ = true;
        placed();
    }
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

WindowedControl::WindowedControl(Form& owner, std::string name, WidgetKind kind)
    : ChildControl(owner, std::move(name)), kind_(kind) {}

WindowedControl::~WindowedControl() { form().forgetPending(*this); }

void WindowedControl::placed() { form().realizeOnShow(*this); }

void WindowedControl::realize() {
    if (peer_) return;
    if (WidgetBackend* widgets = form().platform().backend.widgetBackend()) peer_ = widgets->createPeer(*this);
}

void WindowedControl::changed(WidgetAspect aspect) {
    if (peer_) peer_->update(aspect);
}

bool WindowedControl::storeText(std::string text) {
    if (text == text_) return false;
    text_ = std::move(text);
    changed(WidgetAspect::Text);
    return true;
}

}  // namespace ui
