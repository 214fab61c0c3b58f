// A form's native window. Borderless forms (the panel) are WS_POPUP windows; the others get
// a caption and a single fixed border. The picture comes from the portable form, rendered
// into a gfx::Bitmap and blitted as it is; mouse, close and key messages go back to the form
// as FormEvents.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <optional>

#include "gfx/bitmap.h"
#include "ui/backend.h"
#include "ui/win32/window.h"

namespace ui::win32 {

class Win32Backend;

class Win32FormPeer final : public FormPeer, public Window {
public:
    Win32FormPeer(Win32Backend& backend, FormEvents& events, const FormStyle& style);
    ~Win32FormPeer() override;

    void setBounds(const Rect& screenRect) override;
    void setClientSize(int width, int height) override;
    [[nodiscard]] Rect bounds() override;
    [[nodiscard]] Rect clientRect() override;
    [[nodiscard]] Point clientToScreen(Point client) override;
    void setVisible(bool visible) override;
    void setCaption(const std::string& caption) override;
    void setRegion(const std::vector<Point>& polygon, int scale) override;
    [[nodiscard]] bool layeredAvailable() override;
    void addLayeredStyle() override;
    void setAlpha(std::uint8_t alpha) override;
    void invalidate(const Rect& clientRect) override;
    void bringToFront() override;
    void setAcceptsFiles(bool accept) override;
    void setWatchesFileDrags(bool watch) override;

    // What the window's drop target reports: files dragged over it, or dropped, at a point
    // of the screen.
    void fileDragOver(POINT screen);
    void filesDroppedAt(const std::vector<std::string>& names, POINT screen);

    // The backend's leave watch: whether the pointer at `screen` still counts as over the
    // window, and the news that it has left.
    [[nodiscard]] bool pointerOver(POINT screen) const;
    void pointerLeft();

private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void reportException(const std::exception& e) noexcept override;
    void paint();
    [[nodiscard]] bool shown() const;
    [[nodiscard]] Rect frame() const;  // the frame around the client area (see .cpp)
    void trackLeave();
    LRESULT mouseDown(MouseButton button, LPARAM lParam, WPARAM wParam);
    LRESULT mouseUp(MouseButton button, LPARAM lParam, WPARAM wParam);
    void dropped(HDROP drop);
    [[nodiscard]] Point screenToClient(POINT screen) const;

    Win32Backend& backend_;
    FormEvents& events_;
    DWORD style_;
    DWORD exStyle_;
    bool watchingLeave_ = false;  // since the last mouse move, until the pointer leaves
    // Where the leave watch last found the pointer over the window, and the window's place
    // then: while neither has changed, the answer stands without asking the system again.
    struct OverAt {
        POINT point;
        RECT window;
    };
    mutable std::optional<OverAt> overAt_;
    gfx::Bitmap frame_;                           // reused between paints while the client size stays
    std::optional<std::uint8_t> alpha_;           // the layered alpha last set
    class FileDragTarget* dragTarget_ = nullptr;  // registered while file drags are watched
    std::optional<Rect> pendingBounds_;           // the place of the hidden window, given as it shows
    // While the program's own SetWindowPos runs: a change of place then is the program's.
    bool placing_ = false;
    // SetWindowPos with placing_ set.
    void place(HWND after, const Rect& r, UINT flags);
};

}  // namespace ui::win32
