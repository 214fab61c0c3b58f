// The icons of program and library files, read from their resources: 32-bit and 64-bit
// programs and libraries (PE), and 16-bit programs and icon libraries (.icl, NE). The icons
// are the file's icon groups in the order its resource table lists them; each group names its
// images by number, which are found among the file's icon images.
//
// Every function takes outside bytes: each table, count and offset is checked against the
// file before it is used. A file whose icon tables do not lie wholly inside it holds no icons;
// a group that names an image the file does not hold, or one that lies outside it, is no icon.
//
// The shell's icon extraction on top: a program or library gives its groups, an icon or cursor
// file itself as its one icon, anything else none.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/bmp.h"
#include "gfx/icon_read.h"

namespace gfx {

struct ModuleIcons {
    // Where a resource's bytes lie in the file.
    struct Place {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    std::vector<Place> groups;  // the icon groups, in the order of the resource table
    struct Image {
        std::uint16_t id = 0;  // the number the groups name it by
        Place place;
    };
    std::vector<Image> images;  // the icon images, sorted by number
};

// The icon tables of a PE or NE file; nothing when the bytes are neither, or their resource
// tables are damaged (a table, an entry or a resource's bytes outside the file). A file
// without icon groups gives an empty list.
[[nodiscard]] std::optional<ModuleIcons> readModuleIcons(std::span<const std::uint8_t> file);

// The group at `index` as an icon directory whose entries lie in the file itself (their
// offsets are the images' places in the file), in the group's order; nothing when the index
// is out of range or the group is damaged: no entries, an entry past its end, an image it
// names missing, or more image bytes than the file holds (one image named again and again).
[[nodiscard]] std::optional<IconDirectory> moduleIconGroup(std::span<const std::uint8_t> file, const ModuleIcons& icons,
                                                           int index);

// The number of icons the shell finds in a file: a program's or library's groups, 1 for an
// icon or cursor file, 0 for anything else or a damaged file.
[[nodiscard]] int extractIconCount(std::span<const std::uint8_t> file);

// The small icon at `index` of such a file, as the shell extracts it: the group's image the
// loader picks for 16 x 16 on a screen of `bitsPerPixel`, at that size; nothing when there is
// none or it cannot be read.
[[nodiscard]] std::optional<Bitmap> extractSmallIcon(std::span<const std::uint8_t> file, int index, int bitsPerPixel,
                                                     PixelBudget budget = kIconFileBudget);

}  // namespace gfx
