// minimal: the smallest Win32 program with a window like the panel's (24 x 355, top-most,
// borderless, no taskbar button, at the left edge), the yardstick for the panel's start-up
// time. With --timers it also runs a 250 ms and a 10 ms timer, the way the panel's pointer
// watch and slide timers run, as the yardstick for the CPU time the panel spends idle; with
// --watch only the 250 ms one, as a shown panel with automatic hiding runs it.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static unsigned ticks = 0;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(RGB(40, 80, 170));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER: {
        POINT p;
        GetCursorPos(&p);  // what the panel's timers do on every tick
        ++ticks;
        return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"QimMinimal";
    RegisterClassW(&wc);
    HWND hwnd =
        CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"QimMinimal", L"minimal", WS_POPUP, 0,
                        GetSystemMetrics(SM_CYSCREEN) / 2 - 355 / 2, 24, 355, nullptr, nullptr, instance, nullptr);
    if (hwnd == nullptr) return 1;
    if (wcsstr(commandLine, L"--timers") != nullptr) {
        SetTimer(hwnd, 1, 250, nullptr);
        SetTimer(hwnd, 2, 10, nullptr);
    } else if (wcsstr(commandLine, L"--watch") != nullptr) {
        SetTimer(hwnd, 1, 250, nullptr);  // the shown panel's pointer watch alone
    }
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
