// The icon readers of program and library files on the files fixtures/icons/make_modules.py
// writes: a 32-bit and a 64-bit PE library and a 16-bit NE icon library holding the images of
// pal4.ico and full32.ico in two groups, and the same files damaged the ways hostile or cut
// files are. The shell's extraction on top counts and extracts icons of every kind of file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gfx/icon_read.h"
#include "gfx/module_icons.h"
#include "gfx_test_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kIcons = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/icons";

Bytes fixture(const std::string& name) {
    auto data = gfxtest::readFile(kIcons / name);
    EXPECT_TRUE(data.has_value()) << name;
    return data.value_or(Bytes{});
}

std::vector<gfx::Pixel> pixelsOf(const std::optional<gfx::Bitmap>& b) {
    EXPECT_TRUE(b.has_value());
    if (!b) return {};
    return {b->pixels().begin(), b->pixels().end()};
}

// The bytes of the only image of an icon file.
Bytes onlyImage(const Bytes& iconFile) {
    const auto directory = gfx::readIconDirectory(iconFile);
    EXPECT_TRUE(directory && directory->entries.size() == 1);
    if (!directory || directory->entries.empty()) return {};
    const gfx::IconEntry& e = directory->entries.front();
    return Bytes(iconFile.begin() + e.offset, iconFile.begin() + e.offset + e.size);
}

Bytes placeBytes(const Bytes& file, const gfx::IconEntry& e) {
    return Bytes(file.begin() + e.offset, file.begin() + e.offset + e.size);
}

const char* const kSoundModules[] = {"modules/sound.dll", "modules/sound64.dll", "modules/sound.icl"};

TEST(ModuleIcons, TheGroupsAndTheirImagesAreFoundInEveryFormat) {
    const Bytes four = onlyImage(fixture("pal4.ico"));
    const Bytes full = onlyImage(fixture("full32.ico"));
    for (const char* name : kSoundModules) {
        SCOPED_TRACE(name);
        const Bytes file = fixture(name);
        const auto icons = gfx::readModuleIcons(file);
        ASSERT_TRUE(icons.has_value());
        ASSERT_EQ(icons->groups.size(), 2u);
        const auto first = gfx::moduleIconGroup(file, *icons, 0);
        ASSERT_TRUE(first.has_value());
        ASSERT_EQ(first->entries.size(), 2u);
        EXPECT_EQ(first->entries[0].bitCount, 4);
        EXPECT_EQ(first->entries[1].bitCount, 32);
        EXPECT_EQ(first->entries[0].width, 16);
        // An NE file rounds each resource up to its alignment: the image is at its start.
        Bytes got = placeBytes(file, first->entries[0]);
        got.resize(std::min(got.size(), four.size()));
        EXPECT_EQ(got, four);
        got = placeBytes(file, first->entries[1]);
        got.resize(std::min(got.size(), full.size()));
        EXPECT_EQ(got, full);
        const auto second = gfx::moduleIconGroup(file, *icons, 1);
        ASSERT_TRUE(second.has_value());
        ASSERT_EQ(second->entries.size(), 1u);
        EXPECT_EQ(second->entries[0].bitCount, 32);
        EXPECT_FALSE(gfx::moduleIconGroup(file, *icons, 2).has_value());
        EXPECT_FALSE(gfx::moduleIconGroup(file, *icons, -1).has_value());
    }
}

TEST(ModuleIcons, TheSmallIconIsTheGroupsImageTheLoaderPicks) {
    const Bytes fullIcon = fixture("full32.ico");
    const Bytes fourIcon = fixture("pal4.ico");
    for (const char* name : kSoundModules) {
        SCOPED_TRACE(name);
        const Bytes file = fixture(name);
        EXPECT_EQ(gfx::extractIconCount(file), 2);
        for (int index : {0, 1}) {
            const auto icon = gfx::extractSmallIcon(file, index, 32);
            ASSERT_TRUE(icon.has_value()) << index;
            EXPECT_EQ(pixelsOf(icon), pixelsOf(gfx::loadIconFile(fullIcon, 16, 32))) << index;
        }
        // A 16-colour screen takes the group's 4-bit image where it has one.
        const auto vga = gfx::extractSmallIcon(file, 0, 4);
        ASSERT_TRUE(vga.has_value());
        EXPECT_EQ(pixelsOf(vga), pixelsOf(gfx::loadIconFile(fourIcon, 16, 4)));
        EXPECT_FALSE(gfx::extractSmallIcon(file, 2, 32).has_value());
        EXPECT_FALSE(gfx::extractSmallIcon(file, -1, 32).has_value());
    }
}

TEST(ModuleIcons, TheShellCountsAnIconFileAsOneIconAndOtherFilesAsNone) {
    const struct {
        const char* name;
        int count;
        bool icon;
        // clang-format off
    } rows[] = {
        {"full32.ico", 1, true}, {"full32.cur", 1, true}, {"second_first.ani", 0, false}, {"src16.png", 0, false},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes file = fixture(row.name);
        EXPECT_EQ(gfx::extractIconCount(file), row.count);
        EXPECT_EQ(gfx::extractSmallIcon(file, 0, 32).has_value(), row.icon);
        EXPECT_FALSE(gfx::extractSmallIcon(file, 1, 32).has_value());
    }
    EXPECT_EQ(gfx::extractIconCount(Bytes{}), 0);
    EXPECT_EQ(gfx::extractIconCount(Bytes{'M', 'Z'}), 0);
}

// Each damaged file: whether its tables are refused whole (no icons at all), or it still
// lists its groups and the damaged group gives no icon.
TEST(ModuleIcons, DamagedFilesAreRefused) {
    const struct {
        const char* name;
        int count;
    } rows[] = {
        {"types_past_end.dll", 0},  // the root claims 65,535 types
        {"subdirectory_outside.dll", 0},
        {"data_outside.dll", 0},   // an image's data lies past every section
        {"data_too_long.dll", 0},  // an image's data claims more than its section holds
        {"cut_half.dll", 0},
        {"ne_138.exe", 0},                      // the NE header cut inside its resource table
        {"far_image.icl", 0},                   // an image offset far past the end
        {"icons_65535.icl", 0},                 // a type claiming 65,535 icons
        {"group_65535.dll", 1},                 // a group claiming 65,535 images
        {"group_longer_than_its_data.dll", 2},  // the group's entries run past its bytes
        {"group_missing_image.dll", 1},
        {"group_repeats_image.dll", 1},  // one image named 400 times: more bytes than the file
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes file = fixture(std::string("modules/") + row.name);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(gfx::extractIconCount(file), row.count);
        EXPECT_FALSE(gfx::extractSmallIcon(file, 0, 32).has_value());
        EXPECT_FALSE(gfx::extractSmallIcon(file, 0, 4).has_value());
    }
}

// Every cut of a sound file, and every byte of its tables set to 0xFF or 0: a picture of the
// small size or nothing, and no table read past the file.
TEST(ModuleIcons, EveryCutAndEveryBrokenByteGivesAnIconOrNothing) {
    for (const char* name : kSoundModules) {
        SCOPED_TRACE(name);
        const Bytes file = fixture(name);
        const auto icons = gfx::readModuleIcons(file);
        ASSERT_TRUE(icons.has_value());
        std::uint32_t dataStart = static_cast<std::uint32_t>(file.size());
        for (const auto& image : icons->images) dataStart = std::min(dataStart, image.place.offset);
        for (std::size_t length = 0; length < file.size(); ++length) {
            const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
            const auto icon = gfx::extractSmallIcon(cut, 0, 32);
            if (icon) {
                EXPECT_EQ(icon->width(), 16) << length;
            }
            // Cut before its first image, the file holds none.
            if (length < dataStart) {
                EXPECT_FALSE(icon.has_value()) << length;
            }
        }
        for (std::size_t at = 0; at < dataStart; ++at) {
            for (const std::uint8_t value : {std::uint8_t{0xFF}, std::uint8_t{0}}) {
                Bytes broken = file;
                broken[at] = value;
                const auto found = gfx::readModuleIcons(broken);
                if (found) {
                    for (int g = 0; g < static_cast<int>(found->groups.size()); ++g) {
                        const auto group = gfx::moduleIconGroup(broken, *found, g);
                        if (!group) continue;
                        for (const gfx::IconEntry& e : group->entries) {
                            ASSERT_LE(std::uint64_t{e.offset} + e.size, broken.size()) << at;
                        }
                    }
                }
                const auto icon = gfx::extractSmallIcon(broken, 0, 32);
                if (icon) {
                    EXPECT_EQ(icon->height(), 16) << at;
                }
            }
        }
    }
}

TEST(AnimatedCursorDamage, AFrameInsideTheFileIsReadAndOnePastItsEndIsNot) {
    const Bytes frame = fixture("full32.ico");
    const struct {
        const char* name;
        bool picture;
    } rows[] = {
        {"sound.ani", true},
        {"huge_riff.ani", true},       // the RIFF size claims 4 GB: read up to the file's end
        {"frames_2g.ani", true},       // the header claims 2^31 frames: only stored ones count
        {"list_past_end.ani", false},  // the frame list ends past the file
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Bytes file = fixture(std::string("modules/") + row.name);
        ASSERT_FALSE(file.empty());
        const auto icon = gfx::loadIconFile(file, 16, 32);
        ASSERT_EQ(icon.has_value(), row.picture);
        if (icon) {
            EXPECT_EQ(pixelsOf(icon), pixelsOf(gfx::loadIconFile(frame, 16, 32)));
        }
    }
}

}  // namespace
