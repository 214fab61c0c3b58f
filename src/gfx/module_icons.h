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

// A file read in parts, so that a large program file is read only where its tables and icons
// lie: its size, and the bytes at a place inside it.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    [[nodiscard]] virtual std::uint64_t size() const = 0;
    // Exactly `length` bytes from `offset` (a place inside the file); nothing when they
    // cannot all be read.
    [[nodiscard]] virtual std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::size_t length) = 0;
};

// The bytes of a file in memory as a source.
class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::span<const std::uint8_t> file) : file_(file) {}
    [[nodiscard]] std::uint64_t size() const override { return file_.size(); }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::size_t length) override;

private:
    std::span<const std::uint8_t> file_;
};

// The most bytes of an icon, cursor or animated-cursor file its loader looks at: a directory
// of 65,535 entries and the largest image `budget` allows (header, colour table, 32-bit
// pixels and mask). Whatever lies beyond is taken for missing.
[[nodiscard]] std::uint64_t iconFileBytes(PixelBudget budget = kIconFileBudget);

// The icon tables of a PE or NE file; nothing when the bytes are neither, or their resource
// tables are damaged (a table, an entry or a resource's bytes outside the file). A file
// without icon groups gives an empty list.
// Only the headers, the section table and the resource tables are read. Files are read up to
// 4 GB, as far as the tables' 32-bit offsets reach.
[[nodiscard]] std::optional<ModuleIcons> readModuleIcons(std::span<const std::uint8_t> file);
[[nodiscard]] std::optional<ModuleIcons> readModuleIcons(ByteSource& file);

// The group at `index` as an icon directory whose entries lie in the file itself (their
// offsets are the images' places in the file), in the group's order; nothing when the index
// is out of range or the group is damaged: no entries, an entry past its end, an image it
// names missing, or more image bytes than the file holds (one image named again and again).
[[nodiscard]] std::optional<IconDirectory> moduleIconGroup(std::span<const std::uint8_t> file, const ModuleIcons& icons,
                                                           int index);

// The number of icons the shell finds in a file: a program's or library's groups, 1 for an
// icon or cursor file, 0 for anything else or a damaged file.
// An icon file is read up to iconFileBytes().
[[nodiscard]] int extractIconCount(std::span<const std::uint8_t> file);
[[nodiscard]] int extractIconCount(ByteSource& file);

// The small icon at `index` of such a file, as the shell extracts it: the group's image the
// loader picks for 16 x 16 on a screen of `bitsPerPixel`, at that size; nothing when there is
// none or it cannot be read. Of a program or library only the tables, the group, the first
// bytes of each of its images and the picked image are read; an icon file up to
// iconFileBytes(budget).
[[nodiscard]] std::optional<Bitmap> extractSmallIcon(std::span<const std::uint8_t> file, int index, int bitsPerPixel,
                                                     PixelBudget budget = kIconFileBudget);
[[nodiscard]] std::optional<Bitmap> extractSmallIcon(ByteSource& file, int index, int bitsPerPixel,
                                                     PixelBudget budget = kIconFileBudget);

}  // namespace gfx
