// Changes the primary screen's resolution with ChangeDisplaySettingsEx, as the system's display
// settings do, for this session only (nothing is written to the registry): every top-level
// window then gets WM_DISPLAYCHANGE.
//
//   display_mode.exe WIDTH HEIGHT   prints "WIDTHxHEIGHT" as the system reports the screen
//                                   afterwards; status 0 when the change was made, 1 when the
//                                   system refused it (its DISP_CHANGE_ code is printed)
//   display_mode.exe                lists the modes the system offers, one "WxH BPP" a line
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc == 1) {
        for (DWORD i = 0;; ++i) {
            DEVMODEW mode{};
            mode.dmSize = sizeof mode;
            if (!EnumDisplaySettingsW(nullptr, i, &mode)) break;
            std::printf("%lux%lu %lu\n", mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel);
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: display_mode.exe [WIDTH HEIGHT]\n");
        return 2;
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    mode.dmPelsHeight = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        std::printf("refused: %ld\n", result);
        return 1;
    }
    std::printf("%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return 0;
}
