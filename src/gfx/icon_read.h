// Reading icon, cursor and animated-cursor files: the directory of an .ico or .cur file, the
// device-independent bitmap of each image inside it (1, 4, 8, 24 or 32 bits per pixel, with
// its AND mask), the choice among the images that the platform's loader makes for a size and
// a colour depth, and the first frame of an .ani file. Pictures come back with their
// transparency in the alpha byte: 0 where the AND mask is set, 255 elsewhere, or the image's
// own alpha when a 32-bit image carries one. Images stored as PNG are not read.
//
// Every function takes outside bytes: nothing is trusted, every count and offset is checked
// against the data before it is used, and a picture larger than the caller's pixel budget is
// refused before any memory is taken for it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/bmp.h"

namespace gfx {

struct IconEntry {
    int width = 0;  // 256 where the directory says 0
    int height = 0;
    int bitCount = 0;  // from the image's own header where it can be read, else the directory's
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    bool png = false;
};

struct IconDirectory {
    int type = 0;  // 1: icons, 2: cursors
    std::vector<IconEntry> entries;
};

// The directory; nothing when the bytes are no icon or cursor file (or list no image).
[[nodiscard]] std::optional<IconDirectory> readIconDirectory(std::span<const std::uint8_t> file);

// One image of the file, at its own size; nothing when it cannot be read (a PNG image, a
// damaged or truncated one, one past the budget).
[[nodiscard]] std::optional<Bitmap> readIconImage(std::span<const std::uint8_t> file, const IconEntry& entry,
                                                  PixelBudget budget = kIconFileBudget);

// The index of the image the platform's loader takes for a square of `size` pixels on a
// screen of `bitsPerPixel`: the nearest in size, then the nearest in depth; the first such
// one in the file. -1 when no image can be read (PNG images do not count).
[[nodiscard]] int chooseIconImage(const IconDirectory& directory, int size, int bitsPerPixel);

// Completes an entry whose place and listed size are set, as a directory lists it: whether
// its image is PNG, and its depth from the image's own header, else `listedBits`, else from
// the number of colours listed.
void describeIconImage(std::span<const std::uint8_t> file, IconEntry& entry, int listedBits, int listedColours);

// The image of `directory` (whose entries lie in `file`) the loader takes for `size` on a
// screen of `bitsPerPixel`, stretched (nearest pixel) to `size` x `size`; nothing when no
// image can be read.
[[nodiscard]] std::optional<Bitmap> loadIconImage(std::span<const std::uint8_t> file, const IconDirectory& directory,
                                                  int size, int bitsPerPixel, PixelBudget budget = kIconFileBudget);

// The icon or cursor file of an animated cursor's first frame (the first step of its
// sequence where its header says it has one, else the first frame stored); nothing when the bytes are no animated cursor with such a frame.
[[nodiscard]] std::optional<std::span<const std::uint8_t>> animatedCursorFirstFrame(std::span<const std::uint8_t> file);

// An icon loaded as the platform's loader loads one from an .ico, .cur or .ani file: the
// chosen image, stretched (nearest pixel) to `size` x `size` when it has another size.
[[nodiscard]] std::optional<Bitmap> loadIconFile(std::span<const std::uint8_t> file, int size, int bitsPerPixel,
                                                 PixelBudget budget = kIconFileBudget);

}  // namespace gfx
