// Rebuilding a bitmap resource's file header (see bitmap_resource.h).
#include "gfx/bitmap_resource.h"

#include <cstring>

#include "gfx/bmp_format.h"

namespace gfx {

namespace {

using bmp_format::kCoreHeaderSize;
using bmp_format::kInfoHeaderSize;
constexpr std::size_t kFileHeaderSize = bmp_format::kFileHeaderSize;

// Folds the bytes in from the highest address down, so 28 00 00 00 gives 40. The caller must have
// checked that the bytes are there, and four is the most that fit the result.
std::uint32_t readLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Overwrites four bytes in place, lowest first; `out` must already reach at + 4, since nothing
// here grows it.
void writeLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> bitmapFileFromResource(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 4) return std::nullopt;
    const std::uint32_t headerSize = readLe(data, 4);
    std::uint64_t bitsAt = 0;
    if (headerSize == kCoreHeaderSize) {
        if (size < kCoreHeaderSize) return std::nullopt;
        // The old core header: a full colour table of 3-byte entries below 16 bits a pixel.
        const std::uint32_t bpp = readLe(data + 10, 2);
        // Eight bits a pixel give 12 + 256 * 3 = 780.
        bitsAt = kCoreHeaderSize + (bpp <= 8 ? (std::uint64_t{1} << bpp) * 3 : 0);
    } else if (headerSize >= kInfoHeaderSize && headerSize <= bmp_format::kLargestHeaderSize) {
        // Must precede the field reads below: they reach offset 36, inside the 40 bytes this
        // guarantees.
        if (size < headerSize) return std::nullopt;
        const std::uint32_t bpp = readLe(data + 14, 2);
        const std::uint32_t compression = readLe(data + 16, 4);
        std::uint64_t colours = readLe(data + 32, 4);
        // A zero count means a full table at palettised depths, but no table above 8 bits.
        if (colours == 0 && bpp <= 8) colours = std::uint64_t{1} << bpp;
        // Only the plain info header keeps its bit masks after it; the later headers hold them.
        std::uint64_t masks = 0;
        if (headerSize == kInfoHeaderSize && compression == bmp_format::kBiBitfields) masks = 12;
        if (headerSize == kInfoHeaderSize && compression == bmp_format::kBiAlphaBitfields) masks = 16;
        // A plain 40-byte header at 8 bits with a zero count gives 40 + 0 + 1024 = 1064. The
        // 64-bit sum cannot wrap, even for the largest colour count.
        bitsAt = headerSize + masks + colours * 4;
    } else {
        return std::nullopt;
    }
    if (bitsAt > size) return std::nullopt;

    // Starts zeroed, which leaves the reserved bytes 6 to 9 at zero.
    std::vector<std::uint8_t> file(kFileHeaderSize + size);
    file[0] = 'B';
    file[1] = 'M';
    writeLe(file, 2, static_cast<std::uint32_t>(file.size()));
    // Counted from the start of the file, so 1064 becomes 1078.
    writeLe(file, 10, static_cast<std::uint32_t>(kFileHeaderSize + bitsAt));
    std::memcpy(file.data() + kFileHeaderSize, data, size);
    return file;
}

}  // namespace gfx
