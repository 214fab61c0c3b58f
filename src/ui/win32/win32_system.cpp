// Registers the common controls and hands the ports out as one Platform.
#include "ui/win32/win32_system.h"

#include <windows.h>

#include <commctrl.h>

namespace ui::win32 {

namespace {

bool registerCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
}

}  // namespace

Win32System::Win32System() { (void)registerCommonControls(); }

Platform Win32System::platform(MessageBoxes* messageBoxes) {
    return Platform{backend,  files,    codec,
                    screen,   process,  mutex,
                    shell,    clipboard, messageBoxes != nullptr ? *messageBoxes : messages,
                    registry, help,     keyboard,
                    hotKeys,  resources, icons};
}

}  // namespace ui::win32
