// libFuzzer target of the BMP reader: any bytes must give a picture or an error text, never
// a crash, an over-read or a runaway allocation. A picture it does give is written back at
// its writable depth and must read again at the same size, so the writer is exercised on
// whatever the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gfx/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gfx::BmpResult read = gfx::readBmp(std::span<const std::uint8_t>(data, size));
    if (read.ok() == !read.error.empty()) std::abort();
    if (!read.ok()) return 0;
    const gfx::Bitmap& picture = *read.bitmap;
    // Writing is linear in the picture; keep the fuzzer fast on the big ones.
    if (static_cast<std::int64_t>(picture.width()) * picture.height() > 1 << 16) return 0;
    const gfx::BmpBytes written = gfx::writeBmp(picture, gfx::writableDepth(picture.bitsPerPixel()));
    if (!written.ok()) std::abort();
    const gfx::BmpResult again = gfx::readBmp(written.bytes);
    if (!again.ok() || again.bitmap->width() != picture.width() || again.bitmap->height() != picture.height())
        std::abort();
    return 0;
}
