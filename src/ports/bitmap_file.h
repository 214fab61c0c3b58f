// Reading a BMP file from disk header first: the file's first bytes are read and checked
// (format, size against the caller's pixel budget), and only then the bytes its picture
// needs, so a large file, or one that claims a picture past the budget, costs a few bytes
// of reading instead of the whole file.
#pragma once

#include <optional>
#include <string>

#include "gfx/bmp.h"
#include "ports/ports.h"

namespace ui {

struct BitmapFile {
    bool readable = false;              // the file could be opened and read
    std::optional<gfx::Bitmap> bitmap;  // the picture, when the file holds one within the budget
};

[[nodiscard]] BitmapFile readBitmapFile(FileSystem& files, const std::string& path, gfx::PixelBudget budget);

}  // namespace ui
