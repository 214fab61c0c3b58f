// Windows BMP files: the reader for every bitmap the program takes from outside (theme
// bitmaps, button icons, the built-in resources) and the writer for the ones it stores
// (theme bitmaps in their loaded depth, button icons). The reader trusts nothing in the file:
// a malformed or hostile file is an error text, never a crash, an over-read or an allocation
// larger than the caller's pixel budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/bitmap.h"

namespace gfx {

// The most pixels (width x height) a caller takes from one file. A file claiming more is
// refused from its header, before any memory is taken for its picture, so a file of a few
// bytes cannot ask for gigabytes. A budget above kMaxPixels counts as kMaxPixels.
struct PixelBudget {
    std::int64_t maxPixels = 0;
};

// Theme bitmaps (texture, buttons, hide button): at most 2048 x 2048.
inline constexpr PixelBudget kThemeBitmapBudget{std::int64_t{2048} * 2048};
// Icon files of the buttons: at most 1024 x 1024.
inline constexpr PixelBudget kIconFileBudget{std::int64_t{1024} * 1024};

struct BmpResult {
    std::optional<Bitmap> bitmap;
    std::string error;  // why the file was refused; empty when bitmap holds the picture
    [[nodiscard]] bool ok() const { return bitmap.has_value(); }
};

// Reads a complete BMP file: the OS/2 1.x core header, OS/2 2.x headers of 16 to 64 bytes,
// the Windows headers of 40, 52, 56, 108 and 124 bytes; 1, 2, 4, 8, 16, 24 and 32 bits per
// pixel; uncompressed, RLE8, RLE4, OS/2 RLE24, BI_BITFIELDS and BI_ALPHABITFIELDS. Pixels an
// RLE stream skips take colour table entry 0; indexes past the colour table read as black.
// The result records the depth and colour table the file had. A picture of more pixels than
// `budget` allows is refused with the error kBmpOverBudget.
[[nodiscard]] BmpResult readBmp(std::span<const std::uint8_t> data, PixelBudget budget);

inline constexpr const char* kBmpOverBudget = "BMP larger than its pixel budget";

// The first bytes of a BMP file that hold all of it but the pixels: the file header, the
// largest info header, its bit masks and a full colour table.
inline constexpr std::size_t kBmpHeadBytes = 14 + 124 + 16 + 256 * 4;

struct BmpExtent {
    std::uint64_t bytes = 0;  // from the start of the file
    std::string error;        // why the file is refused; empty when `bytes` holds
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// How much of a BMP file its picture needs, from the file's first kBmpHeadBytes bytes (or
// the whole file when it is shorter): the headers are checked as readBmp checks them, the
// pixel budget included, so a file is refused before its body is read. An uncompressed
// picture needs exactly its rows; an RLE stream at most the bytes its worst coding of the
// picture's pixels takes. Whatever lies beyond is never looked at, so a reader takes only
// this much of a large file and hands it to readBmp.
[[nodiscard]] BmpExtent bmpExtent(std::span<const std::uint8_t> head, PixelBudget budget);

struct BmpBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;  // why nothing could be written; empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Writes an uncompressed bottom-up BMP with the 40-byte info header at 1, 4, 8, 16, 24 or
// 32 bits per pixel. 16-bit pixels keep the layout the picture was read with (5-6-5 and
// others as bit fields), 5-5-5 for a picture made in memory. The palettised depths use the bitmap's own colour table when all
// its pixels are in it, else a table of the colours it uses, else (more colours than the
// depth holds) a fixed table each pixel is matched to by nearest colour.
[[nodiscard]] BmpBytes writeBmp(const Bitmap& bitmap, int bitsPerPixel);

// The depth writeBmp stores a picture in so that it keeps the depth it was read with: the
// same depth where the writer has it, 4 for 2-bit files, 24 for pictures made in memory.
[[nodiscard]] int writableDepth(int loadedBitsPerPixel);

}  // namespace gfx
