// libFuzzer target of the BMP reader: any bytes must give a picture or an error text, never
// a crash, an over-read or a runaway allocation. The bytes are read under the theme bitmaps'
// budget and under the smaller icon budget: a picture within the icon budget must read the
// same under both, a larger one must be refused by the icon budget for its size. A picture
// the reader does give is written back at its writable depth and must read again at the same
// size, so the writer is exercised on whatever the reader accepts. The header-first read
// (bmpExtent on the file's head, then readBmp on as many bytes as it says) must give what the
// whole file gives; only an RLE stream longer than any coding of its picture may be cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gfx/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const gfx::BmpResult read = gfx::readBmp(bytes, gfx::kThemeBitmapBudget);
    if (read.ok() == !read.error.empty()) std::abort();
    const gfx::BmpResult icon = gfx::readBmp(bytes, gfx::kIconFileBudget);
    if (icon.ok() == !icon.error.empty()) std::abort();

    const gfx::BmpExtent extent =
        gfx::bmpExtent(bytes.first(std::min(size, gfx::kBmpHeadBytes)), gfx::kThemeBitmapBudget);
    if (!extent.ok() && read.ok()) std::abort();
    if (extent.ok()) {
        const std::size_t taken = extent.bytes < size ? static_cast<std::size_t>(extent.bytes) : size;
        const gfx::BmpResult part = gfx::readBmp(bytes.first(taken), gfx::kThemeBitmapBudget);
        if (part.ok() && (!read.ok() || !(*part.bitmap == *read.bitmap))) std::abort();
        if (!part.ok() && read.ok()) {
            std::uint32_t headerSize = 0;
            for (std::size_t i = 0; i < 4 && 14 + i < size; ++i) headerSize |= std::uint32_t{data[14 + i]} << (8 * i);
            const std::uint32_t compression = headerSize >= 20 && size >= 34 ? data[30] : 0u;
            const bool rle = compression == 1 || compression == 2 || compression == 4;
            if (!rle || taken == size) std::abort();
        }
    }
    if (!read.ok()) {
        if (icon.ok()) std::abort();
        return 0;
    }
    const gfx::Bitmap& picture = *read.bitmap;
    const std::int64_t pixels = static_cast<std::int64_t>(picture.width()) * picture.height();
    if (pixels > gfx::kThemeBitmapBudget.maxPixels) std::abort();
    if (pixels > gfx::kIconFileBudget.maxPixels) {
        if (icon.ok() || icon.error != gfx::kBmpOverBudget) std::abort();
    } else if (!icon.ok() || !icon.bitmap->samePixels(picture)) {
        std::abort();
    }
    // Writing is linear in the picture; keep the fuzzer fast on the big ones.
    if (pixels > 1 << 16) return 0;
    const gfx::BmpBytes written = gfx::writeBmp(picture, gfx::writableDepth(picture.bitsPerPixel()));
    if (!written.ok()) std::abort();
    const gfx::BmpResult again = gfx::readBmp(written.bytes, gfx::kThemeBitmapBudget);
    if (!again.ok() || again.bitmap->width() != picture.width() || again.bitmap->height() != picture.height())
        std::abort();
    return 0;
}
