// The icon readers of program and library files (see module_icons.h).
#include "gfx/module_icons.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

using Bytes = std::span<const std::uint8_t>;
using Place = ModuleIcons::Place;

[[nodiscard]] std::uint32_t u16(Bytes b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}
[[nodiscard]] std::uint32_t u32(Bytes b, std::size_t at) { return u16(b, at) | (u16(b, at + 2) << 16); }

// Whether `length` bytes from `at` lie inside `b` (without overflow).
[[nodiscard]] bool fits(Bytes b, std::uint64_t at, std::uint64_t length) {
    return at <= b.size() && length <= b.size() - at;
}

constexpr std::uint32_t kIconType = 3;
constexpr std::uint32_t kGroupIconType = 14;
constexpr std::size_t kGroupHeader = 6;
constexpr std::size_t kGroupEntry = 14;

// ---- PE: a section table maps the resources' addresses to the file ----

struct Section {
    std::uint32_t address = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class PeResources {
public:
    PeResources(Bytes file, std::vector<Section> sections) : file_(file), sections_(std::move(sections)) {}

    // The file bytes at a relative virtual address, as far as its section holds them in the
    // file; empty when no section holds it.
    [[nodiscard]] Bytes at(std::uint32_t address) const {
        for (const Section& s : sections_) {
            if (address < s.address || address - s.address >= s.rawSize) continue;
            const std::uint64_t offset = static_cast<std::uint64_t>(s.rawOffset) + (address - s.address);
            if (offset >= file_.size()) return {};
            const std::uint64_t inSection = s.rawSize - (address - s.address);
            return file_.subspan(static_cast<std::size_t>(offset),
                                 static_cast<std::size_t>(std::min<std::uint64_t>(inSection, file_.size() - offset)));
        }
        return {};
    }

    // The place in the file of a data entry at `entry` of the resource table; nothing when the
    // entry or its data lie outside.
    [[nodiscard]] std::optional<Place> data(Bytes table, std::uint32_t entry) const {
        if (!fits(table, entry, 16)) return std::nullopt;
        const std::uint32_t address = u32(table, entry);
        const std::uint32_t size = u32(table, entry + 4);
        const Bytes bytes = at(address);
        if (bytes.empty() || size > bytes.size()) return std::nullopt;
        return Place{static_cast<std::uint32_t>(bytes.data() - file_.data()), size};
    }

private:
    Bytes file_;
    std::vector<Section> sections_;
};

constexpr std::uint32_t kSubdirectory = 0x80000000u;

// The entries of the resource directory at `at` of the table: (name or number, offset) pairs;
// nothing when the directory does not lie inside the table.
[[nodiscard]] std::optional<std::vector<std::pair<std::uint32_t, std::uint32_t>>> directoryEntries(Bytes table,
                                                                                                   std::uint32_t at) {
    if (!fits(table, at, 16)) return std::nullopt;
    const std::uint64_t count = static_cast<std::uint64_t>(u16(table, at + 12)) + u16(table, at + 14);
    if (!fits(table, static_cast<std::uint64_t>(at) + 16, count * 8)) return std::nullopt;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto e = static_cast<std::size_t>(at + 16 + i * 8);
        entries.emplace_back(u32(table, e), u32(table, e + 4));
    }
    return entries;
}

// The resources of one type: for each name or number, the place of its first language.
// Nothing when any of its tables or data lie outside.
[[nodiscard]] std::optional<std::vector<std::pair<std::uint32_t, Place>>> peResourcesOfType(const PeResources& pe,
                                                                                            Bytes table,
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
            if (!languages || languages->empty() || (languages->front().second & kSubdirectory) != 0) return std::nullopt;
            dataEntry = languages->front().second;
        }
        const auto place = pe.data(table, dataEntry);
        if (!place) return std::nullopt;
        found.emplace_back(name, *place);
    }
    return found;
}

[[nodiscard]] std::optional<ModuleIcons> readPe(Bytes file, std::uint32_t header) {
    const std::uint64_t coff = static_cast<std::uint64_t>(header) + 4;
    if (!fits(file, coff, 20)) return std::nullopt;
    const std::uint32_t sectionCount = u16(file, static_cast<std::size_t>(coff + 2));
    const std::uint32_t optionalSize = u16(file, static_cast<std::size_t>(coff + 16));
    const std::uint64_t optional = coff + 20;
    if (!fits(file, optional, optionalSize) || optionalSize < 2) return std::nullopt;
    const std::uint32_t magic = u16(file, static_cast<std::size_t>(optional));
    std::uint64_t countAt = 0;
    if (magic == 0x10B) countAt = 92;
    else if (magic == 0x20B) countAt = 108;
    else return std::nullopt;
    if (countAt + 4 > optionalSize) return std::nullopt;
    const std::uint32_t directoryCount = u32(file, static_cast<std::size_t>(optional + countAt));
    // The resource table is the third data directory.
    const std::uint64_t resourceDirectory = countAt + 4 + 2 * 8;
    if (directoryCount < 3 || resourceDirectory + 8 > optionalSize) return std::nullopt;
    const std::uint32_t resourceAddress = u32(file, static_cast<std::size_t>(optional + resourceDirectory));
    const std::uint64_t sectionsAt = optional + optionalSize;
    if (!fits(file, sectionsAt, static_cast<std::uint64_t>(sectionCount) * 40)) return std::nullopt;
    std::vector<Section> sections;
    sections.reserve(sectionCount);
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const auto s = static_cast<std::size_t>(sectionsAt + static_cast<std::uint64_t>(i) * 40);
        sections.push_back({u32(file, s + 12), u32(file, s + 16), u32(file, s + 20)});
    }
    ModuleIcons icons;
    if (resourceAddress == 0) return icons;
    const PeResources pe(file, std::move(sections));
    const Bytes table = pe.at(resourceAddress);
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

[[nodiscard]] std::optional<ModuleIcons> readNe(Bytes file, std::uint32_t header) {
    if (!fits(file, header, 64)) return std::nullopt;
    const std::uint64_t tableAt = static_cast<std::uint64_t>(header) + u16(file, static_cast<std::size_t>(header) + 0x24);
    if (!fits(file, tableAt, 2)) return std::nullopt;
    const std::uint32_t shift = u16(file, static_cast<std::size_t>(tableAt));
    if (shift > 16) return std::nullopt;
    ModuleIcons icons;
    std::uint64_t at = tableAt + 2;
    for (;;) {
        if (!fits(file, at, 2)) return std::nullopt;
        const std::uint32_t type = u16(file, static_cast<std::size_t>(at));
        if (type == 0) break;
        if (!fits(file, at, 8)) return std::nullopt;
        const std::uint64_t count = u16(file, static_cast<std::size_t>(at + 2));
        at += 8;
        if (!fits(file, at, count * 12)) return std::nullopt;
        for (std::uint64_t i = 0; i < count; ++i, at += 12) {
            const auto e = static_cast<std::size_t>(at);
            if (type != (0x8000u | kIconType) && type != (0x8000u | kGroupIconType)) continue;
            const std::uint64_t offset = static_cast<std::uint64_t>(u16(file, e)) << shift;
            const std::uint64_t length = static_cast<std::uint64_t>(u16(file, e + 2)) << shift;
            const std::uint32_t id = u16(file, e + 6);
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

}  // namespace

std::optional<ModuleIcons> readModuleIcons(Bytes file) {
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') return std::nullopt;
    const std::uint32_t header = u32(file, 0x3C);
    std::optional<ModuleIcons> icons;
    if (fits(file, header, 4) && std::memcmp(file.data() + header, "PE\0\0", 4) == 0) icons = readPe(file, header);
    else if (fits(file, header, 2) && file[header] == 'N' && file[header + 1] == 'E') icons = readNe(file, header);
    if (icons) {
        std::stable_sort(icons->images.begin(), icons->images.end(),
                         [](const ModuleIcons::Image& a, const ModuleIcons::Image& b) { return a.id < b.id; });
    }
    return icons;
}

std::optional<IconDirectory> moduleIconGroup(Bytes file, const ModuleIcons& icons, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= icons.groups.size()) return std::nullopt;
    const Place group = icons.groups[static_cast<std::size_t>(index)];
    if (!fits(file, group.offset, group.size)) return std::nullopt;
    const Bytes bytes = file.subspan(group.offset, group.size);
    if (bytes.size() < kGroupHeader || u16(bytes, 0) != 0 || u16(bytes, 2) != 1) return std::nullopt;
    const std::uint64_t count = u16(bytes, 4);
    if (count == 0 || !fits(bytes, kGroupHeader, count * kGroupEntry)) return std::nullopt;
    IconDirectory directory;
    directory.type = 1;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto e = static_cast<std::size_t>(kGroupHeader + i * kGroupEntry);
        const auto id = static_cast<std::uint16_t>(u16(bytes, e + 12));
        const auto image = std::lower_bound(icons.images.begin(), icons.images.end(), id,
                                            [](const ModuleIcons::Image& a, std::uint16_t b) { return a.id < b; });
        if (image == icons.images.end() || image->id != id || !fits(file, image->place.offset, image->place.size))
            return std::nullopt;
        total += image->place.size;
        if (total > file.size()) return std::nullopt;
        IconEntry entry;
        entry.width = bytes[e] == 0 ? 256 : bytes[e];
        entry.height = bytes[e + 1] == 0 ? 256 : bytes[e + 1];
        entry.offset = image->place.offset;
        entry.size = image->place.size;
        describeIconImage(file, entry, static_cast<int>(u16(bytes, e + 6)), bytes[e + 2]);
        directory.entries.push_back(entry);
    }
    return directory;
}

int extractIconCount(Bytes file) {
    if (const auto icons = readModuleIcons(file)) return static_cast<int>(std::min<std::size_t>(icons->groups.size(), 0x7FFFFFFF));
    return readIconDirectory(file) ? 1 : 0;
}

std::optional<Bitmap> extractSmallIcon(Bytes file, int index, int bitsPerPixel, PixelBudget budget) {
    constexpr int kSmallIcon = 16;
    if (index < 0) return std::nullopt;
    if (const auto icons = readModuleIcons(file)) {
        const auto group = moduleIconGroup(file, *icons, index);
        if (!group) return std::nullopt;
        return loadIconImage(file, *group, kSmallIcon, bitsPerPixel, budget);
    }
    if (index != 0 || !readIconDirectory(file)) return std::nullopt;
    return loadIconFile(file, kSmallIcon, bitsPerPixel, budget);
}

}  // namespace gfx
