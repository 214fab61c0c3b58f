// The description of the device-independent bitmaps the backend draws from and reads into:
// 32 bits a pixel, top-down rows. A gfx::Pixel (0xAARRGGBB, so B, G, R, A in memory) is
// exactly such a pixel, so a gfx::Bitmap's rows go to and from the system as they are.
#pragma once

#include <windows.h>

namespace ui::win32 {

[[nodiscard]] inline BITMAPINFO topDownDib(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace ui::win32
