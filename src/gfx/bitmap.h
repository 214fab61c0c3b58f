// The in-memory picture every image of the program is held in, and the few drawing
// operations the panel and the dialog need: plain copies, nearest-pixel stretching as the
// platform's StretchBlt does in COLORONCOLOR mode, drawing with a transparent colour, and
// filled rectangles. Pixels are 0xAARRGGBB; the alpha byte is carried along but never
// blended, because every picture of the program is drawn opaque.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A picture's pixels are shared by every copy of it and copied only when one copy is about to
// change them (copy on write), so a picture handed to many holders (the idle button picture
// shown by fifteen buttons and kept by its template image) is in memory once, and handing it
// over costs no more than a pointer, whatever its size. The program has one thread; copies are
// not meant to be shared between threads.
class Bitmap {
public:
    Bitmap() = default;
    // A picture of the given size filled with `fill`. A negative size counts as zero; a size
    // past kMaxPixels throws std::length_error (callers reading outside input check first).
    Bitmap(int width, int height, Pixel fill = rgb(0, 0, 0));

    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;
    // A picture moved from is empty.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap() = default;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Off the picture a read gives 0 and a write does nothing.
    [[nodiscard]] Pixel pixel(int x, int y) const { return contains(x, y) ? data_->pixels[indexOf(x, y)] : 0; }
    void setPixel(int x, int y, Pixel p) {
        if (!contains(x, y)) return;
        if (data_.use_count() > 1 || data_->stretched) prepareChange();
        data_->pixels[indexOf(x, y)] = p;
    }
    void fill(Pixel p);

    // Row-major, top row first, width() pixels a row. The writable views first give this copy
    // pixels of its own; they stay valid until the picture is next copied, assigned or changed
    // in size.
    [[nodiscard]] std::span<const Pixel> pixels() const;
    [[nodiscard]] std::span<Pixel> pixels();
    [[nodiscard]] std::span<const Pixel> row(int y) const;
    [[nodiscard]] std::span<Pixel> row(int y);

    // Whether the two pictures hold the very same pixels in memory (not merely equal ones).
    [[nodiscard]] bool sharesPixelsWith(const Bitmap& other) const { return data_ != nullptr && data_ == other.data_; }

    // The part of the picture inside `area`, clipped to the picture. The whole picture gives
    // a copy that shares its pixels.
    [[nodiscard]] Bitmap copy(const base::Rect& area) const;

    // How the picture was stored when it was read from a file: bits per pixel (0 for a
    // picture made in memory) and the colour table, opaque pixels in file order. Kept so that
    // a picture can be written again in the same depth.
    [[nodiscard]] int bitsPerPixel() const { return bitsPerPixel_; }
    [[nodiscard]] const std::vector<Pixel>& palette() const;
    void setSourceFormat(int bitsPerPixel, std::vector<Pixel> palette);
    // The red, green and blue bit masks of a picture read from a file of 16 bits a pixel
    // (5-6-5 and other layouts); all zero otherwise.
    [[nodiscard]] const std::array<std::uint32_t, 3>& sourceMasks() const { return sourceMasks_; }
    void setSourceMasks(const std::array<std::uint32_t, 3>& masks) { sourceMasks_ = masks; }

    // Same size and pixels; the source format does not count.
    [[nodiscard]] bool samePixels(const Bitmap& other) const;
    // Same size, pixels and source format.
    friend bool operator==(const Bitmap& a, const Bitmap& b);

private:
    [[nodiscard]] std::size_t indexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    // The picture stretched over a `width` x `height` rectangle with stretchDraw's mapping,
    // made once and kept with the pixels (shared by every copy) until they change.
    [[nodiscard]] std::span<const Pixel> stretched(int width, int height) const;
    friend void stretchDraw(Bitmap& dst, const base::Rect& to, const Bitmap& src);

    // Before a change of the pixels: gives this copy pixels no other copy holds and forgets
    // the stretched picture made of the old ones.
    void prepareChange();

    struct Stretched {
        int width = 0;
        int height = 0;
        std::vector<Pixel> pixels;
    };
    struct Data {
        std::vector<Pixel> pixels;
        std::unique_ptr<Stretched> stretched;  // made at the first stretch that keeps one
    };

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Data> data_;  // null for an empty picture
    int bitsPerPixel_ = 0;
    std::array<std::uint32_t, 3> sourceMasks_{};
    std::shared_ptr<const std::vector<Pixel>> palette_;  // null for none; never changed once made
};

// Copies `src` with its top-left corner at (x, y) of `dst`, clipped to `dst`.
void draw(Bitmap& dst, int x, int y, const Bitmap& src);

// Stretches `src` over `to` (in `dst` coordinates), nearest pixel: destination pixel i of a
// span of n takes source pixel i * size / n, which repeats each source pixel exactly k times
// for a k-fold enlargement, as StretchBlt in COLORONCOLOR mode does. Clipped to `dst`.
void stretchDraw(Bitmap& dst, const base::Rect& to, const Bitmap& src);

// Fills `dst` with `src` enlarged `scale` times across and down: each source pixel becomes a
// `scale` x `scale` block at (x * scale, y * scale), nothing smoothed. What of `dst` lies past
// the enlarged picture stays as it was.
void enlargeInto(const Bitmap& src, int scale, Bitmap& dst);

// Copies the pixels of `src` whose RGB differs from `maskColor`; the others leave `dst` as
// it is.
void drawMasked(Bitmap& dst, int x, int y, const Bitmap& src, Pixel maskColor);

void fillRect(Bitmap& dst, const base::Rect& area, Pixel color);

}  // namespace gfx
