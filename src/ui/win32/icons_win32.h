// The icons port on Win32: the icons of programs, libraries, icon, cursor and animated-cursor
// files are read by the program's own checked readers (see ui::FileIcons), never by the
// system's icon functions, which a damaged file can crash.
#pragma once

#include "ui/icons_port.h"

namespace ui::win32 {

class Win32Icons final : public FileIcons {
public:
    using FileIcons::FileIcons;
};

}  // namespace ui::win32
