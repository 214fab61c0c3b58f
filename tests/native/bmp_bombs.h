// Small BMP files that claim large pictures ("bombs"): the kinds a hostile theme or icon file
// can use to make a reader allocate far more than the file holds.
#pragma once

#include <cstdint>
#include <vector>

namespace qim_test {

enum class BombKind {
    Rle8,    // 8-bit RLE whose stream is one end-of-bitmap code: a few bytes, any size
    Rle4,    // the same in 4-bit RLE
    OneBit,  // uncompressed 1 bit a pixel with every row present: one byte holds 8 pixels
};

inline const char* bombName(BombKind kind) {
    switch (kind) {
    case BombKind::Rle8: return "rle8";
    case BombKind::Rle4: return "rle4";
    case BombKind::OneBit: return "1bit";
    }
    return "?";
}

// The smallest complete BMP file of the kind for a `width` x `height` picture: a 40-byte
// info header, a two-colour table (black, then white) and the pixel data.
inline std::vector<std::uint8_t> bmpBomb(BombKind kind, std::int32_t width, std::int32_t height) {
    std::vector<std::uint8_t> b;
    auto put16 = [&](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const std::uint32_t depth = kind == BombKind::Rle8 ? 8 : kind == BombKind::Rle4 ? 4 : 1;
    const std::uint32_t compression = kind == BombKind::Rle8 ? 1 : kind == BombKind::Rle4 ? 2 : 0;
    const std::uint32_t pixelOffset = 14 + 40 + 2 * 4;
    // A negative height is a top-down picture of as many rows.
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : std::int64_t{height});
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
    const std::uint64_t dataSize = kind == BombKind::OneBit ? stride * rows : 2;  // RLE: the end-of-bitmap code
    b.push_back('B');
    b.push_back('M');
    put32(static_cast<std::uint32_t>(pixelOffset + dataSize));
    put32(0);
    put32(pixelOffset);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(depth);
    put32(compression);
    put32(static_cast<std::uint32_t>(dataSize));
    put32(2835);
    put32(2835);
    put32(2);  // colours used
    put32(0);
    put32(0x00000000);  // black
    put32(0x00FFFFFF);  // white
    if (kind == BombKind::OneBit) {
        // Alternate rows of white and black, so the picture is not one colour.
        b.reserve(b.size() + static_cast<std::size_t>(dataSize));
        for (std::uint64_t y = 0; y < rows; ++y)
            b.insert(b.end(), static_cast<std::size_t>(stride), static_cast<std::uint8_t>(y % 2 == 0 ? 0xFF : 0x00));
    } else {
        b.push_back(0);
        b.push_back(1);
    }
    return b;
}

}  // namespace qim_test
