// The Win32 backend with every system port, owned together, for the program's entry and for
// test programs that build the real panel on the real system.
#pragma once

#include "ui/platform.h"
#include "ui/win32/backend.h"
#include "ui/win32/icons_win32.h"
#include "ui/win32/system_ports.h"

namespace ui::win32 {

struct Win32System {
    Win32System();

    Win32Backend backend;
    Win32FileSystem files;
    Win32TextCodec codec;
    Win32Screen screen{backend};
    Win32Process process;
    Win32Mutex mutex;
    Win32Shell shell{backend};
    Win32Clipboard clipboard{backend};
    Win32MessageBoxes messages{backend};
    Win32Registry registry;
    Win32Help help{backend};
    Win32KeyboardLayout keyboard;
    Win32HotKeys hotKeys{backend};
    Win32Resources resources;
    Win32Icons icons{files};

    // The ports as the portable code takes them; a test program may answer message boxes itself.
    [[nodiscard]] Platform platform(MessageBoxes* messageBoxes = nullptr);
};

}  // namespace ui::win32
