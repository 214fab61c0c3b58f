// The form: painting its graphic controls, routing the mouse to them and synthesising the
// events the form library derives from raw button messages (see form.h for the order).
#include "ui/form.h"

#include <algorithm>
#include <exception>

#include "ui/application.h"
#include "ui/child_control.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/widgets.h"

namespace ui {

namespace {

[[nodiscard]] Point local(const Control& control, Point client) {
    return {client.x - control.left(), client.y - control.top()};
}

// Division rounding toward minus infinity, so that a point left of or above the window
// (the mouse is captured during a press) stays outside it.
[[nodiscard]] int floorDiv(int value, int divisor) {
    const int q = value / divisor;
    return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

}  // namespace

Form::Form(Application& app, std::string name, const FormStyle& style)
    : app_(app), name_(std::move(name)), peer_(app.platform().backend.createFormPeer(*this, style)) {
    bounds_ = peer_->bounds();
    refreshClientSize();
}

Form::~Form() {
    Control* hint = app_.hintControl();
    if (hint != nullptr && &hint->form() == this) app_.pointerLeft();
    if (app_.mainForm() == this) app_.setMainForm(nullptr);
}

Platform& Form::platform() const { return app_.platform(); }

void Form::setBounds(const Rect& screenRect) {
    if (screenRect == bounds_) return;
    bounds_ = screenRect;
    ++placements_;
    peer_->setBounds(screenRect);
    refreshClientSize();
}

void Form::setClientSize(int width, int height) {
    peer_->setClientSize(width, height);
    bounds_ = peer_->bounds();
    refreshClientSize();
}

void Form::refreshClientSize() {
    const Rect client = peer_->clientRect();
    clientWidth_ = client.width;
    clientHeight_ = client.height;
}

Point Form::ownPoint(Point client) const {
    if (pixelScale_ == 1) return client;
    return {floorDiv(client.x, pixelScale_), floorDiv(client.y, pixelScale_)};
}

void Form::setPixelScale(int scale) {
    scale = std::max(scale, 1);
    if (scale == pixelScale_) return;
    pixelScale_ = scale;
    // The window's shape follows the scale, its blocks as large as the picture's.
    if (!region_.empty()) peer_->setRegion(region_, pixelScale_);
    peer_->invalidate({0, 0, clientWidth_, clientHeight_});
}

void Form::setCaption(const std::string& caption) {
    caption_ = caption;
    peer_->setCaption(caption);
}

void Form::show() {
    if (visible_) return;
    visible_ = true;
    if (!realized_) {
        realized_ = true;
        for (Control* control : pendingPeers_) control->realize();
        pendingPeers_.clear();
    }
    // OnShow first, as the form library runs it: a form placed there is first seen at its
    // place. It may hide the form again; a handler that fails still lets the form show.
    std::exception_ptr failure;
    if (onShow) {
        try {
            onShow(*this);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (visible_) peer_->setVisible(true);
    if (failure) std::rethrow_exception(failure);
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    peer_->setVisible(false);
    pressed_ = nullptr;
    clickPending_ = false;
    hovered_ = nullptr;
    Control* hint = app_.hintControl();
    if (hint != nullptr && &hint->form() == this) app_.pointerLeft();
}

void Form::bringToFront() { peer_->bringToFront(); }

void Form::setAcceptsFiles(bool accept) {
    if (accept == acceptsFiles_) return;
    acceptsFiles_ = accept;
    peer_->setAcceptsFiles(accept);
}

void Form::setWatchesFileDrags(bool watch) {
    if (watch == watchesFileDrags_) return;
    watchesFileDrags_ = watch;
    peer_->setWatchesFileDrags(watch);
}

void Form::peerFileDragOver(Point client) {
    if (!acceptsFiles_ || !watchesFileDrags_) return;
    if (onFileDragOver) onFileDragOver(*this, ownPoint(client));
}

void Form::peerDpiChanged(int dpi, const Rect& suggested) {
    if (onDpiChanged) onDpiChanged(*this, dpi, suggested);
}

void Form::setDpi(int dpi) {
    dpi = std::max(dpi, 1);
    if (dpi == dpi_) return;
    dpi_ = dpi;
    for (const auto& control : controls_) {
        if (auto* child = dynamic_cast<ChildControl*>(control.get())) child->placeAgain();
    }
    invalidate({0, 0, clientWidth_, clientHeight_});
}

void Form::peerDisplayChanged() {
    if (onDisplayChanged) onDisplayChanged(*this);
}

void Form::peerFilesDropped(const std::vector<std::string>& paths, Point client) {
    if (!acceptsFiles_ || paths.empty()) return;
    bringToFront();
    if (onFilesDropped) onFilesDropped(*this, paths, ownPoint(client));
}

void Form::realizeOnShow(Control& control) {
    if (realized_) {
        control.realize();
    } else {
        pendingPeers_.push_back(&control);
    }
}

void Form::forgetPending(Control& control) { std::erase(pendingPeers_, &control); }

void Form::setRegion(const std::vector<Point>& polygon) {
    region_ = polygon;
    peer_->setRegion(polygon, pixelScale_);
}

void Form::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    invalidate({0, 0, clientWidth_, clientHeight_});
}

Control* Form::controlAt(Point client) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control& control = **it;
        if (control.isGraphic() && control.visible() && control.enabled() && control.bounds().contains(client)) {
            return &control;
        }
    }
    return nullptr;
}

Cursor Form::cursorAt(Point client) const {
    const Control* control = controlAt(client);
    return control != nullptr ? control->cursor() : Cursor::Default;
}

bool Form::nativeControls() const { return platform().backend.widgetBackend() != nullptr; }

bool Form::setFocus(WindowedControl* control) {
    if (control != nullptr && (&control->form() != this || !control->canFocus())) return false;
    moveFocus(control, true);
    return true;
}

void Form::focusReported(WindowedControl* control) {
    if (control != nullptr && &control->form() != this) return;
    moveFocus(control, false);
}

void Form::forgetFocus(const WindowedControl& control) {
    if (focused_ == &control) focused_ = nullptr;
}

void Form::moveFocus(WindowedControl* control, bool native) {
    if (control == focused_) return;
    WindowedControl* left = focused_;
    focused_ = control;
    if (native && control != nullptr && control->peer() != nullptr) control->peer()->update(WidgetAspect::Focus);
    if (left != nullptr && left->onExit) left->onExit(*left);
    // The handler may have moved the focus on; the new control is entered only if it still has it.
    if (control != nullptr && focused_ == control && control->onEnter) control->onEnter(*control);
}

void Form::render(gfx::Bitmap& target) const {
    target.fill(gfx::fromColor(platform().backend.systemColor(color_)));
    for (const auto& control : controls_) {
        if (control->isGraphic() && control->visible()) control->paint(target);
    }
}

void Form::invalidate(const Rect& clientRect) {
    // In the form's own pixels; clipped to the client area: nothing outside it can be painted.
    const int k = pixelScale_;
    const int left = std::max(clientRect.left * k, 0);
    const int top = std::max(clientRect.top * k, 0);
    const int right = std::min(clientRect.right() * k, clientWidth_);
    const int bottom = std::min(clientRect.bottom() * k, clientHeight_);
    if (right <= left || bottom <= top) return;
    peer_->invalidate({left, top, right - left, bottom - top});
}

void Form::peerPaint(gfx::Bitmap& target) {
    if (pixelScale_ == 1) {
        render(target);
        return;
    }
    const int k = pixelScale_;
    gfx::Bitmap own((target.width() + k - 1) / k, (target.height() + k - 1) / k);
    render(own);
    gfx::enlargeInto(own, k, target);
}

void Form::peerMouseMove(Point screenPixels, ShiftState shift) {
    const Point client = ownPoint(screenPixels);
    hovered_ = controlAt(client);
    // The hint follows the control under the pointer, even while another one has the mouse.
    app_.pointerOver(hovered_, peer_->clientToScreen(screenPixels), pixelScale_);
    Control* target = pressed_ != nullptr ? pressed_ : hovered_;
    if (target != nullptr && target->onMouseMove) {
        const Point p = local(*target, client);
        target->onMouseMove(*target, shift, p.x, p.y);
    }
}

void Form::peerMouseDown(MouseButton button, Point screenPixels, ShiftState shift) {
    const Point client = ownPoint(screenPixels);
    app_.pointerPressed();
    Control* target = pressed_ != nullptr ? pressed_ : controlAt(client);
    if (button == MouseButton::Left) {
        pressed_ = target;
        clickPending_ = target != nullptr;
    }
    if (target != nullptr && target->onMouseDown) {
        const Point p = local(*target, client);
        target->onMouseDown(*target, button, shift, p.x, p.y);
    }
}

void Form::peerMouseUp(MouseButton button, Point screenPixels, ShiftState shift) {
    const Point client = ownPoint(screenPixels);
    Control* target = pressed_ != nullptr ? pressed_ : controlAt(client);
    if (button == MouseButton::Left) {
        const bool click = clickPending_ && pressed_ != nullptr && pressed_->bounds().contains(client);
        pressed_ = nullptr;
        clickPending_ = false;
        if (click && target->onClick) {
            // A click that fails still ends the press: the control's OnMouseUp runs before
            // the error is shown, so no control is left believing the button is held.
            std::exception_ptr failure;
            try {
                target->onClick(*target);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                mouseUp(target, button, client, shift);
                std::rethrow_exception(failure);
            }
        }
    }
    mouseUp(target, button, client, shift);
    if (button == MouseButton::Right && popupMenu != nullptr) popupMenu->popup(peer_->clientToScreen(screenPixels));
}

void Form::mouseUp(Control* target, MouseButton button, Point client, ShiftState shift) {
    if (target != nullptr && target->onMouseUp) {
        const Point p = local(*target, client);
        target->onMouseUp(*target, button, shift, p.x, p.y);
    }
}

void Form::peerDoubleClick(Point screenPixels, ShiftState shift) {
    const Point client = ownPoint(screenPixels);
    app_.pointerPressed();
    Control* target = pressed_ != nullptr ? pressed_ : controlAt(client);
    if (target == nullptr) {
        if (onDblClick) onDblClick(*this);
        return;
    }
    // The second press of a double click: the control has the mouse again, but its release
    // is no click.
    pressed_ = target;
    clickPending_ = false;
    if (target->onDblClick) target->onDblClick(*target);
    if (target->onMouseDown) {
        const Point p = local(*target, client);
        target->onMouseDown(*target, MouseButton::Left, shift, p.x, p.y);
    }
}

void Form::peerMouseLeave() {
    hovered_ = nullptr;
    app_.pointerLeft();
}

void Form::peerMovedBySystem(const Rect& real) {
    if (real == bounds_) return;
    const Rect asked = bounds_;
    bounds_ = real;
    refreshClientSize();
    if (onMovedBySystem) onMovedBySystem(*this, asked);
}

bool Form::peerCloseQuery() { return onCloseQuery ? onCloseQuery(*this) : true; }

void Form::peerClose() {
    if (!peerCloseQuery()) return;
    if (app_.mainForm() == this) {
        app_.terminate(0);
    } else {
        hide();
    }
}

bool Form::peerKeyDown(int virtualKey, ShiftState shift) {
    // The form's shortcuts act whatever control has the focus.
    if (onKeyDown && onKeyDown(*this, virtualKey, shift)) return true;
    if (virtualKey == kVkTab && !shift.ctrl && !shift.alt) {
        WindowedControl* next = nextTabStop(*this, focused_, !shift.shift);
        if (next == nullptr) return false;
        setFocus(next);
        return true;
    }
    WindowedControl* control = focused_;
    if (control == nullptr) return false;
    if (auto* radio = dynamic_cast<RadioButton*>(control);
        radio != nullptr && isArrowKey(virtualKey) && !shift.ctrl && !shift.alt) {
        // An arrow moves the focus within the group and checks the radio button it reaches,
        // which fires its click as the user's click would.
        RadioButton* next = radio->nextInGroup(virtualKey == kVkRight || virtualKey == kVkDown);
        if (next != nullptr && next != radio) {
            setFocus(next);
            next->setChecked(true);
        }
        return true;
    }
    int key = virtualKey;
    if (control->onKeyDown) control->onKeyDown(*control, key, shift);
    if (key == 0) return true;
    // The handler may have moved the focus or removed the control's chance to act.
    if (focused_ != control || nativeControls()) return false;
    return control->defaultKey(key, shift);
}

bool Form::peerKeyPress(char32_t& key) {
    WindowedControl* control = focused_;
    if (control == nullptr) return false;
    if (control->onKeyPress) control->onKeyPress(*control, key);
    if (key == 0) return true;
    if (focused_ != control || nativeControls()) return false;
    return control->defaultChar(key);
}

}  // namespace ui
