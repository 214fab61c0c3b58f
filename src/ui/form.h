// A form: a top-level window owning its controls. It renders its graphic controls into one
// bitmap, tracks the pointer over them, synthesises clicks and double clicks, opens its popup
// menu on a right click and feeds the application's hint tracking.
//
// Mouse routing, as the form library does it: a left press gives the control under the
// pointer the mouse until the release (moves and the release go to it, in its own
// coordinates, wherever the pointer is). The release fires that control's OnClick when the
// pointer is still inside it, and then its OnMouseUp. A double click (reported by the backend
// in place of the second press) fires OnDblClick and then OnMouseDown; the release after it
// makes no second click. A right release fires OnMouseUp and then opens the form's popup menu
// at the pointer, whatever control lies under it. An OnClick that raises still lets OnMouseUp
// run before the error goes on to the application's display.
//
// Keys, as the form library routes them: a key pressed while the form is active goes first
// to the form's own OnKeyDown (its menu's shortcuts); then Tab and Shift+Tab move the focus
// along the tab order, and the arrow keys within a group of radio buttons; then the focused
// control's OnKeyDown, and last what the control itself does with the key. A typed
// character goes to the focused control's OnKeyPress and then to the control.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "ui/backend.h"
#include "ui/control.h"
#include "ui/platform.h"

namespace ui {

class Application;
class PopupMenu;
class WindowedControl;

class Form : public FormEvents {
public:
    Form(Application& app, std::string name, const FormStyle& style);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] Application& application() const { return app_; }
    [[nodiscard]] Platform& platform() const;

    // Creates a control owned by the form; later controls lie above earlier ones.
    template <typename T, typename... Args>
    T& create(std::string name, Args&&... args) {
        auto control = std::make_unique<T>(*this, std::move(name), std::forward<Args>(args)...);
        T& result = *control;
        controls_.push_back(std::move(control));
        return result;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // The window on the screen.
    [[nodiscard]] int left() const { return bounds_.left; }
    [[nodiscard]] int top() const { return bounds_.top; }
    [[nodiscard]] int width() const { return bounds_.width; }
    [[nodiscard]] int height() const { return bounds_.height; }
    [[nodiscard]] const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& screenRect);
    void setLeft(int left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
    void setTop(int top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
    void setWidth(int width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
    void setHeight(int height) { setBounds({bounds_.left, bounds_.top, bounds_.width, height}); }
    // How many times the program has placed the window (changes of bounds it asked for).
    [[nodiscard]] std::uint64_t placements() const { return placements_; }
    void setClientSize(int width, int height);
    [[nodiscard]] int clientWidth() const { return clientWidth_; }
    [[nodiscard]] int clientHeight() const { return clientHeight_; }

    void setCaption(const std::string& caption);
    [[nodiscard]] const std::string& caption() const { return caption_; }
    [[nodiscard]] bool visible() const { return visible_; }
    // Showing a hidden form runs onShow and then makes the window visible.
    void show();
    void hide();
    void bringToFront();

    // The window's shape: a polygon in the form's own pixels (WINDING fill), each of its
    // pixels a pixelScale() x pixelScale() block of the window; empty: the whole window.
    void setRegion(const std::vector<Point>& polygon);
    [[nodiscard]] const std::vector<Point>& region() const { return region_; }
    [[nodiscard]] FormPeer& peer() { return *peer_; }

    // The screen pixels that each of the form's own pixels becomes, across and down (1 at
    // 96 DPI). The graphic controls keep their places and sizes in the form's own pixels; the
    // picture is enlarged block by block, never smoothed, and the pointer's client points are
    // brought back to the form's own pixels. The window's place, size and region stay in
    // screen pixels.
    [[nodiscard]] int pixelScale() const { return pixelScale_; }
    void setPixelScale(int scale);

    // The scale the form's controls are placed at (see ChildControl::place): 96 places them
    // as their layouts give them. A change places every placed control again.
    [[nodiscard]] int dpi() const { return dpi_; }
    void setDpi(int dpi);

    // Background colour painted under the graphic controls.
    void setColor(Color color);

    PopupMenu* popupMenu = nullptr;
    std::function<void(Form&)> onShow;
    std::function<void(Form&)> onDblClick;  // a double click on the form itself

    // Files dropped onto the window from the file manager: while the form accepts them, each
    // drop brings it to the foreground and then raises OnFilesDropped once with every dropped
    // name (full paths, the platform's order) and the client point of the drop. A form accepts
    // none at first.
    [[nodiscard]] bool acceptsFiles() const { return acceptsFiles_; }
    void setAcceptsFiles(bool accept);
    std::function<void(Form& sender, const std::vector<std::string>& paths, Point client)> onFilesDropped;
    // Files dragged over the window before they are dropped, while the form watches such
    // drags and accepts files: OnFileDragOver with the client point, as the drag moves. The
    // pointer's own moves do not reach the window during a drag.
    [[nodiscard]] bool watchesFileDrags() const { return watchesFileDrags_; }
    void setWatchesFileDrags(bool watch);
    std::function<void(Form& sender, Point client)> onFileDragOver;
    // The window's monitor changed its scale (the new dots per inch); the form lays itself
    // out again for it. `suggested` is the window rectangle the system proposes for the new
    // scale, on the monitor the window is now on.
    std::function<void(Form& sender, int dpi, const Rect& suggested)> onDpiChanged;
    // The screen's resolution, its monitors or its work area changed; the form places
    // itself again.
    std::function<void(Form& sender)> onDisplayChanged;

    // The topmost visible, enabled control under a client point, or nothing.
    [[nodiscard]] Control* controlAt(Point client) const;
    // The pointer's shape at a client point: the cursor of the graphic control under it.
    [[nodiscard]] Cursor cursorAt(Point client) const;
    // The same for a client point in screen pixels, as the window reports the pointer.
    [[nodiscard]] Cursor cursorAtScreenPixels(Point client) const { return cursorAt(ownPoint(client)); }

    // The windowed control with the keyboard focus, or nothing when the form itself has it.
    [[nodiscard]] WindowedControl* focused() const { return focused_; }
    // Moves the focus to `control` (nothing: to the form itself); the control left gets its
    // OnExit, then the new one its OnEnter. A control that cannot take the focus now (not
    // placed, not on the screen, disabled) does not get it: false, and nothing changes.
    bool setFocus(WindowedControl* control);
    // The focus moved on the screen (a click into a control, the platform taking it from a
    // window): the same events as setFocus, without moving the native focus again.
    void focusReported(WindowedControl* control);
    void forgetFocus(const WindowedControl& control);

    // A windowed control asks for its native peer. Peers are made when the form first shows,
    // in the order they were asked for, so a form that stays hidden (the settings dialog until
    // it is opened) costs no native windows at start-up; once the form has shown, at once.
    void realizeOnShow(Control& control);
    void forgetPending(Control& control);
    // Paints the whole client area.
    void render(gfx::Bitmap& target) const;
    void invalidate(const Rect& clientRect);

    // FormEvents
    void peerPaint(gfx::Bitmap& target) override;
    void peerMouseMove(Point client, ShiftState shift) override;
    void peerMouseDown(MouseButton button, Point client, ShiftState shift) override;
    void peerMouseUp(MouseButton button, Point client, ShiftState shift) override;
    void peerDoubleClick(Point client, ShiftState shift) override;
    void peerMouseLeave() override;
    bool peerCloseQuery() override;
    void peerClose() override;
    bool peerKeyDown(int virtualKey, ShiftState shift) override;
    bool peerKeyPress(char32_t& key) override;
    void peerMovedBySystem(const Rect& real) override;

    // The system moved the window away from where the program put it; bounds() is the real
    // place now, and the handler is given the place the program asked for.
    std::function<void(Form&, const Rect& asked)> onMovedBySystem;
    void peerFilesDropped(const std::vector<std::string>& paths, Point client) override;
    void peerFileDragOver(Point client) override;
    void peerDpiChanged(int dpi, const Rect& suggested) override;
    void peerDisplayChanged() override;

    std::function<bool(Form&)> onCloseQuery;                // true lets the form close
    std::function<bool(Form&, int, ShiftState)> onKeyDown;  // true when consumed

private:
    Application& app_;
    std::string name_;
    std::unique_ptr<FormPeer> peer_;
    bool realized_ = false;
    std::vector<Control*> pendingPeers_;  // declared before controls_: it outlives them
    WindowedControl* focused_ = nullptr;  // likewise
    std::vector<std::unique_ptr<Control>> controls_;
    Rect bounds_;
    std::uint64_t placements_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    std::string caption_;
    bool visible_ = false;
    bool acceptsFiles_ = false;
    bool watchesFileDrags_ = false;
    std::vector<Point> region_;
    Color color_ = kClBtnFace;
    int pixelScale_ = 1;
    int dpi_ = 96;
    [[nodiscard]] Point ownPoint(Point client) const;
    void refreshClientSize();
    void mouseUp(Control* target, MouseButton button, Point client, ShiftState shift);
    void moveFocus(WindowedControl* control, bool native);
    [[nodiscard]] bool nativeControls() const;

    Control* pressed_ = nullptr;  // the control a left press went to; it has the mouse until release
    bool clickPending_ = false;   // a release on pressed_ makes a click (not after a double click)
    Control* hovered_ = nullptr;
};

}  // namespace ui
