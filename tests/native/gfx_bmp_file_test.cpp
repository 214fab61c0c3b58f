// BMP files read from disk header first: the head, then only the bytes the picture needs, on
// the file system in memory (which counts what it hands out) and on real files, with a 1 GB
// sparse file whose whole reading would take a gigabyte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bmp_bombs.h"
#include "gfx/bmp.h"
#include "ports/bitmap_file.h"
#include "themes/theme_apply.h"
#include "ui/headless/files_headless.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

gfx::Bitmap ramp(int width, int height) {
    gfx::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) b.setPixel(x, y, gfx::rgb(x * 9 % 256, y * 13 % 256, (x + y) % 256));
    return b;
}

Bytes withTail(Bytes file, std::size_t tail) {
    file.resize(file.size() + tail, 0x5A);
    return file;
}

constexpr std::size_t kTail = std::size_t{8} << 20;  // 8 MB after the picture

// Each kind of file: what the header-first read must give and how much it may read at most.
TEST(BitmapFile, ReadsTheHeadThenOnlyThePicture) {
    const gfx::Bitmap picture = ramp(24, 20);
    const Bytes plain = gfx::writeBmp(picture, 24).bytes;
    const gfx::Bitmap tiny = ramp(4, 4);
    const Bytes small = gfx::writeBmp(tiny, 24).bytes;
    const struct {
        const char* name;
        Bytes file;
        const gfx::Bitmap* picture;
        bool readable;
        bool accepted;
        std::size_t mostRead;
    } rows[] = {
        // A file shorter than the head is read once, whole.
        {"small file", small, &tiny, true, true, small.size()},
        {"picture", plain, &picture, true, true, gfx::kBmpHeadBytes + plain.size()},
        // A picture followed by 8 MB: the head, then the picture's bytes.
        {"picture then 8 MB", withTail(plain, kTail), &picture, true, true, gfx::kBmpHeadBytes + plain.size()},
        // A header claiming far more than the budget, followed by 8 MB: the head only.
        {"over the budget", withTail(qim_test::bmpBomb(qim_test::BombKind::Rle8, 8192, 8192), kTail), nullptr, true,
         false, gfx::kBmpHeadBytes},
        // Not a bitmap at all: the head only.
        {"no bitmap", Bytes(kTail, 0x20), nullptr, true, false, gfx::kBmpHeadBytes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ui::MemoryFileSystem files;
        files.setFile("C:\\t\\face.bmp", row.file);
        const ui::BitmapFile read = ui::readBitmapFile(files, "C:\\t\\face.bmp", gfx::kThemeBitmapBudget);
        EXPECT_EQ(read.readable, row.readable);
        ASSERT_EQ(read.bitmap.has_value(), row.accepted);
        if (row.accepted) {
            EXPECT_TRUE(read.bitmap->samePixels(*row.picture));
        }
        EXPECT_LE(files.bytesRead(), row.mostRead);
    }
    ui::MemoryFileSystem none;
    EXPECT_FALSE(ui::readBitmapFile(none, "C:\\t\\face.bmp", gfx::kThemeBitmapBudget).readable);
}

// The panel's theme bitmaps and the converter's bitmap sources go through the same read.
TEST(BitmapFile, ThemeAndIconBitmapsAreReadHeaderFirst) {
    ui::MemoryFileSystem files;
    const gfx::Bitmap picture = ramp(32, 32);
    files.setFile("C:\\t\\img1.bmp", withTail(gfx::writeBmp(picture, 24).bytes, kTail));
    for (gfx::PixelBudget budget : {gfx::kThemeBitmapBudget, gfx::kIconFileBudget}) {
        const std::size_t before = files.bytesRead();
        const auto bitmap = themes::loadBitmapFile(files, "C:\\t\\img1.bmp", budget);
        ASSERT_TRUE(bitmap.has_value());
        EXPECT_TRUE(bitmap->samePixels(picture));
        EXPECT_LT(files.bytesRead() - before, std::size_t{64} * 1024);
    }
}

// Real files: a prefix is read as far as asked, and a 1 GB file (sparse: its blocks are
// never written) with a small picture at its start is read in well under a second.
TEST(BitmapFile, RealFilesAreReadAsFarAsAsked) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qim_bmp_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / "face.bmp";
    const gfx::Bitmap picture = ramp(24, 355);
    const Bytes file = gfx::writeBmp(picture, 24).bytes;
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);

    ui::PosixFileSystem files;
    const auto prefix = files.readPrefix(path.string(), 100);
    ASSERT_TRUE(prefix.has_value());
    EXPECT_EQ(prefix->size(), 100u);
    EXPECT_TRUE(std::equal(prefix->begin(), prefix->end(), file.begin()));

    const auto started = std::chrono::steady_clock::now();
    const ui::BitmapFile read = ui::readBitmapFile(files, path.string(), gfx::kThemeBitmapBudget);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(read.bitmap.has_value());
    EXPECT_TRUE(read.bitmap->samePixels(picture));
    EXPECT_LT(took, std::chrono::milliseconds(200));
    EXPECT_FALSE(files.readPrefix((dir / "missing.bmp").string(), 100).has_value());
    std::filesystem::remove_all(dir);
}

}  // namespace
