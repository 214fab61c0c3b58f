// A bitmap resource as a whole BMP file. The resource compiler stores a bitmap without its
// 14-byte file header; this rebuilds that header, so the program's own BMP reader handles
// linked bitmaps and files alike. The same holds for any packed bitmap (a header, its colour
// table or masks, then the pixels).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gfx {

// The BMP file for the resource bytes (an info header, a colour table or bit masks, then
// the pixels). Nothing when the bytes cannot be a bitmap: too short for its header, an
// unknown header size, or a colour table that runs past the end.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> bitmapFileFromResource(const std::uint8_t* data,
                                                                              std::size_t size);

}  // namespace gfx
