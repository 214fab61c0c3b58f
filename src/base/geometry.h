// Plain geometry and colour values, the lowest layer: the graphics, the toolkit, the forms
// and both backends share them (the toolkit re-exports them as ui::Point, ui::Rect, ...).
#pragma once

#include <algorithm>
#include <cstdint>

namespace base {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its left-top corner and size, as the form library describes controls.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] int right() const { return left + width; }
    [[nodiscard]] int bottom() const { return top + height; }
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The part two rectangles share; an empty rectangle at 0,0 when they share none.
[[nodiscard]] inline Rect intersection(const Rect& a, const Rect& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// A colour as the settings file stores it: 0x00BBGGRR (red in the low byte), or a
// system-colour code with the top bit set.
using Color = std::int32_t;

// The system colours the program names, each the top bit with its COLOR_* index.
inline constexpr Color kClWindow = static_cast<Color>(0x80000005u);
inline constexpr Color kClWindowText = static_cast<Color>(0x80000008u);
inline constexpr Color kClBtnFace = static_cast<Color>(0x8000000Fu);
inline constexpr Color kClBtnShadow = static_cast<Color>(0x80000010u);
inline constexpr Color kClGrayText = static_cast<Color>(0x80000011u);
inline constexpr Color kClBtnText = static_cast<Color>(0x80000012u);
inline constexpr Color kClBtnHighlight = static_cast<Color>(0x80000014u);
inline constexpr Color kClInfoText = static_cast<Color>(0x80000017u);
inline constexpr Color kClInfoBk = static_cast<Color>(0x80000018u);  // info-tip background

[[nodiscard]] constexpr bool isSystemColor(Color c) { return (static_cast<std::uint32_t>(c) & 0x80000000u) != 0; }
[[nodiscard]] constexpr Color rgbColor(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

}  // namespace base
