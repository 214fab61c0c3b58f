// The subclass procedures of the native controls and of their form's window (see
// native_peer.h). A control's own messages go to its peer first; the form's window hands the
// controls' notifications (WM_COMMAND, WM_NOTIFY, the scrolls) to their peers, gives a
// read-only edit the window colour, puts the focus back on the form's focused control and
// shows the controls' and the form's cursors. Neither lets an exception out: it is reported
// as the program's window procedure reports one.
#include <windows.h>
#include <commctrl.h>

#include <exception>
#include <stdexcept>

#include "ui/form.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/native_peer.h"

namespace ui::win32 {

LRESULT CALLBACK childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // The peer as the window carries it now: none once it has been detached.
    NativePeer* peer = peerOf(hwnd);
    if (peer == nullptr) return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed with its form's window while the peer still lives.
        peer->detach();
        return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
    }
    try {
        LRESULT result = 0;
        if (peer->childMessage(message, wParam, lParam, result)) return result;
    } catch (const std::exception& e) {
        peer->widgets().report(e);
        return 0;
    } catch (...) {
        peer->widgets().report(std::runtime_error("Unknown error"));
        return 0;
    }
    return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR ref) {
    try {
        switch (message) {
        case WM_COMMAND:
            if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
                peer->command(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header != nullptr) {
                if (NativePeer* peer = peerOf(header->hwndFrom)) return peer->notify(*header);
            }
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
                if (peer->control().kind() == WidgetKind::TrackBar) {
                    peer->scrolled();
                    return 0;
                }
                return 0;  // an up-down's scroll message: its change came with UDN_DELTAPOS
            }
            break;
        case WM_CTLCOLORSTATIC:
            // A read-only edit keeps the window colour, as the form library shows it.
            if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
                const WidgetKind kind = peer->control().kind();
                if (kind == WidgetKind::Edit || kind == WidgetKind::Memo) {
                    const HDC dc = reinterpret_cast<HDC>(wParam);
                    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
                    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
                }
            }
            break;
        case WM_SETFOCUS:
            // The form window itself has the focus (it was activated, or a hidden control gave
            // the focus up to it): the control that had the focus gets it back, as in a dialog.
            if (auto* form = static_cast<Form*>(GetPropW(hwnd, kFormProperty))) {
                WindowedControl* focused = form->focused();
                auto* peer =
                    focused != nullptr && focused->canFocus() ? dynamic_cast<NativePeer*>(focused->peer()) : nullptr;
                if (peer != nullptr) {
                    SetFocus(peer->hwnd());
                } else {
                    form->focusReported(nullptr);
                }
            }
            break;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                Cursor cursor = Cursor::Default;
                if (NativePeer* peer = peerOf(reinterpret_cast<HWND>(wParam))) {
                    cursor = peer->control().cursor();
                } else if (reinterpret_cast<HWND>(wParam) == hwnd) {
                    if (auto* form = static_cast<Form*>(GetPropW(hwnd, kFormProperty))) {
                        POINT point{};
                        GetCursorPos(&point);
                        ScreenToClient(hwnd, &point);
                        cursor = form->cursorAtScreenPixels({point.x, point.y});
                    }
                }
                if (HCURSOR shape = cursorFor(cursor)) {
                    SetCursor(shape);
                    return TRUE;
                }
            }
            break;
        case WM_NCDESTROY:
            RemovePropW(hwnd, kFormProperty);
            comctl32::removeWindowSubclass(hwnd, formProc, kFormSubclassId);
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        reinterpret_cast<Win32Widgets*>(ref)->report(e);
        return 0;
    } catch (...) {
        reinterpret_cast<Win32Widgets*>(ref)->report(std::runtime_error("Unknown error"));
        return 0;
    }
    return comctl32::defSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace ui::win32
