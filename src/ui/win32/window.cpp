// The shared window procedure: object lookup through GWLP_USERDATA and the exception wall.
#include "ui/win32/window.h"

#include <set>
#include <stdexcept>

#include "ui/application.h"

namespace ui::win32 {

namespace {

// The program icon in one size; loaded once, it lives as long as the program.
HICON programIcon(int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                         GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), 0));
}

void registerClassOnce(const wchar_t* className, UINT classStyle, WNDPROC proc) {
    static std::set<std::wstring> registered;
    if (!registered.insert(className).second) return;
    // No class icon: a window with a caption gets the program icon of its own (see
    // showProgramIcon), and a class given only its large icon would have the system scale it
    // down at every registration.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = nullptr;  // every window paints its whole client area itself
    wc.lpszClassName = className;
    if (RegisterClassExW(&wc) == 0) {
        registered.erase(className);
        throw ui::Error("Невозможно зарегистрировать класс окна");
    }
}

}  // namespace

void showProgramIcon(HWND window) {
    static const HICON largeIcon = programIcon(SM_CXICON, SM_CYICON);
    static const HICON smallIcon = programIcon(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

Window::~Window() { destroy(); }

void Window::create(const wchar_t* className, UINT classStyle, DWORD exStyle, DWORD style, const std::wstring& title,
                    HWND parent) {
    registerClassOnce(className, classStyle, &Window::windowProc);
    HWND hwnd = CreateWindowExW(exStyle, className, title.c_str(), style, 0, 0, 0, 0, parent, nullptr,
                                GetModuleHandleW(nullptr), this);
    if (hwnd == nullptr) throw ui::Error("Невозможно создать окно");
}

void Window::destroy() {
    if (hwnd_ == nullptr) return;
    // Detached before the window goes: the messages of its destruction (WM_DESTROY,
    // WM_NCDESTROY and whatever the system sends on the way) find no object and get the
    // default processing. An object being destroyed, its derived part already gone, never
    // sees them.
    HWND hwnd = hwnd_;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
}

LRESULT CALLBACK Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);  // no owner (any more)
    if (message == WM_NCDESTROY) {
        // Destroyed by the system (with its owner or parent) while the object still lives.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    try {
        return self->handleMessage(message, wParam, lParam);
    } catch (const std::exception& e) {
        self->reportException(e);
    } catch (...) {
        self->reportException(std::runtime_error("Unknown error"));
    }
    return 0;
}

}  // namespace ui::win32
