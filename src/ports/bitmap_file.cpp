// Reading a BMP file header first (see bitmap_file.h).
#include "ports/bitmap_file.h"

#include <limits>
#include <span>

namespace ui {

BitmapFile readBitmapFile(FileSystem& files, const std::string& path, gfx::PixelBudget budget) {
    BitmapFile result;
    std::optional<Bytes> data = files.readPrefix(path, gfx::kBmpHeadBytes);
    if (!data) return result;
    result.readable = true;
    const gfx::BmpExtent extent = gfx::bmpExtent(std::span<const std::uint8_t>(data->data(), data->size()), budget);
    if (!extent.ok()) return result;
    // The head read all of a file that short; a longer one is read again as far as needed.
    if (data->size() == gfx::kBmpHeadBytes && extent.bytes > data->size()) {
        if (extent.bytes > std::numeric_limits<std::size_t>::max()) return result;
        data = files.readPrefix(path, static_cast<std::size_t>(extent.bytes));
        if (!data) {
            result.readable = false;
            return result;
        }
    }
    gfx::BmpResult read = gfx::readBmp(std::span<const std::uint8_t>(data->data(), data->size()), budget);
    result.bitmap = std::move(read.bitmap);
    return result;
}

}  // namespace ui
