// The narrow interface between the portable toolkit and a windowing backend: what the forms
// really need of windows, timers, menus and the hint window. The Win32 backend implements it
// with real windows; the headless backend with recorded state and a virtual clock.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/system_colors.h"

namespace gfx {
class Bitmap;
}

namespace ui {

class CommonDialogs;
class MenuItem;
class TextRenderer;
class Timer;
class WidgetBackend;

// How a form's window looks to the system.
struct FormStyle {
    bool borderless = true;    // WS_POPUP, no frame (the panel); else a fixed single border
    bool topmost = false;      // WS_EX_TOPMOST
    bool toolWindow = false;   // WS_EX_TOOLWINDOW: no taskbar button
    bool borderIcons = false;  // system menu / close box in the caption
    // The form lays itself out at the display's scale (its DPI events and the screen's DPI).
    // Any other form's window is left to the system, which enlarges it as a whole.
    bool scalesItself = false;
};

// Called by the backend on what happens to a form's window. Coordinates are client pixels.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    // Render the client area into `target` (already sized to the client area).
    virtual void peerPaint(gfx::Bitmap& target) = 0;
    virtual void peerMouseMove(Point client, ShiftState shift) = 0;
    virtual void peerMouseDown(MouseButton button, Point client, ShiftState shift) = 0;
    virtual void peerMouseUp(MouseButton button, Point client, ShiftState shift) = 0;
    virtual void peerDoubleClick(Point client, ShiftState shift) = 0;
    virtual void peerMouseLeave() = 0;
    // The user asked to close the window (close box, Alt+F4); true lets it close.
    virtual bool peerCloseQuery() = 0;
    // The user closed the window: if the form lets it, the main form ends the program and
    // any other form hides, as the form library does.
    virtual void peerClose() = 0;
    // A key press while the form is active; true when the form consumed it.
    virtual bool peerKeyDown(int virtualKey, ShiftState shift) = 0;
    // A typed character (a UTF-16 unit, as the platform's character message carries it);
    // true when it was swallowed. The form may replace `key` with another character.
    virtual bool peerKeyPress(char32_t& key) = 0;
    // The system (a window manager) put the window somewhere else than the program did:
    // `real` is where it stands now, on the screen.
    virtual void peerMovedBySystem(const Rect& real) { (void)real; }
    // Files dropped from the file manager onto the window, while it accepts them: every name,
    // full paths in the platform's order, and the client point of the drop.
    virtual void peerFilesDropped(const std::vector<std::string>& paths, Point client) = 0;
    // Files being dragged over the window, at a client point, while it watches such drags.
    virtual void peerFileDragOver(Point client) = 0;
    // The window's monitor changed its scale, or the window moved to a monitor of another
    // scale: the new dots per inch, and the window rectangle the system suggests for it.
    virtual void peerDpiChanged(int dpi, const Rect& suggested) = 0;
    // The screen changed: its resolution, the set of monitors or the work area.
    virtual void peerDisplayChanged() = 0;
};

// One form's native window.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    // The window's rectangle on the screen.
    virtual void setBounds(const Rect& screenRect) = 0;
    virtual void setClientSize(int width, int height) = 0;
    [[nodiscard]] virtual Rect bounds() = 0;
    // The client area at (0, 0), as GetClientRect gives it. A borderless window's client area
    // is the whole window, which is what a peer without a frame need not override.
    [[nodiscard]] virtual Rect clientRect() {
        const Rect b = bounds();
        return {0, 0, b.width, b.height};
    }
    // A client point on the screen, as ClientToScreen gives it.
    [[nodiscard]] virtual Point clientToScreen(Point client) {
        const Rect b = bounds();
        return {b.left + client.x, b.top + client.y};
    }
    virtual void setVisible(bool visible) = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // A polygon region with WINDING fill, in the form's own pixels, as the system cuts it at a
    // scale of 1; at a larger scale every pixel of that region becomes a scale x scale block of
    // the window, so that its edges step as the enlarged picture does. Empty removes the region.
    virtual void setRegion(const std::vector<Point>& polygon, int scale) = 0;
    // Whether the system offers SetLayeredWindowAttributes, looked up anew on each call.
    [[nodiscard]] virtual bool layeredAvailable() = 0;
    virtual void addLayeredStyle() = 0;  // WS_EX_LAYERED
    // SetLayeredWindowAttributes with LWA_ALPHA; throws ui::Error when the call fails.
    virtual void setAlpha(std::uint8_t alpha) = 0;
    // Part of the client area must be painted again (through FormEvents::peerPaint).
    virtual void invalidate(const Rect& clientRect) = 0;
    virtual void bringToFront() = 0;
    // Whether the window takes files dropped on it (WS_EX_ACCEPTFILES).
    virtual void setAcceptsFiles(bool accept) = 0;
    // Whether files dragged over the window are reported as they move (the platform's drop
    // target, which then also takes the drops).
    virtual void setWatchesFileDrags(bool watch) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    [[nodiscard]] virtual std::unique_ptr<FormPeer> createFormPeer(FormEvents& events, const FormStyle& style) = 0;

    // Repeating timers; the backend calls Timer::fire() each time one is due.
    virtual void startTimer(Timer& timer, unsigned intervalMs) = 0;
    virtual void stopTimer(Timer& timer) = 0;

    // Shows a popup menu at a screen point and returns the item chosen, or nothing.
    [[nodiscard]] virtual MenuItem* trackPopupMenu(MenuItem& root, Point screen) = 0;

    // The application's hint window.
    virtual void showHint(const std::string& text, Point screen, Color background) = 0;
    virtual void hideHint() = 0;

    virtual void setApplicationTitle(const std::string& title) = 0;
    // The application's own window is hidden so the program has no taskbar button.
    virtual void hideApplicationWindow() = 0;

    // Native peers of the windowed controls (buttons, edits, ...). Without one, windowed
    // controls are plain state, as on the headless backend.
    [[nodiscard]] virtual WidgetBackend* widgetBackend() { return nullptr; }
    // Draws label texts into a form's picture. Without one, labels paint no text.
    [[nodiscard]] virtual TextRenderer* textRenderer() { return nullptr; }
    // The open-file and colour dialogs. Without them every such dialog counts as cancelled.
    [[nodiscard]] virtual CommonDialogs* commonDialogs() { return nullptr; }

    // The RGB value (0x00BBGGRR) of a colour; system colours are looked up in the system's
    // scheme, which a backend without one takes from the classic Windows scheme.
    [[nodiscard]] virtual Color systemColor(Color color) { return classicSystemColor(color); }

    // Where an exception raised by an event handler or a timer goes: the application's
    // standard display. The loop shows it and goes on, so no exception ends the program.
    virtual void setExceptionHandler(std::function<void(const std::exception&)> handler) { (void)handler; }

    // Runs until quit(); returns the exit code given to quit().
    virtual int runMessageLoop() = 0;
    virtual void quit(int exitCode) = 0;
};

}  // namespace ui
