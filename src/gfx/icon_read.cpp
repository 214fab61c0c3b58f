// The icon, cursor and animated-cursor readers (see icon_read.h).
#include "gfx/icon_read.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace gfx {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Little-endian, and unchecked: the caller must already know that b[at + 1] exists, which is why
// the readers below test lengths before they read a field.
[[nodiscard]] std::uint32_t u16(Bytes b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}
[[nodiscard]] std::uint32_t u32(Bytes b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }
[[nodiscard]] std::int32_t s32(Bytes b, std::size_t at) {
    const std::uint32_t v = u32(b, at);
    // Negative values are built arithmetically, so no out-of-range cast is needed: 0xFFFFFFFE has
    // the complement 1, and -1 - 1 gives -2.
    return v <= 0x7FFFFFFFu ? static_cast<std::int32_t>(v) : -static_cast<std::int32_t>(~v) - 1;
}

constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::size_t kInfoHeader = 40;

[[nodiscard]] bool isPng(Bytes image) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return image.size() >= sizeof(kSignature) && std::memcmp(image.data(), kSignature, sizeof(kSignature)) == 0;
}

// The bytes of an entry's image, clipped to the file; empty when it lies outside.
[[nodiscard]] Bytes imageBytes(Bytes file, const IconEntry& entry) {
    // Testing the offset first keeps the subtraction below from wrapping. A size that runs past
    // the end is cut down, so the readers must check the length they get.
    if (entry.offset >= file.size()) return {};
    const std::size_t available = file.size() - entry.offset;
    return file.subspan(entry.offset, std::min<std::size_t>(available, entry.size));
}

// Rows fill whole 4-byte units: 33 pixels at 1 bit give (33 + 31) / 32 = 2 units, so 8 bytes. The
// 64-bit width keeps the product from overflowing.
[[nodiscard]] std::size_t rowBytes(std::int64_t width, int bits) {
    return static_cast<std::size_t>(((width * bits + 31) / 32) * 4);
}

}  // namespace

std::optional<IconDirectory> readIconDirectory(Bytes file) {
    if (file.size() < kDirectoryHeader) return std::nullopt;
    const std::uint32_t reserved = u16(file, 0);
    const std::uint32_t type = u16(file, 2);
    const std::uint32_t count = u16(file, 4);
    if (reserved != 0 || (type != 1 && type != 2) || count == 0) return std::nullopt;
    // The whole table must be present, which makes every fixed-offset read in the loop safe to
    // index. With a 16-bit count the product stays small.
    if (file.size() < kDirectoryHeader + count * kDirectoryEntry) return std::nullopt;
    IconDirectory directory;
    directory.type = static_cast<int>(type);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = kDirectoryHeader + i * kDirectoryEntry;
        IconEntry entry;
        // One byte cannot hold 256, so a stored 0 stands for it.
        entry.width = file[at] == 0 ? 256 : file[at];
        entry.height = file[at + 1] == 0 ? 256 : file[at + 1];
        // Offset and size are taken as listed. An entry pointing outside the file stays in the
        // directory, and readIconImage refuses it when it is asked for.
        entry.size = u32(file, at + 8);
        entry.offset = u32(file, at + 12);
        // For a cursor the planes and bits fields hold the hot spot; the image header says.
        describeIconImage(file, entry, type == 1 ? static_cast<int>(u16(file, at + 6)) : 0, file[at + 2]);
        directory.entries.push_back(entry);
    }
    return directory;
}

// Needs entry.offset and entry.size to be set already. The depth comes from the image's own header
// if that gives one, then from the listed bits, and last from the listed colour count.
void describeIconImage(Bytes file, IconEntry& entry, int listedBits, int listedColours) {
    entry.bitCount = listedBits;
    const Bytes image = imageBytes(file, entry);
    entry.png = isPng(image);
    if (!entry.png && image.size() >= kInfoHeader && u32(image, 0) >= kInfoHeader) {
        const int headerBits = static_cast<int>(u16(image, 14));
        if (headerBits != 0) entry.bitCount = headerBits;
    }
    if (entry.bitCount == 0) {
        // Smallest palettised depth that holds the listed colours: 2 gives 1 bit, 16 gives 4, 17
        // gives 8. A count of 0 is taken as 8 bits.
        entry.bitCount = listedColours == 0 ? 8 : listedColours <= 2 ? 1 : listedColours <= 16 ? 4 : 8;
    }
}

std::optional<Bitmap> readIconImage(Bytes file, const IconEntry& entry, PixelBudget budget) {
    const Bytes image = imageBytes(file, entry);
    if (image.size() < kInfoHeader || isPng(image)) return std::nullopt;
    const std::uint32_t headerSize = u32(image, 0);
    // The palette or pixels start at headerSize, so a header longer than the image would make the
    // later `image.size() - at` wrap around.
    if (headerSize < kInfoHeader || headerSize > image.size()) return std::nullopt;
    const std::int32_t width = s32(image, 4);
    const std::int32_t doubleHeight = s32(image, 8);
    const std::uint32_t planes = u16(image, 12);
    const int bits = static_cast<int>(u16(image, 14));
    const std::uint32_t compression = u32(image, 16);
    const std::uint32_t coloursUsed = u32(image, 32);
    // The height counts the colour image and the mask below it, bottom-up.
    if (width <= 0 || doubleHeight <= 0 || planes > 1 || compression != 0) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    const std::int64_t w = width;
    const std::int64_t h = doubleHeight / 2;
    // A stored height of 64 means 32 picture rows; a stored height of 1 halves to 0 and is
    // refused. The 64-bit product is checked before any picture is allocated.
    if (h <= 0 || w * h > std::min(budget.maxPixels, kMaxPixels)) return std::nullopt;

    std::size_t at = headerSize;
    std::vector<Pixel> palette;
    if (bits <= 8) {
        const std::uint32_t full = 1u << bits;
        // A count of 0, or one too large for the depth, means a full table. A 4-bit image that
        // lists 10 colours has only 40 palette bytes before its pixels.
        const std::uint32_t entries = coloursUsed == 0 || coloursUsed > full ? full : coloursUsed;
        if (image.size() - at < entries * 4u) return std::nullopt;
        for (std::uint32_t i = 0; i < entries; ++i, at += 4)
            palette.push_back(rgb(image[at + 2], image[at + 1], image[at]));
    }
    // The colour rows start at `at`, with the mask rows right behind them. For 32 x 32 at 4 bits
    // that is 32 rows of 16 bytes, then 32 rows of 4.
    const std::size_t colourRow = rowBytes(w, bits);
    const std::size_t maskRow = rowBytes(w, 1);
    const auto rows = static_cast<std::size_t>(h);
    if (image.size() - at < colourRow * rows) return std::nullopt;
    const std::size_t maskAt = at + colourRow * rows;
    // Some writers leave the mask out of 32-bit images; their alpha is then the only mask.
    const bool hasMask = image.size() - maskAt >= maskRow * rows;
    if (!hasMask && bits != 32) return std::nullopt;

    Bitmap picture(width, static_cast<int>(h));
    // Alpha that is zero in every pixel is taken as unused rather than as a fully transparent
    // picture; the mask pass then decides.
    bool anyAlpha = false;
    for (std::size_t row = 0; row < rows; ++row) {
        const int y = static_cast<int>(rows - 1 - row);
        const Bytes line = image.subspan(at + row * colourRow, colourRow);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            Pixel p = 0;
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bitAt = ux * static_cast<std::size_t>(bits);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0, both within byte 0.
                const unsigned shift = 8u - static_cast<unsigned>(bits) - static_cast<unsigned>(bitAt % 8);
                const unsigned index = (static_cast<unsigned>(line[bitAt / 8]) >> shift) & ((1u << bits) - 1u);
                // A shortened palette can leave indexes without a colour; those pixels become
                // black.
                p = index < palette.size() ? palette[index] : rgb(0, 0, 0);
                break;
            }
            case 24: p = rgb(line[ux * 3 + 2], line[ux * 3 + 1], line[ux * 3]); break;
            default: {
                const int a = line[ux * 4 + 3];
                anyAlpha = anyAlpha || a != 0;
                p = argb(a, line[ux * 4 + 2], line[ux * 4 + 1], line[ux * 4]);
                break;
            }
            }
            picture.setPixel(x, y, bits == 32 ? p : opaque(p));
        }
    }
    // One non-zero alpha value is enough for the channel to be used as it is, and the mask is then
    // ignored.
    if (bits == 32 && anyAlpha) return picture;
    for (std::size_t row = 0; row < rows; ++row) {
        const int y = static_cast<int>(rows - 1 - row);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            // A set bit means transparent, leftmost pixel in bit 7. Testing hasMask first avoids
            // reading past the image; without a mask every pixel becomes opaque here.
            const bool transparent = hasMask && ((image[maskAt + row * maskRow + ux / 8] >> (7 - ux % 8)) & 1u) != 0;
            const Pixel p = picture.pixel(x, y);
            picture.setPixel(x, y, transparent ? (p & 0x00FFFFFFu) : opaque(p));
        }
    }
    return picture;
}

// Size counts first and depth only breaks ties; on a full tie the earlier entry wins. Asked for 16
// at 32 bits, a list of 32 x 32 x 32, 16 x 16 x 4 and 16 x 16 x 8 gives index 2. The result is -1
// when no entry is usable.
int chooseIconImage(const IconDirectory& directory, int size, int bitsPerPixel) {
    int best = -1;
    long long bestSize = std::numeric_limits<long long>::max();
    long long bestDepth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const IconEntry& e = directory.entries[i];
        // readIconImage refuses PNG data, so choosing such an entry would lose a readable one.
        if (e.png) continue;
        const long long sizeDiff =
            std::llabs(static_cast<long long>(e.width) - size) + std::llabs(static_cast<long long>(e.height) - size);
        const long long depthDiff = std::llabs(static_cast<long long>(e.bitCount) - bitsPerPixel);
        if (sizeDiff < bestSize || (sizeDiff == bestSize && depthDiff < bestDepth)) {
            best = static_cast<int>(i);
            bestSize = sizeDiff;
            bestDepth = depthDiff;
        }
    }
    return best;
}

// The result is a view into `file`, so those bytes must outlive it. Data that is not an animated
// cursor gives nullopt, which loadIconFile takes as a plain icon or cursor file.
std::optional<std::span<const std::uint8_t>> animatedCursorFirstFrame(Bytes file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "ACON", 4) != 0) {
        return std::nullopt;
    }
    // The stored length leaves out the first 8 bytes, and a length beyond the file is cut to its
    // end.
    const std::size_t end = std::min<std::size_t>(file.size(), static_cast<std::size_t>(u32(file, 4)) + 8);
    std::vector<Bytes> frames;
    std::optional<std::uint32_t> firstStep;
    bool iconFrames = true;
    bool sequenced = false;
    // Chunks are padded to an even length; a list's contents are chunks themselves.
    auto walk = [&](auto&& self, std::size_t at, std::size_t stop, bool inFrames, int depth) -> void {
        while (at + 8 <= stop) {
            const std::uint32_t length = u32(file, at + 4);
            const std::size_t body = at + 8;
            // A chunk that overruns its container ends the walk at this level, but frames found so
            // far are kept.
            if (length > stop - body) return;
            const Bytes chunk = file.subspan(body, length);
            // The depth limit bounds the recursion on nested lists. The 4 bytes skipped at the
            // body's start are the list's type.
            if (std::memcmp(file.data() + at, "LIST", 4) == 0 && length >= 4 && depth < 4) {
                self(self, body + 4, body + length, std::memcmp(chunk.data(), "fram", 4) == 0, depth + 1);
            } else if (inFrames && std::memcmp(file.data() + at, "icon", 4) == 0) {
                frames.push_back(chunk);
            } else if (std::memcmp(file.data() + at, "seq ", 4) == 0 && length >= 4 && !firstStep) {
                firstStep = u32(chunk, 0);
            } else if (std::memcmp(file.data() + at, "anih", 4) == 0 && length >= 36) {
                // Without the icon flag the frames are raw bitmaps, which the loader does not take;
                // the sequence counts only with its own flag.
                iconFrames = (u32(chunk, 32) & 1u) != 0;
                sequenced = (u32(chunk, 32) & 2u) != 0;
            }
            // A chunk at 12 with length 5 has its body at 20 and its successor at 26. Each step
            // advances by at least 8, so the loop ends.
            at = body + length + (length & 1u);
        }
    };
    walk(walk, 12, end, false, 0);
    if (!iconFrames || frames.empty()) return std::nullopt;
    // The first frame shown need not be the first stored: a sequence starting with 2 picks
    // frames[2]. A step out of range falls back to frame 0.
    const std::size_t index = sequenced && firstStep && *firstStep < frames.size() ? *firstStep : 0;
    return frames[index];
}

std::optional<Bitmap> loadIconFile(Bytes file, int size, int bitsPerPixel, PixelBudget budget) {
    // A frame is a complete icon file whose offsets count from its own start, so it replaces
    // `file` before the directory is read.
    if (const auto frame = animatedCursorFirstFrame(file)) file = *frame;
    const auto directory = readIconDirectory(file);
    if (!directory) return std::nullopt;
    return loadIconImage(file, *directory, size, bitsPerPixel, budget);
}

// `file` must be the same bytes the directory was read from, because the entries hold only offsets
// into it.
std::optional<Bitmap> loadIconImage(Bytes file, const IconDirectory& directory, int size, int bitsPerPixel,
                                    PixelBudget budget) {
    const int index = chooseIconImage(directory, size, bitsPerPixel);
    if (index < 0) return std::nullopt;
    auto image = readIconImage(file, directory.entries[static_cast<std::size_t>(index)], budget);
    // A failed read is returned as it is; no other entry is tried.
    if (!image || (image->width() == size && image->height() == size)) return image;
    // Nearest-neighbour scaling, rounding down so that the source index stays inside the image:
    // from 32 to 16, x = 5 reads column 10; from 16 to 48, x = 47 reads column 15.
    Bitmap scaled(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            scaled.setPixel(x, y,
                            image->pixel(static_cast<int>(static_cast<std::int64_t>(x) * image->width() / size),
                                         static_cast<int>(static_cast<std::int64_t>(y) * image->height() / size)));
        }
    }
    return scaled;
}

}  // namespace gfx
