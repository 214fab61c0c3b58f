// libFuzzer target of the icon, cursor and animated-cursor readers: any bytes must give a
// picture or nothing, never a crash, an over-read or a runaway allocation. Every image the
// directory lists is read under the icon files' budget and must lie within it; the loader's
// result, when there is one, has the size asked for; an animated cursor's first frame lies
// inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gfx/icon_read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto directory = gfx::readIconDirectory(bytes)) {
        if (directory->entries.empty()) std::abort();
        for (const gfx::IconEntry& entry : directory->entries) {
            const auto image = gfx::readIconImage(bytes, entry);
            if (!image) continue;
            const std::int64_t pixels = static_cast<std::int64_t>(image->width()) * image->height();
            if (image->empty() || pixels > gfx::kIconFileBudget.maxPixels) std::abort();
        }
        const int chosen = gfx::chooseIconImage(*directory, 16, 4);
        if (chosen < -1 || chosen >= static_cast<int>(directory->entries.size())) std::abort();
    }
    if (const auto frame = gfx::animatedCursorFirstFrame(bytes)) {
        if (frame->data() < data || frame->data() + frame->size() > data + size) std::abort();
    }
    for (const int bits : {4, 32}) {
        const auto icon = gfx::loadIconFile(bytes, 16, bits);
        if (icon && (icon->width() != 16 || icon->height() != 16)) std::abort();
    }
    return 0;
}
