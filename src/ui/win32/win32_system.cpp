// Hands the ports out as one Platform. The common controls are registered with the first
// native control (see lazy_libraries.h), not here: the idle panel has none.
#include "ui/win32/win32_system.h"

#include <windows.h>

namespace ui::win32 {

Win32System::Win32System() = default;

Platform Win32System::platform(MessageBoxes* messageBoxes) {
    return Platform{backend,  files,     codec,
                    screen,   process,   mutex,
                    shell,    clipboard, messageBoxes != nullptr ? *messageBoxes : messages,
                    registry, help,      keyboard,
                    hotKeys,  resources, icons};
}

}  // namespace ui::win32
