// The program's entry on Windows: builds the Win32 backend and every system port, hands
// them to the portable program and returns its exit code.
#include <windows.h>

#include <commctrl.h>

#include <exception>

#include "app/qimpanel.h"
#include "ui/platform.h"
#include "ui/win32/backend.h"
#include "ui/win32/system_ports.h"
#include "ui/win32/text.h"

namespace {

int run() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    using namespace ui::win32;
    Win32Backend backend;
    Win32FileSystem files;
    Win32TextCodec codec;
    Win32Screen screen;
    Win32Process process;
    Win32Mutex mutex;
    Win32Shell shell(backend);
    Win32Clipboard clipboard(backend);
    Win32MessageBoxes messages;
    Win32Registry registry;
    Win32Help help(backend);
    Win32KeyboardLayout keyboard;
    Win32HotKeys hotKeys(backend);
    Win32Resources resources;
    ui::Platform platform{backend, files,    codec, screen,   process,  mutex,   shell,
                          clipboard, messages, registry, help, keyboard, hotKeys, resources};
    return app::runProgram(platform);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return run();
    } catch (const std::exception& e) {
        // Only a fault of the program itself gets this far; it is shown like any other.
        MessageBoxW(nullptr, ui::win32::wide(e.what()).c_str(), L"Qim Panel", MB_OK | MB_ICONERROR);
        return 0;
    }
}
