// The program's entry on Windows: builds the Win32 backend and every system port, hands
// them to the portable program and returns its exit code.
#include <windows.h>

#include <exception>

#include "app/qimpanel.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"
#include "ui/win32/win32_system.h"

namespace {

int run() {
    ui::win32::Win32System system;
    ui::Platform platform = system.platform();
    return app::runProgram(platform);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return run();
    } catch (const std::exception& e) {
        // Only a fault of the program itself gets this far; it is shown like any other.
        ui::win32::activateManifest();  // the box's buttons in the look of the controls
        MessageBoxW(nullptr, ui::win32::wide(e.what()).c_str(), L"Qim Panel", MB_OK | MB_ICONERROR);
        return 0;
    }
}
