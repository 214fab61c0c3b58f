// The numbers of the BMP format that more than one part of the graphics layer knows: the
// sizes of the file header and of the bitmap headers, and the compression codes of the info
// headers.
#pragma once

#include <cstdint>

namespace gfx::bmp_format {

inline constexpr std::uint32_t kFileHeaderSize = 14;      // "BM", file size, reserved, pixel offset
inline constexpr std::uint32_t kCoreHeaderSize = 12;      // BITMAPCOREHEADER (OS/2 1.x)
inline constexpr std::uint32_t kInfoHeaderSize = 40;      // BITMAPINFOHEADER
inline constexpr std::uint32_t kLargestHeaderSize = 124;  // BITMAPV5HEADER

inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::uint32_t kBiJpeg = 4;
inline constexpr std::uint32_t kBiPng = 5;
inline constexpr std::uint32_t kBiAlphaBitfields = 6;

}  // namespace gfx::bmp_format
