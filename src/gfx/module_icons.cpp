// The icon readers of program and library files (see module_icons.h).
#include "gfx/module_icons.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

namespace gfx {

std::optional<std::vector<std::uint8_t>> MemoryBytes::read(std::uint64_t offset, std::size_t length) {
    if (offset > file_.size() || length > file_.size() - offset) return std::nullopt;
    const auto from = file_.begin() + static_cast<std::ptrdiff_t>(offset);
    return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(length));
}

namespace {

using Place = ModuleIcons::Place;

// The file, read a page at a time as its tables are walked. A few pages are kept, so the
// tables' neighbouring entries are read once; a failed read makes every later byte 0 and the
// whole reading void.
class Reader {
public:
    explicit Reader(ByteSource& source)
        : source_(source), size_(std::min<std::uint64_t>(source.size(), std::numeric_limits<std::uint32_t>::max())) {}

    [[nodiscard]] std::uint64_t size() const { return size_; }
    [[nodiscard]] bool failed() const { return failed_; }

    // The byte at `at`, which lies in the file.
    [[nodiscard]] std::uint8_t byte(std::uint64_t at) {
        const std::uint64_t page = at / kPage;
        if (page != lastPage_ || last_ == nullptr) {
            auto it = pages_.find(page);
            if (it == pages_.end()) {
                if (pages_.size() >= kKeptPages) pages_.clear();
                const std::uint64_t start = page * kPage;
                auto bytes = source_.read(start, static_cast<std::size_t>(std::min(kPage, size_ - start)));
                if (!bytes) {
                    failed_ = true;
                    return 0;
                }
                it = pages_.emplace(page, std::move(*bytes)).first;
            }
            lastPage_ = page;
            last_ = &it->second;
        }
        const std::uint64_t inPage = at % kPage;
        return inPage < last_->size() ? (*last_)[static_cast<std::size_t>(inPage)] : 0;
    }

    // `length` bytes from `at`, which lie in the file; nothing when they cannot be read.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> copy(std::uint64_t at, std::size_t length) {
        if (length > kPage) {
            auto bytes = source_.read(at, length);
            if (!bytes) failed_ = true;
            return bytes;
        }
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) bytes[i] = byte(at + i);
        if (failed_) return std::nullopt;
        return bytes;
    }

private:
    static constexpr std::uint64_t kPage = 64 * 1024;
    static constexpr std::size_t kKeptPages = 32;
    ByteSource& source_;
    std::uint64_t size_;
    bool failed_ = false;
    std::map<std::uint64_t, std::vector<std::uint8_t>> pages_;
    std::uint64_t lastPage_ = 0;
    const std::vector<std::uint8_t>* last_ = nullptr;
};

// A stretch of the file: `length` bytes from `base`; empty when `file` is null.
struct View {
    Reader* file = nullptr;
    std::uint64_t base = 0;
    std::uint64_t length = 0;

    [[nodiscard]] std::uint64_t size() const { return file == nullptr ? 0 : length; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] std::uint32_t operator[](std::uint64_t at) const { return file->byte(base + at); }
};

[[nodiscard]] std::uint32_t u16(const View& b, std::uint64_t at) { return b[at] | (b[at + 1] << 8); }
[[nodiscard]] std::uint32_t u32(const View& b, std::uint64_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

// Whether `length` bytes from `at` lie inside `b` (without overflow).
[[nodiscard]] bool fits(const View& b, std::uint64_t at, std::uint64_t length) {
    return at <= b.size() && length <= b.size() - at;
}

[[nodiscard]] View whole(Reader& file) { return {&file, 0, file.size()}; }

constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kGroupIconType = 14;
constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;
// An icon image's header: the PNG signature or the bitmap's info header.
constexpr std::size_t kImageHead = 40;
constexpr std::uint64_t kColourTable = 256 * 4;

// ---- PE: a section table maps the resources' addresses to the file ----

struct Section {
    std::uint32_t address = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class PeResources {
public:
    PeResources(Reader& file, std::vector<Section> sections) : file_(file), sections_(std::move(sections)) {}

    // The file bytes at a relative virtual address, as far as its section holds them in the
    // file; empty when no section holds it.
    [[nodiscard]] View at(std::uint32_t address) const {
        for (const Section& s : sections_) {
            if (address < s.address || address - s.address >= s.rawSize) continue;
            const std::uint64_t offset = static_cast<std::uint64_t>(s.rawOffset) + (address - s.address);
            if (offset >= file_.size()) return {};
            const std::uint64_t inSection = s.rawSize - (address - s.address);
            return {&file_, offset, std::min<std::uint64_t>(inSection, file_.size() - offset)};
        }
        return {};
    }

    // The place in the file of a data entry at `entry` of the resource table; nothing when the
    // entry or its data lie outside.
    [[nodiscard]] std::optional<Place> data(const View& table, std::uint32_t entry) const {
        if (!fits(table, entry, 16)) return std::nullopt;
        const std::uint32_t address = u32(table, entry);
        const std::uint32_t size = u32(table, entry + 4);
        const View bytes = at(address);
        if (bytes.empty() || size > bytes.size()) return std::nullopt;
        return Place{static_cast<std::uint32_t>(bytes.base), size};
    }

private:
    Reader& file_;
    std::vector<Section> sections_;
};

constexpr std::uint32_t kSubdirectory = 0x80000000u;

// The entries of the resource directory at `at` of the table: (name or number, offset) pairs;
// nothing when the directory does not lie inside the table.
[[nodiscard]] std::optional<std::vector<std::pair<std::uint32_t, std::uint32_t>>> directoryEntries(const View& table,
                                                                                                   std::uint32_t at) {
    if (!fits(table, at, 16)) return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(u16(table, at + 12)) + u16(table, at + 14);
    if (!fits(table, static_cast<std::uint64_t>(at) + 16, count * 8)) return std::nullopt;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t e = at + 16 + i * 8;
        entries.emplace_back(u32(table, e), u32(table, e + 4));
    }
    return entries;
}

// The resources of one type: for each name or number, the place of its first language.
// Nothing when any of its tables or data lie outside.
[[nodiscard]] std::optional<std::vector<std::pair<std::uint32_t, Place>>> peResourcesOfType(const PeResources& pe,
                                                                                            const View& table,
                                                                                            std::uint32_t typeEntry) {
    if ((typeEntry & kSubdirectory) == 0) return std::nullopt;
    const auto names = directoryEntries(table, typeEntry & ~kSubdirectory);
    if (!names) return std::nullopt;
    std::vector<std::pair<std::uint32_t, Place>> found;
    found.reserve(names->size());
    for (const auto& [name, offset] : *names) {
        std::uint32_t dataEntry = offset;
        if ((offset & kSubdirectory) != 0) {
            const auto languages = directoryEntries(table, offset & ~kSubdirectory);
            if (!languages || languages->empty() || (languages->front().second & kSubdirectory) != 0)
                return std::nullopt;
            dataEntry = languages->front().second;
        }
        const auto place = pe.data(table, dataEntry);
        if (!place) return std::nullopt;
        found.emplace_back(name, *place);
    }
    return found;
}

[[nodiscard]] std::optional<ModuleIcons> readPe(Reader& reader, std::uint32_t header) {
    const View file = whole(reader);
    const std::uint64_t coff = static_cast<std::uint64_t>(header) + 4;
    if (!fits(file, coff, 20)) return std::nullopt;
    const std::uint32_t sectionCount = u16(file, coff + 2);
    const std::uint32_t optionalSize = u16(file, coff + 16);
    const std::uint64_t optional = coff + 20;
    if (!fits(file, optional, optionalSize) || optionalSize < 2) return std::nullopt;
    const std::uint32_t magic = u16(file, optional);
    std::uint64_t countAt = 0;
    if (magic == 0x10B) countAt = 92;
    else if (magic == 0x20B) countAt = 108;
    else return std::nullopt;
    if (countAt + 4 > optionalSize) return std::nullopt;
    const std::uint32_t directoryCount = u32(file, optional + countAt);
    // The resource table is the third data directory.
    const std::uint64_t resourceDirectory = countAt + 4 + 2 * 8;
    if (directoryCount < 3 || resourceDirectory + 8 > optionalSize) return std::nullopt;
    const std::uint32_t resourceAddress = u32(file, optional + resourceDirectory);
    const std::uint64_t sectionsAt = optional + optionalSize;
    if (!fits(file, sectionsAt, static_cast<std::uint64_t>(sectionCount) * 40)) return std::nullopt;
    std::vector<Section> sections;
    sections.reserve(sectionCount);
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t s = sectionsAt + static_cast<std::uint64_t>(i) * 40;
        sections.push_back({u32(file, s + 12), u32(file, s + 16), u32(file, s + 20)});
    }
    ModuleIcons icons;
    if (resourceAddress == 0) return icons;
    const PeResources pe(reader, std::move(sections));
    const View table = pe.at(resourceAddress);
    const auto types = directoryEntries(table, 0);
    if (!types) return std::nullopt;
    for (const auto& [type, offset] : *types) {
        if (type != kIconType && type != kGroupIconType) continue;
        const auto resources = peResourcesOfType(pe, table, offset);
        if (!resources) return std::nullopt;
        for (const auto& [name, place] : *resources) {
            if (type == kGroupIconType) {
                icons.groups.push_back(place);
            } else if ((name & kSubdirectory) == 0 && name <= 0xFFFF) {
                // Images are named by number only; a named one no group can name.
                icons.images.push_back({static_cast<std::uint16_t>(name), place});
            }
        }
    }
    return icons;
}

// ---- NE: one resource table of typed lists, offsets in units of an alignment ----

[[nodiscard]] std::optional<ModuleIcons> readNe(Reader& reader, std::uint32_t header) {
    const View file = whole(reader);
    if (!fits(file, header, 64)) return std::nullopt;
    const std::uint64_t tableAt =
        static_cast<std::uint64_t>(header) + u16(file, static_cast<std::uint64_t>(header) + 0x24);
    if (!fits(file, tableAt, 2)) return std::nullopt;
    const std::uint32_t shift = u16(file, tableAt);
    if (shift > 16) return std::nullopt;
    ModuleIcons icons;
    std::uint64_t at = tableAt + 2;
    for (;;) {
        if (!fits(file, at, 2)) return std::nullopt;
        const std::uint32_t type = u16(file, at);
        if (type == 0) break;
        if (!fits(file, at, 8)) return std::nullopt;
        const std::uint64_t count = u16(file, at + 2);
        at += 8;
        if (!fits(file, at, count * 12)) return std::nullopt;
        for (std::uint64_t i = 0; i < count; ++i, at += 12) {
            if (type != (0x8000u | kIconType) && type != (0x8000u | kGroupIconType)) continue;
            const std::uint64_t offset = static_cast<std::uint64_t>(u16(file, at)) << shift;
            const std::uint64_t length = static_cast<std::uint64_t>(u16(file, at + 2)) << shift;
            const std::uint32_t id = u16(file, at + 6);
            // The length is rounded up to the alignment, which the file's end may cut short.
            if (offset >= file.size()) return std::nullopt;
            const Place place{static_cast<std::uint32_t>(offset),
                              static_cast<std::uint32_t>(std::min<std::uint64_t>(length, file.size() - offset))};
            if (type == (0x8000u | kGroupIconType)) icons.groups.push_back(place);
            else if ((id & 0x8000u) != 0) icons.images.push_back({static_cast<std::uint16_t>(id & 0x7FFFu), place});
        }
    }
    return icons;
}

[[nodiscard]] std::optional<ModuleIcons> readModule(Reader& reader) {
    const View file = whole(reader);
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') return std::nullopt;
    const std::uint32_t header = u32(file, 0x3C);
    std::optional<ModuleIcons> icons;
    if (fits(file, header, 4) && file[header] == 'P' && file[header + 1] == 'E' && file[header + 2] == 0 &&
        file[header + 3] == 0) {
        icons = readPe(reader, header);
    } else if (fits(file, header, 2) && file[header] == 'N' && file[header + 1] == 'E') {
        icons = readNe(reader, header);
    }
    if (reader.failed()) return std::nullopt;
    if (icons) {
        std::stable_sort(icons->images.begin(), icons->images.end(),
                         [](const ModuleIcons::Image& a, const ModuleIcons::Image& b) { return a.id < b.id; });
    }
    return icons;
}

// The group as moduleIconGroup gives it; each image's kind and depth come from its first
// bytes, and nothing else of the images is read.
[[nodiscard]] std::optional<IconDirectory> groupOf(Reader& reader, const ModuleIcons& icons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= icons.groups.size()) return std::nullopt;
    const View file = whole(reader);
    const Place group = icons.groups[static_cast<std::size_t>(index)];
    if (!fits(file, group.offset, group.size)) return std::nullopt;
    const View bytes{&reader, group.offset, group.size};
    if (bytes.size() < kGroupHeader || u16(bytes, 0) != 0 || u16(bytes, 2) != 1) return std::nullopt;
    const std::uint64_t count = u16(bytes, 4);
    if (count == 0 || !fits(bytes, kGroupHeader, count * kGroupEntry)) return std::nullopt;
    IconDirectory directory;
    directory.type = 1;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t e = kGroupHeader + i * kGroupEntry;
        const auto id = static_cast<std::uint16_t>(u16(bytes, e + 12));
        const auto image = std::lower_bound(icons.images.begin(), icons.images.end(), id,
                                            [](const ModuleIcons::Image& a, std::uint16_t b) { return a.id < b; });
        if (image == icons.images.end() || image->id != id || !fits(file, image->place.offset, image->place.size))
            return std::nullopt;
        total += image->place.size;
        if (total > file.size()) return std::nullopt;
        IconEntry entry;
        entry.width = bytes[e] == 0 ? 256 : static_cast<int>(bytes[e]);
        entry.height = bytes[e + 1] == 0 ? 256 : static_cast<int>(bytes[e + 1]);
        entry.offset = image->place.offset;
        entry.size = image->place.size;
        const auto head = reader.copy(entry.offset, std::min<std::size_t>(entry.size, kImageHead));
        if (!head) return std::nullopt;
        IconEntry described;
        described.size = static_cast<std::uint32_t>(head->size());
        describeIconImage(*head, described, static_cast<int>(u16(bytes, e + 6)), static_cast<int>(bytes[e + 2]));
        entry.bitCount = described.bitCount;
        entry.png = described.png;
        directory.entries.push_back(entry);
    }
    if (reader.failed()) return std::nullopt;
    return directory;
}

// The bytes of an icon or cursor file its loader may look at.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> iconFile(Reader& reader, PixelBudget budget) {
    return reader.copy(0, static_cast<std::size_t>(std::min(reader.size(), iconFileBytes(budget))));
}

}  // namespace

std::uint64_t iconFileBytes(PixelBudget budget) {
    const auto pixels = static_cast<std::uint64_t>(std::clamp<std::int64_t>(budget.maxPixels, 0, kMaxPixels));
    // A row is padded to 4 bytes: a picture one pixel wide takes 4 bytes a row for its colours
    // and 4 for its mask, 8 a pixel; the header may be the largest bitmap header, 124 bytes.
    return 6 + std::uint64_t{65535} * 16 + 124 + kColourTable + 9 * pixels;
}

std::optional<ModuleIcons> readModuleIcons(ByteSource& file) {
    Reader reader(file);
    return readModule(reader);
}

std::optional<ModuleIcons> readModuleIcons(std::span<const std::uint8_t> file) {
    MemoryBytes source(file);
    return readModuleIcons(source);
}

std::optional<IconDirectory> moduleIconGroup(std::span<const std::uint8_t> file, const ModuleIcons& icons, int index) {
    MemoryBytes source(file);
    Reader reader(source);
    return groupOf(reader, icons, index);
}

int extractIconCount(ByteSource& file) {
    Reader reader(file);
    if (const auto icons = readModule(reader))
        return static_cast<int>(std::min<std::size_t>(icons->groups.size(), 0x7FFFFFFF));
    const auto bytes = iconFile(reader, kIconFileBudget);
    return bytes && readIconDirectory(*bytes) ? 1 : 0;
}

int extractIconCount(std::span<const std::uint8_t> file) {
    MemoryBytes source(file);
    return extractIconCount(source);
}

std::optional<Bitmap> extractSmallIcon(ByteSource& file, int index, int bitsPerPixel, PixelBudget budget) {
    constexpr int kSmallIcon = 16;
    if (index < 0) return std::nullopt;
    Reader reader(file);
    if (const auto icons = readModule(reader)) {
        const auto group = groupOf(reader, *icons, index);
        if (!group) return std::nullopt;
        const int chosen = chooseIconImage(*group, kSmallIcon, bitsPerPixel);
        if (chosen < 0) return std::nullopt;
        // Only the picked image is read, and of it no more than its header, a colour table and
        // the largest picture the budget allows need.
        IconEntry entry = group->entries[static_cast<std::size_t>(chosen)];
        const View image{&reader, entry.offset, entry.size};
        const std::uint64_t headerSize = image.size() >= 4 ? u32(image, 0) : 0;
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(std::clamp<std::int64_t>(budget.maxPixels, 0, kMaxPixels));
        const std::uint64_t needed = headerSize + kColourTable + 9 * pixels;
        const auto bytes =
            reader.copy(entry.offset, static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, needed)));
        if (!bytes || reader.failed()) return std::nullopt;
        entry.offset = 0;
        entry.size = static_cast<std::uint32_t>(bytes->size());
        IconDirectory one;
        one.type = group->type;
        one.entries.push_back(entry);
        return loadIconImage(*bytes, one, kSmallIcon, bitsPerPixel, budget);
    }
    if (index != 0) return std::nullopt;
    const auto bytes = iconFile(reader, budget);
    if (!bytes || !readIconDirectory(*bytes)) return std::nullopt;
    return loadIconFile(*bytes, kSmallIcon, bitsPerPixel, budget);
}

std::optional<Bitmap> extractSmallIcon(std::span<const std::uint8_t> file, int index, int bitsPerPixel,
                                       PixelBudget budget) {
    MemoryBytes source(file);
    return extractSmallIcon(source, index, bitsPerPixel, budget);
}

}  // namespace gfx
