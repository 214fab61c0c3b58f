// The toolkit's windowed controls on Win32 (see widgets_win32.h): a native peer for each
// control (native_peer.h), and Tab along the toolkit's tab order.
#include "ui/win32/widgets_win32.h"

#include <exception>
#include <functional>
#include <memory>

#include "ui/form.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/input_state.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/native_peer.h"

namespace ui::win32 {

namespace {

HWND formWindow(Form& form) {
    auto* peer = dynamic_cast<Win32FormPeer*>(&form.peer());
    return peer != nullptr ? peer->hwnd() : nullptr;
}

}  // namespace

Win32Widgets::Win32Widgets(Reporter report) : report_(std::move(report)) {}

std::unique_ptr<WidgetPeer> Win32Widgets::createPeer(WindowedControl& control) {
    HWND parent = formWindow(control.form());
    if (parent == nullptr) return nullptr;
    comctl32::ensureClasses();  // the common controls come with the first native control
    // The form's picture shows under the group boxes (see the header).
    const LONG_PTR style = GetWindowLongPtrW(parent, GWL_STYLE);
    if ((style & WS_CLIPCHILDREN) != 0)
        SetWindowLongPtrW(parent, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    comctl32::setWindowSubclass(parent, formProc, kFormSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetPropW(parent, kFormProperty, &control.form());
    return std::make_unique<NativePeer>(*this, control, parent);
}

bool Win32Widgets::tabKey(const MSG& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.wParam != VK_TAB) return false;
    const ShiftState shift = keyShift();
    if (shift.ctrl || shift.alt) return false;
    // A key aimed at one of a form's controls, or at the form itself while none of them has
    // the focus (the system then sends it to the active window).
    Form* form = nullptr;
    WindowedControl* from = nullptr;
    if (NativePeer* peer = peerOf(msg.hwnd)) {
        form = &peer->control().form();
        from = &peer->control();
    } else {
        for (HWND child = GetWindow(msg.hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (NativePeer* childPeer = peerOf(child)) {
                form = &childPeer->control().form();
                break;
            }
        }
    }
    if (form == nullptr) return false;
    try {
        // Tab goes on from the control the key was aimed at; the form's route does the rest
        // (its shortcuts first, then the move along the tab order).
        if (from != nullptr && form->focused() != from) form->focusReported(from);
        return form->peerKeyDown(VK_TAB, shift);
    } catch (const std::exception& e) {
        report(e);
    }
    return true;
}

void Win32Widgets::report(const std::exception& e) noexcept {
    if (report_) report_(e);
}

}  // namespace ui::win32
