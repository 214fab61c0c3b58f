// The icons port on Win32: the shell's icon extraction and the system's icon loader, each
// icon read back into a gfx::Bitmap through its colour and mask bitmaps.
#pragma once

#include <windows.h>

#include "ui/icons_port.h"

namespace ui::win32 {

// The picture of an icon or cursor handle at its own size, with its mask as alpha (see
// icons_port.h); nothing when the handle's bitmaps cannot be read.
[[nodiscard]] std::optional<gfx::Bitmap> iconPicture(HICON icon);

class Win32Icons final : public Icons {
public:
    int iconCount(const std::string& path) override;
    std::optional<gfx::Bitmap> smallIcon(const std::string& path, int index) override;
    std::optional<gfx::Bitmap> loadIcon(const std::string& path, IconColors colors) override;
};

}  // namespace ui::win32
