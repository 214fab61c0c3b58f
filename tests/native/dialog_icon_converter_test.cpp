// The button picture converter, pixel for pixel: the folder token, the extension rule, the
// layers in their order (key colour, theme button, source, corners), each source kind, and
// the halving that keeps one pixel of every 2 x 2 block.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "dialog/icon_converter.h"
#include "gfx/bmp.h"
#include "themes/theme_apply.h"
#include "ui/headless/files_headless.h"
#include "ui/headless/icons_headless.h"
#include "ui/headless/resources_headless.h"

namespace {

using dialog::ColorStyle;
using dialog::ConverterOptions;
using dialog::kKeyFuchsia;
using dialog::kKeyLime;
using dialog::SourceKind;
using gfx::argb;
using gfx::Bitmap;
using gfx::rgb;

// The trailing backslash is part of the folder: a resolved token must end in exactly one
// separator, so "%qimpa%\img3.bmp" becomes "C:\Qim\img3.bmp" and the bare token gives the folder
// with its backslash.
constexpr const char* kFolder = "C:\\Qim\\";

// Icon files and program files with icons, as fixed pictures; records what was asked.
class FakeIcons final : public ui::Icons {
public:
    // A path that was never entered counts as a module with no icons. The lookup is an exact
    // string match, so a test must enter the path in the same letter case as the source text.
    int iconCount(const std::string& path) override {
        auto it = modules.find(path);
        return it == modules.end() ? 0 : static_cast<int>(it->second.size());
    }
    std::optional<Bitmap> smallIcon(const std::string& path, int index) override {
        // The bounds test also guards the operator[] below: an index passes only when the path is
        // already in the map, so asking for an unknown path never adds an empty entry to it.
        if (index < 0 || index >= iconCount(path)) return std::nullopt;
        return modules[path][static_cast<std::size_t>(index)];
    }
    std::optional<Bitmap> loadIcon(const std::string& path, ui::IconColors colors) override {
        const bool vgaColors = colors == ui::IconColors::Sixteen;
        // Noted before the lookup, so a load that finds nothing is still counted. The 16 is a
        // fixed side; only the colour form comes from the caller.
        asked.push_back({16, vgaColors});
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return vgaColors ? it->second.first : it->second.second;
    }

    // The position in the vector is the icon index within the program or library.
    std::map<std::string, std::vector<Bitmap>> modules;
    std::map<std::string, std::pair<Bitmap, Bitmap>> files;  // 16-colour form, full-colour form
    std::vector<std::pair<int, bool>> asked;
};

// A picture whose pixels tell their place: red = x, green = y.
Bitmap placed(int w, int h, int blue = 200) {
    // With the default blue of 200 a source can be told from the fixture's skin, which uses 77.
    // Pixel (0,0) is rgb(0,0,blue), and in a bitmap source that top-left colour is the transparent
    // one.
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, rgb(x, y, blue));
    return b;
}

ui::Bytes bmpFile(const Bitmap& b) {
    gfx::BmpBytes out = gfx::writeBmp(b, 24);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and does not compile
    // in a function that returns one.
    EXPECT_TRUE(out.ok()) << out.error;
    return out.bytes;
}

class IconConverterTest : public ::testing::Test {
protected:
    dialog::ConvertedPicture convert(const std::string& text, int index = 0) {
        // Options and skin are read from the fixture at the time of the call, so a test changes
        // them first and then converts, as often as it needs within one test.
        return converter.convert({text, index, kFolder}, options, skin);
    }

    // Members are built in the order they are declared, so the file system, the icons and the
    // no-picture image must stay above the converter that is constructed from them. Files and
    // icons added later by a test are still seen by the converter.
    ui::MemoryFileSystem files;
    FakeIcons icons;
    Bitmap noIcon = [] {
        // The green at (0,0) serves as the mask colour when this image is drawn, so everything
        // green gives way to the background. The red dot at (6,6) is the probe that tells this
        // image from the other pictures.
        Bitmap b(32, 32, rgb(0, 255, 0));  // key green around a white box with a red dot
        gfx::fillRect(b, {4, 4, 10, 10}, rgb(255, 255, 255));
        b.setPixel(6, 6, rgb(255, 0, 0));
        return b;
    }();
    dialog::IconConverter converter{files, icons, noIcon};
    ConverterOptions options;
    // Width and height differ so that a mix-up of the two axes in the stretching shows as wrong
    // pixels.
    Bitmap skin = placed(24, 20, 77);
};

TEST(IconConverterRules, TheFolderTokenIsResolvedWithoutRegardToCase) {
    // A separator of either kind after the token is swallowed, because the folder brings its own:
    // "%QiMpA%/sub\x.ico" gives one backslash before "sub". An unfinished token such as "%qimp" is
    // left as it stands.
    const struct {
        const char* text;
        const char* path;
    } rows[] = {
        {"%qimpa%\\img3.bmp", "C:\\Qim\\img3.bmp"},
        {"%QIMPA%\\img3.bmp", "C:\\Qim\\img3.bmp"},
        {"%QiMpA%/sub\\x.ico", "C:\\Qim\\sub\\x.ico"},
        {"%qimpa%", "C:\\Qim\\"},
        {"%qimpa%\\", "C:\\Qim\\"},
        {"%qimp", "%qimp"},
        {"D:\\%qimpa%\\x.bmp", "D:\\%qimpa%\\x.bmp"},  // only a leading token counts
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(dialog::resolvePictureSource(row.text, kFolder), row.path);
    }
}

TEST(IconConverterRules, TheExtensionIsTheNamesLastDotOnInLowerCase) {
    // A dot in a folder name does not count, whichever slash follows it, and a drive prefix
    // without a slash does no harm. A name that ends in a dot yields ".", which is different from
    // having no extension.
    const struct {
        const char* path;
        const char* extension;
        // clang-format off
    } rows[] = {
        {"C:\\Windows\\NOTEPAD.EXE", ".exe"}, {"C:\\a\\report.final.TXT", ".txt"}, {"C:\\dir.d\\file", ""},
        {"C:\\dir.d/file", ""},               {"shell32.Dll", ".dll"},              {"C:x.icl", ".icl"},
        {"C:\\Data\\Photos", ""},             {"name.", "."},                       {"", ""},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(dialog::lowerExtension(row.path), row.extension);
    }
    // The test takes the extension as lowerExtension returns it, with its dot and in lower case.
    // The ".exe2" below rules out a match on the beginning alone.
    for (const char* e : {".exe", ".dll", ".icl"}) EXPECT_TRUE(dialog::isModuleExtension(e)) << e;
    for (const char* e : {".ico", ".bmp", ".cur", "", ".exe2"}) EXPECT_FALSE(dialog::isModuleExtension(e)) << e;
}

TEST(IconConverterRules, HalvingKeepsTheTopLeftPixelOfEveryBlockUnmixed) {
    // Each pixel carries its own coordinates, so the result shows which one was kept: half (5,3)
    // must be rgb(10,6,200), the full pixel (10,6). Averaging or taking another pixel of the block
    // would change red or green.
    const Bitmap full = placed(32, 32);
    const Bitmap half = dialog::reduceByHalf(full);
    ASSERT_EQ(half.width(), 16);
    ASSERT_EQ(half.height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(half.pixel(x, y), rgb(2 * x, 2 * y, 200)) << x << "," << y;
}

TEST_F(IconConverterTest, AMissingSourceShowsTheNoPictureImageOnTheKeyColour) {
    // One text for each kind of source, bitmap, module and icon file. None of the files exists, so
    // all three must end the same way before the extension matters.
    for (const char* text : {"%qimpa%\\img1.bmp", "C:\\gone\\prog.exe", "C:\\gone\\x.ico"}) {
        SCOPED_TRACE(text);
        const auto result = convert(text);
        EXPECT_EQ(converter.lastKind(), SourceKind::NoPicture);
        // The expected picture is layered as the converter does it: the key colour first, then the
        // no-picture image with its own top-left colour left out.
        Bitmap expected(32, 32, kKeyLime);
        gfx::drawMasked(expected, 0, 0, noIcon, noIcon.pixel(0, 0));
        EXPECT_TRUE(result.full.samePixels(expected));
        EXPECT_TRUE(result.reduced.samePixels(dialog::reduceByHalf(expected)));
        // A fixed value beside the comparison, since the expected picture was drawn with the same
        // gfx helpers and could share a mistake with the result.
        EXPECT_EQ(result.full.pixel(6, 6), rgb(255, 0, 0));
    }
    // With fuchsia the no-picture image's green parts are drawn transparent.
    options.fuchsia = true;
    // Pixel (0,0) of the no-picture image is green and therefore masked out, so what shows there
    // is the background in the chosen key colour.
    EXPECT_EQ(convert("%qimpa%\\img1.bmp").full.pixel(0, 0), kKeyFuchsia);
}

// Only a file is a source: a folder, whatever its name, shows the no-picture image.
TEST_F(IconConverterTest, AFolderIsNoSourceWhateverItsName) {
    Bitmap expected(32, 32, kKeyLime);
    gfx::drawMasked(expected, 0, 0, noIcon, noIcon.pixel(0, 0));
    for (const char* folder :
         {"C:\\Data\\Photos", "C:\\Data\\pics.bmp", "C:\\Data\\tools.exe", "C:\\Data\\set.ico", "C:\\Data\\Photos\\"}) {
        SCOPED_TRACE(folder);
        files.addDirectory(folder);
        // Icons are entered under the folder's own path on purpose: a converter that went by the
        // extension alone would find them and draw them, and the kind below would not be
        // NoPicture.
        icons.modules[folder] = {placed(16, 16)};
        icons.files[folder] = {placed(16, 16), placed(16, 16)};
        const auto result = convert(folder);
        EXPECT_EQ(converter.lastKind(), SourceKind::NoPicture);
        EXPECT_TRUE(result.full.samePixels(expected));
    }
}

TEST_F(IconConverterTest, ASixteenPixelBitmapLandsAsEightByEightInTheCorner) {
    Bitmap small = placed(16, 16);
    // The top-left pixel sets the transparent colour for the whole bitmap, so the second pixel of
    // that colour at (5,3) must vanish as well.
    small.setPixel(0, 0, rgb(9, 9, 9));  // the transparent colour
    small.setPixel(5, 3, rgb(9, 9, 9));
    // The capital extension shows that the kind of source is chosen without regard to case.
    files.setFile("C:\\pics\\small.BMP", bmpFile(small));
    const auto result = convert("C:\\pics\\small.BMP");
    EXPECT_EQ(converter.lastKind(), SourceKind::Bitmap);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A bitmap is drawn at its own size from the top-left corner, not stretched as an icon
            // is; the rest of the 32 x 32 area keeps the key colour.
            const bool transparent = (x == 0 && y == 0) || (x == 5 && y == 3);
            const gfx::Pixel want = x < 16 && y < 16 && !transparent ? rgb(x, y, 200) : kKeyLime;
            ASSERT_EQ(result.full.pixel(x, y), want) << x << "," << y;
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Only the hole at (0,0) survives the halving. The one at (5,3) has odd coordinates
            // and is dropped: reduced (2,1) comes from full (4,2) and (3,2) from (6,4).
            const gfx::Pixel want = x < 8 && y < 8 && !(x == 0 && y == 0) ? rgb(2 * x, 2 * y, 200) : kKeyLime;
            ASSERT_EQ(result.reduced.pixel(x, y), want) << x << "," << y;
        }
}

TEST_F(IconConverterTest, ALargeBitmapIsCutNotScaled) {
    Bitmap large = placed(40, 50);
    files.setFile("C:\\pics\\large.bmp", bmpFile(large));
    const auto result = convert("C:\\pics\\large.bmp");
    // Cutting leaves pixel (31,31) where it was. Scaling 40 x 50 down to 32 x 32 would bring a
    // pixel from about (38,48) here.
    EXPECT_EQ(result.full.pixel(31, 31), rgb(31, 31, 200));
    EXPECT_EQ(result.full.pixel(0, 0), kKeyLime);  // its own top-left colour is transparent
}

TEST_F(IconConverterTest, AFileThatIsNoBitmapGivesTheBareBackground) {
    files.setFile("C:\\pics\\broken.bmp", std::string("BM not really"));
    const auto result = convert("C:\\pics\\broken.bmp");
    // The file exists, so the source is not missing and the no-picture image is not used; a bitmap
    // that cannot be read simply adds nothing to the background.
    EXPECT_TRUE(result.full.samePixels(Bitmap(32, 32, kKeyLime)));
}

TEST_F(IconConverterTest, AModuleIconIsStretchedToThirtyTwoWithItsTransparency) {
    Bitmap icon = placed(16, 16);
    // With an alpha of 0 the colour part must have no effect; its odd values would show up if it
    // were drawn.
    icon.setPixel(3, 4, argb(0, 1, 2, 3));          // clear
    icon.setPixel(7, 7, argb(128, 255, 255, 255));  // half over lime
    // The content only makes the file exist, which the converter requires before it looks for
    // icons; the pictures themselves come from the fake.
    files.setFile("C:\\apps\\TOOL.EXE", std::string("MZ"));
    // Index 0 holds a plain decoy, so a conversion that ignored the requested index 1 would fail
    // on the first pixel.
    icons.modules["C:\\apps\\TOOL.EXE"] = {Bitmap(16, 16, rgb(1, 1, 1)), icon};
    const auto result = convert("C:\\apps\\TOOL.EXE", 1);
    EXPECT_EQ(converter.lastKind(), SourceKind::Module);
    EXPECT_EQ(result.full.pixel(0, 0), rgb(0, 0, 200));
    EXPECT_EQ(result.full.pixel(1, 1), rgb(0, 0, 200));  // each icon pixel covers 2 x 2
    // Full pixel (31,30) falls in the block of icon pixel (15,15), as 31 / 2 and 30 / 2 both round
    // down to 15.
    EXPECT_EQ(result.full.pixel(31, 30), rgb(15, 15, 200));
    // The clear icon pixel (3,4) covers full x 6 to 7 and y 8 to 9; two opposite corners of that
    // block are tested.
    for (const ui::Point at : {ui::Point{6, 8}, ui::Point{7, 9}}) EXPECT_EQ(result.full.pixel(at.x, at.y), kKeyLime);
    // White at alpha 128 over lime: red and blue rise from 0 to 128, while green is 255 in both
    // layers and stays so.
    EXPECT_EQ(result.full.pixel(14, 14), rgb(128, 255, 128));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Doubling and then halving gives the icon back: reduced (3,4) is taken from full
            // (6,8), the top-left of the block that icon pixel fills.
            const gfx::Pixel want = x == 3 && y == 4   ? kKeyLime
                                    : x == 7 && y == 7 ? rgb(128, 255, 128)
                                                       : rgb(x, y, 200);
            ASSERT_EQ(result.reduced.pixel(x, y), want) << x << "," << y;
        }
}

TEST_F(IconConverterTest, AProgramWithoutAnIconAtTheIndexShowsTheNoPictureImage) {
    files.setFile("C:\\apps\\tool.exe", std::string("MZ"));
    files.setFile("C:\\apps\\plain.dll", std::string("MZ"));
    icons.modules["C:\\apps\\tool.exe"] = {placed(16, 16)};
    // Two ways to have no icon: index 1 is past the end of a program with a single icon, and the
    // library has no icons entered at all.
    for (const auto& [text, index] :
         {std::pair<const char*, int>{"C:\\apps\\tool.exe", 1}, {"C:\\apps\\plain.dll", 0}}) {
        SCOPED_TRACE(text);
        const auto result = convert(text, index);
        EXPECT_EQ(converter.lastKind(), SourceKind::NoPicture);
        EXPECT_EQ(result.full.pixel(6, 6), rgb(255, 0, 0));
    }
}

TEST_F(IconConverterTest, IconFilesAreLoadedInSixteenColoursOnlyForVga) {
    Bitmap vga(16, 16, rgb(128, 0, 0));
    Bitmap high(16, 16, rgb(200, 30, 40));
    // The length is passed because the text holds NUL characters; without it the string would end
    // before the first one and be empty.
    files.setFile("C:\\icons\\a.ico", std::string("\0\0\1\0", 4));
    // The two forms have different colours, so the pixel in the result tells which one was loaded.
    icons.files["C:\\icons\\a.ico"] = {vga, high};
    const struct {
        ColorStyle style;
        bool vgaColors;
        gfx::Pixel centre;
    } rows[] = {{ColorStyle::Vga, true, rgb(128, 0, 0)},
                {ColorStyle::High, false, rgb(200, 30, 40)},
                {ColorStyle::Skin, false, rgb(200, 30, 40)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.style));
        // Cleared for each style, so that the size checked below counts the loads of this one
        // conversion.
        icons.asked.clear();
        options.style = row.style;
        const auto result = convert("C:\\icons\\a.ico");
        EXPECT_EQ(converter.lastKind(), SourceKind::IconFile);
        ASSERT_EQ(icons.asked.size(), 1u);
        EXPECT_EQ(icons.asked[0], (std::pair<int, bool>{16, row.vgaColors}));
        // The icon fills the whole 32 x 32 area after stretching. Drawn at its own 16 x 16 size,
        // it would leave the key colour at (16,16).
        EXPECT_EQ(result.full.pixel(16, 16), row.centre);
        EXPECT_EQ(result.reduced.pixel(15, 15), row.centre);
    }
}

TEST_F(IconConverterTest, AnUnreadableIconFileGivesTheBareBackground) {
    // The file exists but the fake has no icon for it, so the load returns nothing.
    files.setFile("C:\\icons\\junk.cur", std::string("junk"));
    options.style = ColorStyle::Skin;
    const auto withSkin = convert("C:\\icons\\junk.cur");
    options.style = ColorStyle::High;
    const auto plain = convert("C:\\icons\\junk.cur");
    EXPECT_TRUE(plain.full.samePixels(Bitmap(32, 32, kKeyLime)));
    // A failed load must not take the theme button away with it: with the skin style the
    // background still differs from the plain key colour.
    EXPECT_FALSE(withSkin.full.samePixels(plain.full));
}

TEST_F(IconConverterTest, SkinShowsTheMiddleOfTheThemeButtonBehindTheSource) {
    // The icon is clear but for a box from 4 to 11 on both axes, which doubles to 8 to 23, so a
    // wide border of the theme button stays visible around it.
    Bitmap icon(16, 16, argb(0, 0, 0, 0));
    gfx::fillRect(icon, {4, 4, 8, 8}, rgb(10, 20, 30));
    files.setFile("C:\\icons\\a.ico", std::string("ico"));
    icons.files["C:\\icons\\a.ico"] = {icon, icon};
    options.style = ColorStyle::Skin;
    const auto result = convert("C:\\icons\\a.ico");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool covered = x >= 8 && x < 24 && y >= 8 && y < 24;
            // The 24 x 20 button stretched to 48 x 36 with its corner at -8,-2.
            const gfx::Pixel behind = skin.pixel((x + 8) * 24 / 48, (y + 2) * 20 / 36);
            ASSERT_EQ(result.full.pixel(x, y), covered ? rgb(10, 20, 30) : behind) << x << "," << y;
        }
    // Worked by hand as a check on the formula: 8 * 24 / 48 = 4 and 2 * 20 / 36 = 1, rounded down.
    EXPECT_EQ(result.full.pixel(0, 0), rgb(4, 1, 77));
}

TEST_F(IconConverterTest, CornerMarkersLieOverTheSourceInTheKeyColour) {
    files.setFile("C:\\icons\\full.ico", std::string("ico"));
    // An opaque icon covers the corners completely, so a marker can be seen only if it is drawn
    // after the source.
    icons.files["C:\\icons\\full.ico"] = {Bitmap(16, 16, rgb(1, 2, 3)), Bitmap(16, 16, rgb(1, 2, 3))};
    const struct {
        std::array<bool, 4> corners;
        bool fuchsia;
    } rows[] = {{{true, false, false, false}, false},
                {{true, true, true, true}, false},
                {{true, false, true, false}, true},
                {{false, false, false, false}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.corners[0] << row.corners[1] << row.corners[2] << row.corners[3] << row.fuchsia);
        options.corners = row.corners;
        options.fuchsia = row.fuchsia;
        const auto result = convert("C:\\icons\\full.ico");
        const gfx::Pixel key = row.fuchsia ? kKeyFuchsia : kKeyLime;
        // The flags run top left, top right, bottom left, bottom right. A marker is 2 x 2, so the
        // far ones start at 32 - 2 = 30.
        const ui::Point corners[] = {{0, 0}, {30, 0}, {0, 30}, {30, 30}};
        for (std::size_t i = 0; i < 4; ++i) {
            const gfx::Pixel want = row.corners[i] ? key : rgb(1, 2, 3);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    EXPECT_EQ(result.full.pixel(corners[i].x + dx, corners[i].y + dy), want) << i;
            // Each marker fills exactly one block of the halving and leaves one pixel in the
            // reduced picture: 30 / 2 = 15, its last row or column.
            EXPECT_EQ(result.reduced.pixel(corners[i].x / 2, corners[i].y / 2), want) << i;
            // A marker is two pixels: the next ones inward belong to the icon.
            EXPECT_EQ(result.full.pixel(corners[i].x == 0 ? 2 : 29, corners[i].y == 0 ? 2 : 29), rgb(1, 2, 3));
        }
    }
}

TEST_F(IconConverterTest, AStoredLimePictureTakesTheCurrentKeyColour) {
    // The stored picture's top-left pixel is lime, which makes lime its transparent colour; the
    // new background therefore shows through wherever the old one was.
    Bitmap stored(32, 32, kKeyLime);
    gfx::fillRect(stored, {10, 10, 4, 4}, rgb(0, 0, 255));
    files.setFile("C:\\Qim\\img4.bmp", bmpFile(stored));
    options.fuchsia = true;
    const auto result = convert("%QIMPA%\\img4.bmp");
    EXPECT_EQ(result.full.pixel(0, 0), kKeyFuchsia);
    EXPECT_EQ(result.full.pixel(31, 31), kKeyFuchsia);
    EXPECT_EQ(result.full.pixel(11, 11), rgb(0, 0, 255));
    // Reduced (5,5) is full (10,10), the first pixel of the blue box.
    EXPECT_EQ(result.reduced.pixel(5, 5), rgb(0, 0, 255));
}

// Icon, cursor and animated-cursor files made by ImageMagick (tests/native/fixtures/icons),
// read by the headless icons port as the platform's loader reads them.
TEST(IconConverterFiles, RealIconFilesInEachStyle) {
    ui::MemoryFileSystem files;
    // This port reads its files through the memory file system, so the fixtures are copied into it
    // before anything is converted.
    ui::headless::HeadlessIcons icons(files);
    for (const char* name : {"both.ico", "pal4.ico", "full32.cur", "second_first.ani", "mono.cur"}) {
        const std::filesystem::path path = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/icons" / name;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        files.setFile(std::string("C:\\icons\\") + name, ui::Bytes(std::istreambuf_iterator<char>(in), {}));
    }
    // A picture of one colour is nothing but its own mask colour. Should a conversion fall back to
    // it, only the background would remain and the colour count below would fail.
    dialog::IconConverter converter(files, icons, Bitmap(32, 32, rgb(1, 1, 1)));
    // One plain colour stays the same when stretched, which gives the skin style a single known
    // background value.
    const Bitmap skin(24, 20, rgb(150, 150, 150));
    const auto convert = [&](const char* name, ColorStyle style) {
        ConverterOptions options;
        options.style = style;
        return converter.convert({std::string("C:\\icons\\") + name, 0, ""}, options, skin);
    };
    for (const char* name : {"both.ico", "pal4.ico", "full32.cur", "second_first.ani", "mono.cur"}) {
        for (ColorStyle style : {ColorStyle::Vga, ColorStyle::High, ColorStyle::Skin}) {
            SCOPED_TRACE(::testing::Message() << name << " " << static_cast<int>(style));
            const auto result = convert(name, style);
            EXPECT_EQ(converter.lastKind(), SourceKind::IconFile);
            const gfx::Pixel background = style == ColorStyle::Skin ? rgb(150, 150, 150) : kKeyLime;
            // As a set, the picture answers both questions below: how many colours there are, and
            // whether the background is still among them.
            std::set<gfx::Pixel> colours(result.full.pixels().begin(), result.full.pixels().end());
            EXPECT_GT(colours.size(), 1u);             // the icon is there
            EXPECT_EQ(colours.count(background), 1u);  // and its transparency shows the background
            EXPECT_TRUE(result.reduced.samePixels(dialog::reduceByHalf(result.full)));
        }
    }
    // A file with two different pictures, one of 16 colours: VGA takes that one.
    std::ifstream two(std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/converter/two.ico",
                      std::ios::binary);
    ASSERT_TRUE(two);
    files.setFile("C:\\icons\\two.ico", ui::Bytes(std::istreambuf_iterator<char>(two), {}));
    const auto vga = convert("two.ico", ColorStyle::Vga).full;
    const auto high = convert("two.ico", ColorStyle::High).full;
    EXPECT_FALSE(vga.samePixels(high));
    // The bound fails as soon as full-colour pixels or blended edges get into the VGA picture.
    EXPECT_LE(std::set<gfx::Pixel>(vga.pixels().begin(), vga.pixels().end()).size(), 17u);  // 16 and the key
    EXPECT_GT(std::set<gfx::Pixel>(high.pixels().begin(), high.pixels().end()).size(), 17u);
}

// Program, library and icon files as hostile or cut files are (made by
// fixtures/icons/make_modules.py), through the headless icons port's own readers: a damaged
// program or library shows the no-picture image like one without icons, a damaged icon file
// the bare background like any file that loads to nothing; the sound ones show their icon.
TEST(IconConverterFiles, DamagedFilesShowTheNoPictureImageOrTheBareBackground) {
    ui::MemoryFileSystem files;
    ui::headless::HeadlessIcons icons(files);
    // The green border is masked out and the red box remains, which keeps the no-picture result
    // distinct from the bare background.
    Bitmap noIcon(32, 32, kKeyLime);
    gfx::fillRect(noIcon, {8, 8, 16, 16}, rgb(255, 0, 0));
    dialog::IconConverter converter(files, icons, noIcon);
    // The kind tells which path was taken, not whether the load succeeded: a damaged .ani file
    // stays an IconFile, while a module without a usable icon turns into NoPicture.
    const struct {
        const char* name;
        SourceKind kind;
    } rows[] = {
        {"sound.dll", SourceKind::Module},
        {"sound64.dll", SourceKind::Module},
        {"sound.icl", SourceKind::Module},
        {"sound.ani", SourceKind::IconFile},
        {"types_past_end.dll", SourceKind::NoPicture},
        {"subdirectory_outside.dll", SourceKind::NoPicture},
        {"data_outside.dll", SourceKind::NoPicture},
        {"data_too_long.dll", SourceKind::NoPicture},
        {"cut_half.dll", SourceKind::NoPicture},
        {"group_65535.dll", SourceKind::NoPicture},
        {"group_longer_than_its_data.dll", SourceKind::NoPicture},
        {"group_missing_image.dll", SourceKind::NoPicture},
        {"group_repeats_image.dll", SourceKind::NoPicture},
        {"ne_138.exe", SourceKind::NoPicture},
        {"far_image.icl", SourceKind::NoPicture},
        {"icons_65535.icl", SourceKind::NoPicture},
        {"list_past_end.ani", SourceKind::IconFile},
        {"frames_2g.ani", SourceKind::IconFile},
        {"huge_riff.ani", SourceKind::IconFile},
    };
    Bitmap noPicture(32, 32, kKeyLime);
    gfx::drawMasked(noPicture, 0, 0, noIcon, noIcon.pixel(0, 0));
    const Bitmap bare(32, 32, kKeyLime);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::ifstream in(std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/icons/modules" / row.name,
                         std::ios::binary);
        ASSERT_TRUE(in);
        const std::string path = std::string("C:\\damaged\\") + row.name;
        files.setFile(path, ui::Bytes(std::istreambuf_iterator<char>(in), {}));
        // The skin style is left out, because its background is the theme button and the bare
        // picture to compare with is plain lime.
        for (ColorStyle style : {ColorStyle::Vga, ColorStyle::High}) {
            ConverterOptions options;
            options.style = style;
            const auto result = converter.convert({path, 0, ""}, options, Bitmap(24, 20, rgb(150, 150, 150)));
            EXPECT_EQ(converter.lastKind(), row.kind);
            // What a sound icon looks like is not tested here, only that the result is neither of
            // the two fallbacks.
            const bool drawn = !result.full.samePixels(noPicture) && !result.full.samePixels(bare);
            // Of the .ani rows only this one must load to nothing. The others, "frames_2g.ani" and
            // "huge_riff.ani" included, are expected to draw a picture.
            const bool empty = std::string(row.name) == "list_past_end.ani";
            if (row.kind == SourceKind::NoPicture) {
                EXPECT_TRUE(result.full.samePixels(noPicture));
            } else if (empty) {
                EXPECT_TRUE(result.full.samePixels(bare));
            } else {
                EXPECT_TRUE(drawn);
            }
        }
    }
}

TEST(IconConverterPictures, TheDialogsPicturesAreLinkedAtTheirSizesOnKeyGreen) {
    ui::headless::HeadlessResources resources;
    // "CVT_ON" is asked for in capitals here and in small letters further down, so the lookup by
    // name must not depend on case.
    const struct {
        const char* name;
        int size;
    } rows[] = {{"cvt_of", 16}, {"CVT_ON", 16}, {"corners", 34}, {"noicon", 32}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<Bitmap> b = themes::loadResourceBitmap(resources, row.name);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->width(), row.size);
        EXPECT_EQ(b->height(), row.size);
        // Pixel (1,1) and not (0,0), because the corner box has a black border pixel at (0,0).
        EXPECT_TRUE(gfx::sameRgb(b->pixel(1, 1), kKeyLime));
    }
    const Bitmap noIcon = *themes::loadResourceBitmap(resources, "noicon");
    // The converter takes this pixel as the mask colour of the no-picture image. Any other colour
    // here would leave a green square around the drawing.
    EXPECT_TRUE(gfx::sameRgb(noIcon.pixel(0, 0), kKeyLime));
    int red = 0;
    int white = 0;
    for (const gfx::Pixel p : noIcon.pixels()) {
        red += gfx::sameRgb(p, rgb(255, 0, 0)) ? 1 : 0;
        white += gfx::sameRgb(p, rgb(255, 255, 255)) ? 1 : 0;
    }
    // Lower bounds only: small changes to the drawing are allowed, but it must keep a visible
    // amount of red and white.
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 200);
    // The two looks of the convert button differ; the corner box has its dashed border.
    EXPECT_FALSE(
        themes::loadResourceBitmap(resources, "cvt_of")->samePixels(*themes::loadResourceBitmap(resources, "cvt_on")));
    const Bitmap corners = *themes::loadResourceBitmap(resources, "corners");
    EXPECT_TRUE(gfx::sameRgb(corners.pixel(0, 0), rgb(0, 0, 0)));
    // A gap between two dashes of the top border: black at x = 0, key green at x = 2.
    EXPECT_TRUE(gfx::sameRgb(corners.pixel(2, 0), kKeyLime));
    // The middle of the 34 x 34 box is key green too, so only its border is drawn.
    EXPECT_TRUE(gfx::sameRgb(corners.pixel(17, 17), kKeyLime));
}

}  // namespace
