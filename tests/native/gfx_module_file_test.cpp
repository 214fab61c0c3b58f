// Program, library and icon files read in parts: the file systems' range reads on short
// files, and the icons port reading a large library only where its tables and images lie, in
// memory (which counts what it hands out) and on a sparse 200 MB file on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gfx/icon_read.h"
#include "gfx/module_icons.h"
#include "gfx_test_files.h"
#include "ui/headless/files_headless.h"
#include "ui/icons_port.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kIcons = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/icons";

Bytes fixture(const std::string& name) {
    auto data = gfxtest::readFile(kIcons / name);
    EXPECT_TRUE(data.has_value()) << name;
    return data.value_or(Bytes{});
}

std::uint32_t u32(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
void setU32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The sound library with `gap` bytes between its headers and its one section (the resources),
// which is moved that far, and `tail` bytes after it.
Bytes spreadLibrary(std::size_t gap, std::size_t tail) {
    const Bytes file = fixture("modules/sound.dll");
    const std::size_t pe = u32(file, 0x3C);
    const std::size_t optionalSize = static_cast<std::size_t>(file[pe + 20] | (file[pe + 21] << 8));
    const std::size_t section = pe + 24 + optionalSize;
    const std::uint32_t rawOffset = u32(file, section + 20);
    Bytes spread(file.begin(), file.begin() + rawOffset);
    spread.resize(spread.size() + gap, 0xCC);
    spread.insert(spread.end(), file.begin() + rawOffset, file.end());
    spread.resize(spread.size() + tail, 0x5A);
    setU32(spread, section + 20, static_cast<std::uint32_t>(rawOffset + gap));
    return spread;
}

Bytes withTail(Bytes file, std::size_t tail) {
    file.resize(file.size() + tail, 0x5A);
    return file;
}

std::vector<gfx::Pixel> pixelsOf(const std::optional<gfx::Bitmap>& b) {
    if (!b) return {};
    return {b->pixels().begin(), b->pixels().end()};
}

// A file system that holds small files only and reads them whole: the port's own range read.
class WholeFiles final : public ui::FileSystem {
public:
    explicit WholeFiles(ui::FileSystem& files) : files_(files) {}
    bool exists(const std::string& path) override { return files_.exists(path); }
    bool isFile(const std::string& path) override { return files_.isFile(path); }
    std::optional<ui::Bytes> readFile(const std::string& path) override { return files_.readFile(path); }
    bool writeFileAtomic(const std::string& path, const ui::Bytes& data) override {
        return files_.writeFileAtomic(path, data);
    }
    bool deleteFile(const std::string& path) override { return files_.deleteFile(path); }
    std::string currentDirectory() override { return files_.currentDirectory(); }
    bool setCurrentDirectory(const std::string& path) override { return files_.setCurrentDirectory(path); }

private:
    ui::FileSystem& files_;
};

// Real files with a count of the bytes their reads hand out.
class CountedFiles final : public ui::FileSystem {
public:
    bool exists(const std::string& path) override { return files_.exists(path); }
    bool isFile(const std::string& path) override { return files_.isFile(path); }
    std::optional<ui::Bytes> readFile(const std::string& path) override { return counted(files_.readFile(path)); }
    std::optional<ui::Bytes> readPrefix(const std::string& path, std::size_t maxBytes) override {
        return counted(files_.readPrefix(path, maxBytes));
    }
    std::optional<ui::FileRange> readRange(const std::string& path, std::uint64_t offset,
                                           std::size_t maxBytes) override {
        auto range = files_.readRange(path, offset, maxBytes);
        if (range) bytesRead += range->bytes.size();
        return range;
    }
    bool writeFileAtomic(const std::string& path, const ui::Bytes& data) override {
        return files_.writeFileAtomic(path, data);
    }
    bool deleteFile(const std::string& path) override { return files_.deleteFile(path); }
    std::string currentDirectory() override { return files_.currentDirectory(); }
    bool setCurrentDirectory(const std::string& path) override { return files_.setCurrentDirectory(path); }

    std::size_t bytesRead = 0;

private:
    std::optional<ui::Bytes> counted(std::optional<ui::Bytes> bytes) {
        if (bytes) bytesRead += bytes->size();
        return bytes;
    }
    ui::PosixFileSystem files_;
};

std::string text(const ui::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every file system gives what lies inside the file, as far as it reaches, and the file's size.
TEST(FileRanges, ARangeGivesWhatTheFileHoldsThere) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qim_file_ranges_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string disk = (dir / "ten.bin").string();
    std::ofstream(disk, std::ios::binary) << "0123456789";
    ui::PosixFileSystem posix;
    ui::MemoryFileSystem memory;
    memory.setFile("C:\\ten.bin", std::string("0123456789"));
    WholeFiles whole(memory);
    const struct {
        const char* name;
        ui::FileSystem* files;
        std::string path;
        std::string missing;
    } systems[] = {
        {"posix", &posix, disk, (dir / "none.bin").string()},
        {"memory", &memory, "C:\\ten.bin", "C:\\none.bin"},
        {"read whole", &whole, "C:\\ten.bin", "C:\\none.bin"},
    };
    const struct {
        std::uint64_t offset;
        std::size_t length;
        const char* bytes;
        // clang-format off
    } ranges[] = {
        {0, 4, "0123"}, {3, 0, ""}, {6, 4, "6789"},
        {8, 10, "89"},                    // the file ends first
        {10, 5, ""}, {100, 5, ""},        // at or past the end: nothing of it, and no failure
        {std::uint64_t{1} << 40, 5, ""},  // far past any file
        {0, std::size_t(-1), "0123456789"},
    };
    // clang-format on
    for (const auto& system : systems) {
        SCOPED_TRACE(system.name);
        for (const auto& range : ranges) {
            SCOPED_TRACE(range.offset);
            const auto read = system.files->readRange(system.path, range.offset, range.length);
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(text(read->bytes), range.bytes);
            EXPECT_EQ(read->fileSize, 10u);
        }
        EXPECT_FALSE(system.files->readRange(system.missing, 0, 4).has_value());
    }
    EXPECT_FALSE(posix.readRange(dir.string(), 0, 4).has_value());  // a folder is no file
    memory.setUnreadable("C:\\ten.bin", true);
    EXPECT_FALSE(memory.readRange("C:\\ten.bin", 0, 4).has_value());
    std::filesystem::remove_all(dir);
}

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

// A library of 16 MB with its resources in the middle, the icon libraries followed by 8 MB
// and an icon file by more than its loader looks at: the icons port gives their icons as from the plain files, each call
// reading only their tables and images (a few pages of 64 KB), an icon file as far as its loader looks.
TEST(ModuleFile, ALargeFileIsReadOnlyAroundItsIcons) {
    const std::size_t iconFile = static_cast<std::size_t>(gfx::iconFileBytes());
    const struct {
        const char* name;
        const char* plain;
        std::size_t gap;   // bytes before a library's resources
        std::size_t tail;  // bytes after the file
        int count;
        std::size_t mostRead;  // by each call
    } rows[] = {
        {"library, resources between 8 MB", "modules/sound.dll", 8 * kMegabyte, 8 * kMegabyte, 2, 256 * 1024},
        {"64-bit library then 8 MB", "modules/sound64.dll", 0, 8 * kMegabyte, 2, 256 * 1024},
        {"icon library then 8 MB", "modules/sound.icl", 0, 8 * kMegabyte, 2, 256 * 1024},
        {"icon file then more", "full32.ico", 0, iconFile + kMegabyte, 1, 64 * 1024 + iconFile},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes plain = fixture(row.plain);
        ui::MemoryFileSystem files;
        files.setFile("C:\\big", row.gap > 0 ? spreadLibrary(row.gap, row.tail) : withTail(plain, row.tail));
        ui::FileIcons icons(files);
        std::size_t before = files.bytesRead();
        const auto readSince = [&] {
            const std::size_t read = files.bytesRead() - before;
            before = files.bytesRead();
            return read;
        };
        EXPECT_EQ(icons.iconCount("C:\\big"), row.count);
        EXPECT_LE(readSince(), row.mostRead);
        for (int index = 0; index < row.count; ++index) {
            const auto icon = icons.smallIcon("C:\\big", index);
            ASSERT_TRUE(icon.has_value()) << index;
            EXPECT_EQ(pixelsOf(icon), pixelsOf(gfx::extractSmallIcon(plain, index, 32))) << index;
            EXPECT_LE(readSince(), row.mostRead) << index;
        }
        EXPECT_FALSE(icons.smallIcon("C:\\big", row.count).has_value());
        EXPECT_LE(readSince(), row.mostRead);
    }
    // An icon file the loader loads: no further than its loader looks.
    ui::MemoryFileSystem files;
    files.setFile("C:\\big.ico", withTail(fixture("full32.ico"), iconFile + kMegabyte));
    ui::FileIcons icons(files);
    const auto icon = icons.loadIcon("C:\\big.ico", ui::IconColors::Full);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(pixelsOf(icon), pixelsOf(gfx::loadIconFile(fixture("full32.ico"), 16, 32)));
    EXPECT_LE(files.bytesRead(), iconFile);
}

// A damaged table is refused the same when the file is read in parts, and a file that cannot
// be read gives no icon.
TEST(ModuleFile, ReadInPartsTheDamagedFilesAreRefused) {
    const struct {
        const char* name;
        int count;
    } rows[] = {
        {"types_past_end.dll", 0},      {"data_outside.dll", 0}, {"cut_half.dll", 0},
        {"far_image.icl", 0},           {"icons_65535.icl", 0},  {"group_65535.dll", 1},
        {"group_repeats_image.dll", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ui::MemoryFileSystem files;
        files.setFile("C:\\m", fixture(std::string("modules/") + row.name));
        ui::FileIcons icons(files);
        EXPECT_EQ(icons.iconCount("C:\\m"), row.count);
        EXPECT_FALSE(icons.smallIcon("C:\\m", 0).has_value());
    }
    ui::MemoryFileSystem files;
    files.setFile("C:\\sound.dll", fixture("modules/sound.dll"));
    files.setUnreadable("C:\\sound.dll", true);
    ui::FileIcons icons(files);
    EXPECT_EQ(icons.iconCount("C:\\sound.dll"), 0);
    EXPECT_FALSE(icons.smallIcon("C:\\sound.dll", 0).has_value());
    EXPECT_EQ(icons.iconCount("C:\\none.dll"), 0);
}

// A 200 MB library on disk (sparse: only its headers and its resources at the end are
// written) gives its icons in a few reads.
TEST(ModuleFile, ASparse200MegabyteLibraryOnDiskConvertsFast) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qim_module_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "big.dll").string();
    const Bytes plain = fixture("modules/sound.dll");
    const std::size_t total = 200 * kMegabyte;
    const Bytes small = spreadLibrary(0, 0);
    const std::size_t pe = u32(small, 0x3C);
    const std::size_t section = pe + 24 + static_cast<std::size_t>(small[pe + 20] | (small[pe + 21] << 8));
    const std::uint32_t rawOffset = u32(small, section + 20);
    const std::size_t resources = small.size() - rawOffset;
    Bytes headers(small.begin(), small.begin() + rawOffset);
    setU32(headers, section + 20, static_cast<std::uint32_t>(total - resources));
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(headers.data()), static_cast<std::streamsize>(headers.size()));
    }
    std::filesystem::resize_file(path, total - resources);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(small.data() + rawOffset), static_cast<std::streamsize>(resources));
    }
    ASSERT_EQ(std::filesystem::file_size(path), total);

    CountedFiles files;
    ui::FileIcons icons(files);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(icons.iconCount(path), 2);
    const auto icon = icons.smallIcon(path, 1);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(pixelsOf(icon), pixelsOf(gfx::extractSmallIcon(plain, 1, 32)));
    EXPECT_LE(files.bytesRead, std::size_t{512} * 1024);
    EXPECT_LT(took, std::chrono::milliseconds(200));
    std::filesystem::remove_all(dir);
}

}  // namespace
