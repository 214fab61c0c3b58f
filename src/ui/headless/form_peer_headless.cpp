// The headless form window: its recorded state and the input a test sends through it.
#include "ui/headless/form_peer_headless.h"

#include <algorithm>
#include <utility>

#include "ui/application.h"
#include "ui/headless/backend_headless.h"
#include "ui/utf16.h"

namespace ui::headless {

// Keeps a form's window as plain values and turns simulated input into FormEvents calls. Setters
// update the recorded state and, where stacking matters, tell the backend, while input goes
// through deliver() to the backend's dispatch. The frame constants convert between the outer
// bounds and client coordinates. With a window manager set, setBounds() stores a differing answer,
// which reaches the form once settleWindowManager() is called.
HeadlessFormPeer::HeadlessFormPeer(HeadlessBackend& backend, FormEvents& events, const FormStyle& style, int handle)
    : backend_(backend), events_(events), style_(style), handle_(handle) {}

HeadlessFormPeer::~HeadlessFormPeer() { backend_.peerDestroyed(*this); }

void HeadlessFormPeer::setBounds(const Rect& screenRect) {
    bounds_ = screenRect;
    boundsHistory_.push_back(screenRect);
    if (!manager_) return;
    const Rect real = manager_(screenRect);
    if (real == screenRect) {
        // An answer equal to the request drops one still pending from an earlier call, which would
        // otherwise move the window back to an outdated place.
        managerAnswer_.reset();
    } else {
        managerAnswer_ = real;
    }
}

void HeadlessFormPeer::settleWindowManager() {
    while (managerAnswer_) {
        const Rect real = *managerAnswer_;
        // Cleared before delivery because the form may call setBounds() from its handler and so
        // store a new answer, which a later reset would lose. The loop picks that one up, and ends
        // when a pass leaves nothing pending.
        managerAnswer_.reset();
        bounds_ = real;
        deliver([&] { events_.peerMovedBySystem(real); });
    }
}

// Bypasses setBounds(), so the move is neither put to the window manager nor added to
// boundsHistory_.
void HeadlessFormPeer::moveBySystem(const Rect& real) {
    bounds_ = real;
    deliver([&] { events_.peerMovedBySystem(real); });
}

void HeadlessFormPeer::setClientSize(int width, int height) {
    // A framed client area of 100 by 50 gives an outer size of 106 by 75: 3 on each side, 22 on
    // top and 3 below.
    const int frameWidth = style_.borderless ? 0 : 2 * kFrameSide;
    const int frameHeight = style_.borderless ? 0 : kFrameTop + kFrameSide;
    setBounds({bounds_.left, bounds_.top, width + frameWidth, height + frameHeight});
}

Rect HeadlessFormPeer::clientRect() {
    if (style_.borderless) return {0, 0, bounds_.width, bounds_.height};
    return {0, 0, std::max(bounds_.width - 2 * kFrameSide, 0), std::max(bounds_.height - kFrameTop - kFrameSide, 0)};
}

Point HeadlessFormPeer::clientToScreen(Point client) {
    if (style_.borderless) return {bounds_.left + client.x, bounds_.top + client.y};
    return {bounds_.left + kFrameSide + client.x, bounds_.top + kFrameTop + client.y};
}

void HeadlessFormPeer::setVisible(bool visible) {
    // Only the change from hidden to visible raises the window and records its place; showing a
    // visible window again does neither.
    if (visible && !visible_) {
        backend_.peerToFront(*this);
        shownAt_.push_back(bounds_);
    }
    visible_ = visible;
}

void HeadlessFormPeer::setRegion(const std::vector<Point>& polygon, int scale) {
    region_ = polygon;
    regionScale_ = scale;
    ++regionChanges_;
}

bool HeadlessFormPeer::regionContains(Point window) const {
    if (region_.empty()) return true;
    // Rounds towards minus infinity, since plain division would put pixels left of or above the
    // origin into block 0: with a scale of 2, pixel -1 belongs to block -1. The scale must be
    // positive.
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // The centre of the own pixel, in halves of a pixel so that it stays whole.
    const long long cx = 2LL * floorDiv(window.x, regionScale_) + 1;
    const long long cy = 2LL * floorDiv(window.y, regionScale_) + 1;
    int winding = 0;
    for (std::size_t i = 0; i < region_.size(); ++i) {
        const Point a = region_[i];
        const Point b = region_[(i + 1) % region_.size()];
        // Doubled vertices are even and the centre is odd, so the centre is never level with a
        // vertex.
        const long long ax = 2LL * a.x, ay = 2LL * a.y, bx = 2LL * b.x, by = 2LL * b.y;
        // Which side of the edge a->b the centre lies on (the sign of the cross product).
        const long long side = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        // Only crossings on one side of the centre count, with opposite signs for opposite
        // directions. For the square (0,0), (4,0), (4,4), (0,4) and own pixel (1,1), the centre is
        // (3,3) in halves; the edge from (4,0) to (4,4) has side 40 and adds one, the edge back up
        // at x = 0 has side 24 and adds nothing, so the pixel is inside.
        if (ay <= cy && by > cy && side > 0) ++winding;
        if (ay > cy && by <= cy && side < 0) --winding;
    }
    return winding != 0;
}

bool HeadlessFormPeer::layeredAvailable() { return backend_.layeredAvailable; }

void HeadlessFormPeer::setAlpha(std::uint8_t alpha) {
    // The system refuses the call on a window without the layered style, and where it does
    // not offer layered windows at all.
    if (backend_.failSetAlpha || !backend_.layeredAvailable || !layered_) {
        throw Error("Невозможно установить прозрачность окна");
    }
    alphaHistory_.push_back(alpha);
}

void HeadlessFormPeer::bringToFront() {
    ++bringToFrontCount_;
    backend_.peerToFront(*this);
}

gfx::Bitmap HeadlessFormPeer::paint() {
    const Rect client = clientRect();
    gfx::Bitmap picture(client.width, client.height);
    // Called directly and not through deliver(), so an exception from painting reaches the caller
    // of paint().
    events_.peerPaint(picture);
    return picture;
}

// The callers' lambdas capture locals by reference and some write a result into them, so dispatch
// has to run them before it returns.
template <typename F>
void HeadlessFormPeer::deliver(F&& f) {
    backend_.dispatch(std::forward<F>(f));
}

void HeadlessFormPeer::mouseMove(Point client, ShiftState shift) {
    deliver([&] { events_.peerMouseMove(client, shift); });
}

void HeadlessFormPeer::mouseDown(MouseButton button, Point client, ShiftState shift) {
    deliver([&] { events_.peerMouseDown(button, client, shift); });
}

void HeadlessFormPeer::mouseUp(MouseButton button, Point client, ShiftState shift) {
    deliver([&] { events_.peerMouseUp(button, client, shift); });
}

void HeadlessFormPeer::click(Point client, MouseButton button) {
    mouseMove(client);
    mouseDown(button, client);
    mouseUp(button, client);
}

void HeadlessFormPeer::doubleClick(Point client) {
    mouseMove(client);
    mouseDown(MouseButton::Left, client);
    mouseUp(MouseButton::Left, client);
    deliver([&] { events_.peerDoubleClick(client, {}); });
    mouseUp(MouseButton::Left, client);
}

void HeadlessFormPeer::mouseLeave() {
    deliver([&] { events_.peerMouseLeave(); });
}

void HeadlessFormPeer::dpiChanged(int dpi, std::optional<Rect> suggested) {
    const Rect proposed = suggested.value_or(bounds_);
    deliver([&] { events_.peerDpiChanged(dpi, proposed); });
}

void HeadlessFormPeer::displayChanged() {
    deliver([&] { events_.peerDisplayChanged(); });
}

bool HeadlessFormPeer::closeQuery() {
    // Stays false when the handler throws before answering, so a failed query counts as a refusal
    // to close.
    bool result = false;
    deliver([&] { result = events_.peerCloseQuery(); });
    return result;
}

void HeadlessFormPeer::userCloses() {
    deliver([&] { events_.peerClose(); });
}

bool HeadlessFormPeer::keyDown(int virtualKey, ShiftState shift) {
    bool result = false;
    deliver([&] { result = events_.peerKeyDown(virtualKey, shift); });
    return result;
}

}  // namespace ui::headless

namespace ui::headless {

bool HeadlessFormPeer::keyPress(char32_t key) {
    bool result = false;
    deliver([&] { result = events_.peerKeyPress(key); });
    return result;
}

void HeadlessFormPeer::type(const std::string& utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            // Joins a surrogate pair into one character, so that it arrives as a single key press:
            // D83D DE00 gives 10000 + F400 + 200 = 1F600, all in hex.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            ++i;
        }
        keyPress(c);
    }
}

}  // namespace ui::headless
