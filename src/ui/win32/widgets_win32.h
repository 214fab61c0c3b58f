// Native peers of the toolkit's windowed controls: real BUTTON (push button, check box, radio
// button, group box), EDIT, msctls_trackbar32 and msctls_updown32 windows, children of their
// form's window. The peers only mirror the portable control's state; what the user does comes
// back through the form window's WM_COMMAND, WM_NOTIFY and WM_HSCROLL (caught by a subclass of
// the form window) and is handed to the control's own setters. Key presses on a focused child
// go to the form first, so the form's shortcuts act whatever control has the focus. Tab and
// Shift+Tab move the focus along the toolkit's tab order, and the arrow keys within a group
// of radio buttons.
//
// The form window loses WS_CLIPCHILDREN when it gets its first child: the form paints its
// picture (labels, painted panels) under the group boxes, which draw only their frame and
// caption, and the other children paint over it.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>

#include "ui/widget_backend.h"
#include "ui/win32/font_cache.h"

namespace ui::win32 {

class Win32Widgets final : public WidgetBackend {
public:
    using Reporter = std::function<void(const std::exception&)>;
    // `report` shows an exception a control's handler raised (the application's display).
    explicit Win32Widgets(Reporter report);
    std::unique_ptr<WidgetPeer> createPeer(WindowedControl& control) override;
    [[nodiscard]] FontCache& fonts() { return fonts_; }
    // Tab and Shift+Tab, before the message is translated and dispatched: moves the focus
    // to the next or previous control in the form's tab order (see child_control.h) and
    // consumes the key; true when it did. Any other message, and a Tab not aimed at a form
    // with controls, is left alone.
    [[nodiscard]] bool tabKey(const MSG& msg);
    void report(const std::exception& e) noexcept;

private:
    FontCache fonts_;
    Reporter report_;
};

}  // namespace ui::win32
