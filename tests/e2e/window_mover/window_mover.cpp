// Moves and sizes another program's window with SetWindowPos, as a window arranger or a
// careless program would: neither activated nor brought to the front.
//
//   window_mover.exe HWND LEFT TOP WIDTH HEIGHT [TIMES]
//
// HWND as the driver prints it (0x...). TIMES moves in a row (1 if not given), each to the
// same rectangle and each waiting for the window's program to have handled the one before.
// Prints the window's rectangle after the last move ("L T W H"); status 0, 1 when a move
// failed, 2 on a usage error.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: window_mover.exe HWND LEFT TOP WIDTH HEIGHT [TIMES]\n");
        return 2;
    }
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(argv[1], nullptr, 0)));
    const int left = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    const int top = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
    const int width = static_cast<int>(std::wcstol(argv[4], nullptr, 10));
    const int height = static_cast<int>(std::wcstol(argv[5], nullptr, 10));
    const long times = argc == 7 ? std::wcstol(argv[6], nullptr, 10) : 1;
    if (!IsWindow(window) || times < 1) {
        std::fprintf(stderr, "window_mover: no such window, or no moves\n");
        return 2;
    }
    for (long i = 0; i < times; ++i) {
        // A move of another thread's window is carried out by that thread: it returns once the
        // window's program has handled it (and whatever it did in answer).
        if (!SetWindowPos(window, nullptr, left, top, width, height,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER)) {
            std::fprintf(stderr, "window_mover: SetWindowPos failed (%lu)\n", GetLastError());
            return 1;
        }
    }
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}
