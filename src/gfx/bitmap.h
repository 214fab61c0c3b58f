// The in-memory picture every image of the program is held in, and the few drawing
// operations the panel and the dialog need: plain copies, nearest-pixel stretching as the
// platform's StretchBlt does in COLORONCOLOR mode, drawing with a transparent colour, and
// filled rectangles. Pixels are 0xAARRGGBB; the alpha byte is carried along but never
// blended, because every picture of the program is drawn opaque.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace gfx {

using Pixel = std::uint32_t;

// No picture of the program comes near this; a file asking for more is refused before any
// memory is taken for it.
inline constexpr std::int64_t kMaxPixels = std::int64_t{64} * 1024 * 1024;

[[nodiscard]] constexpr Pixel argb(int a, int r, int g, int b) {
    return (static_cast<Pixel>(a & 0xFF) << 24) | (static_cast<Pixel>(r & 0xFF) << 16) |
           (static_cast<Pixel>(g & 0xFF) << 8) | static_cast<Pixel>(b & 0xFF);
}
[[nodiscard]] constexpr Pixel rgb(int r, int g, int b) { return argb(0xFF, r, g, b); }
[[nodiscard]] constexpr int alpha(Pixel p) { return static_cast<int>(p >> 24); }
[[nodiscard]] constexpr int red(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
[[nodiscard]] constexpr int green(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
[[nodiscard]] constexpr int blue(Pixel p) { return static_cast<int>(p & 0xFF); }
[[nodiscard]] constexpr Pixel opaque(Pixel p) { return p | 0xFF000000u; }
[[nodiscard]] constexpr bool sameRgb(Pixel a, Pixel b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

// From a settings colour 0x00BBGGRR to an opaque pixel. A system colour must have been
// resolved to its RGB value before; only the low 24 bits are looked at.
[[nodiscard]] constexpr Pixel fromColor(base::Color c) {
    const auto v = static_cast<std::uint32_t>(c);
    return rgb(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}
[[nodiscard]] constexpr base::Color toColor(Pixel p) { return base::rgbColor(red(p), green(p), blue(p)); }

class Bitmap {
public:
    Bitmap() = default;
    // A picture of the given size filled with `fill`. A negative size counts as zero; a size
    // past kMaxPixels throws std::length_error (callers reading outside input check first).
    Bitmap(int width, int height, Pixel fill = rgb(0, 0, 0));

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Off the picture a read gives 0 and a write does nothing.
    [[nodiscard]] Pixel pixel(int x, int y) const {
        return contains(x, y) ? pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] : 0;
    }
    void setPixel(int x, int y, Pixel p) {
        if (contains(x, y)) pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = p;
    }
    void fill(Pixel p);

    // Row-major, top row first, width() pixels a row.
    [[nodiscard]] std::span<const Pixel> pixels() const { return pixels_; }
    [[nodiscard]] std::span<Pixel> pixels() { return pixels_; }
    [[nodiscard]] std::span<const Pixel> row(int y) const;
    [[nodiscard]] std::span<Pixel> row(int y);

    // The part of the picture inside `area`, clipped to the picture.
    [[nodiscard]] Bitmap copy(const base::Rect& area) const;

    // How the picture was stored when it was read from a file: bits per pixel (0 for a
    // picture made in memory) and the colour table, opaque pixels in file order. Kept so that
    // a picture can be written again in the same depth.
    [[nodiscard]] int bitsPerPixel() const { return bitsPerPixel_; }
    [[nodiscard]] const std::vector<Pixel>& palette() const { return palette_; }
    void setSourceFormat(int bitsPerPixel, std::vector<Pixel> palette);

    // Same size and pixels; the source format does not count.
    [[nodiscard]] bool samePixels(const Bitmap& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }
    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    int bitsPerPixel_ = 0;
    std::vector<Pixel> palette_;
};

// Copies `src` with its top-left corner at (x, y) of `dst`, clipped to `dst`.
void draw(Bitmap& dst, int x, int y, const Bitmap& src);

// Stretches `src` over `to` (in `dst` coordinates), nearest pixel: destination pixel i of a
// span of n takes source pixel i * size / n, which repeats each source pixel exactly k times
// for a k-fold enlargement, as StretchBlt in COLORONCOLOR mode does. Clipped to `dst`.
void stretchDraw(Bitmap& dst, const base::Rect& to, const Bitmap& src);

// Copies the pixels of `src` whose RGB differs from `maskColor`; the others leave `dst` as
// it is.
void drawMasked(Bitmap& dst, int x, int y, const Bitmap& src, Pixel maskColor);

void fillRect(Bitmap& dst, const base::Rect& area, Pixel color);

}  // namespace gfx
