// libFuzzer target of the program and library readers (PE and NE resource tables) and of the
// shell's extraction on top: any bytes must give icons or nothing, never a crash, an
// over-read or a runaway allocation. Every group that reads lists images lying inside the
// file; every extracted icon is 16 x 16. Read in parts from a file system, through the icons
// port, the file gives the same icons.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gfx/module_icons.h"
#include "ui/headless/files_headless.h"
#include "ui/icons_port.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto icons = gfx::readModuleIcons(bytes)) {
        // A group can be no smaller than its header, so a file holds fewer groups than bytes.
        if (icons->groups.size() > size) std::abort();
        const int groups = static_cast<int>(icons->groups.size());
        for (int g = 0; g < groups && g < 64; ++g) {
            const auto group = gfx::moduleIconGroup(bytes, *icons, g);
            if (!group) continue;
            if (group->entries.empty()) std::abort();
            for (const gfx::IconEntry& e : group->entries)
                if (std::uint64_t{e.offset} + e.size > size) std::abort();
        }
    }
    const int count = gfx::extractIconCount(bytes);
    if (count < 0) std::abort();
    ui::MemoryFileSystem files;
    files.setFile("C:\\f", ui::Bytes(data, data + size));
    ui::FileIcons port(files);
    if (port.iconCount("C:\\f") != count) std::abort();
    for (int index = 0; index < count && index < 4; ++index) {
        for (const int bits : {4, 32}) {
            const auto icon = gfx::extractSmallIcon(bytes, index, bits);
            if (icon && (icon->width() != 16 || icon->height() != 16)) std::abort();
        }
        const auto inMemory = gfx::extractSmallIcon(bytes, index, ui::FileIcons::kScreenBits);
        const auto fromFile = port.smallIcon("C:\\f", index);
        if (inMemory.has_value() != fromFile.has_value() || (inMemory && !inMemory->samePixels(*fromFile)))
            std::abort();
    }
    return 0;
}
