// Icons from the shell and the system's loader, read back through GetIconInfo and GetDIBits.
#include "ui/win32/icons_win32.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "ui/win32/dib.h"
#include "ui/win32/lazy_libraries.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

struct IconDestroyer {
    void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// A bitmap's pixels as 32-bit top-down rows (0x00RRGGBB plus the alpha byte the bitmap keeps).
bool readPixels(HBITMAP bitmap, int width, int height, std::vector<std::uint32_t>& pixels) {
    BITMAPINFO info = topDownDib(width, height);
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return rows == height;
}

}  // namespace

std::optional<gfx::Bitmap> iconPicture(HICON icon) {
    if (icon == nullptr) return std::nullopt;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return std::nullopt;
    // GetIconInfo hands out copies of both bitmaps, which are ours to delete.
    struct Owned {
        HBITMAP colour, mask;
        ~Owned() {
            if (colour != nullptr) DeleteObject(colour);
            if (mask != nullptr) DeleteObject(mask);
        }
    } owned{info.hbmColor, info.hbmMask};
    BITMAP mask{};
    if (info.hbmMask == nullptr || GetObjectW(info.hbmMask, sizeof(mask), &mask) == 0) return std::nullopt;
    const int width = mask.bmWidth;
    // A monochrome icon keeps its AND mask over its XOR picture in one bitmap twice as tall.
    const bool monochrome = info.hbmColor == nullptr;
    const int height = monochrome ? mask.bmHeight / 2 : mask.bmHeight;
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > gfx::kMaxPixels) return std::nullopt;
    std::vector<std::uint32_t> andBits;
    if (!readPixels(info.hbmMask, width, monochrome ? 2 * height : height, andBits)) return std::nullopt;
    std::vector<std::uint32_t> colours;
    if (!monochrome && !readPixels(info.hbmColor, width, height, colours)) return std::nullopt;
    bool anyAlpha = false;
    for (std::uint32_t c : colours) anyAlpha = anyAlpha || (c >> 24) != 0;
    gfx::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            const bool transparent = (andBits[at] & 0x00FFFFFFu) != 0;
            gfx::Pixel p = 0;
            if (monochrome) {
                // Where the mask is set and the picture too the screen is inverted; that shows black here.
                const bool white = (andBits[at + static_cast<std::size_t>(height) * static_cast<std::size_t>(width)] & 0x00FFFFFFu) != 0;
                p = transparent ? (white ? gfx::rgb(0, 0, 0) : gfx::argb(0, 0, 0, 0)) : (white ? gfx::rgb(255, 255, 255) : gfx::rgb(0, 0, 0));
            } else if (anyAlpha) {
                p = colours[at];
            } else {
                p = transparent ? (colours[at] & 0x00FFFFFFu) : gfx::opaque(colours[at]);
            }
            picture.setPixel(x, y, p);
        }
    }
    return picture;
}

int Win32Icons::iconCount(const std::string& path) {
    const UINT count = shell32::extractIconEx(wide(path).c_str(), -1, nullptr, nullptr, 0);
    // An error shows as UINT_MAX on some systems.
    return count == static_cast<UINT>(-1) ? 0 : static_cast<int>(count);
}

std::optional<gfx::Bitmap> Win32Icons::smallIcon(const std::string& path, int index) {
    if (index < 0) return std::nullopt;
    HICON small = nullptr;
    const UINT got = shell32::extractIconEx(wide(path).c_str(), index, nullptr, &small, 1);
    UniqueIcon owned(small);
    if (got == 0 || got == static_cast<UINT>(-1) || small == nullptr) return std::nullopt;
    return iconPicture(small);
}

std::optional<gfx::Bitmap> Win32Icons::loadIcon(const std::string& path, IconColors colors) {
    // Not shared: a shared icon is kept by file name, so the 16-colour and the full-colour
    // loads of one file would give the same icon, and a changed file its old picture.
    const UINT flags = LR_LOADFROMFILE | (colors == IconColors::Sixteen ? LR_VGACOLOR : 0u);
    UniqueIcon icon(static_cast<HICON>(LoadImageW(nullptr, wide(path).c_str(), IMAGE_ICON, 16, 16, flags)));
    return iconPicture(icon.get());
}

}  // namespace ui::win32
