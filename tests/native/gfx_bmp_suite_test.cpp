// The BMP reader against BMP Suite: the good files must read and look as a reference
// rendering shows them, the questionable ones must look right or be refused (and exactly the
// ones listed here are refused), the bad ones must not crash. Then our own fixtures, made with
// ImageMagick for the variants the suite lacks, each against ImageMagick's own rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "gfx/bmp.h"
#include "gfx_test_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = QIM_BMPSUITE_DIR;
const fs::path kFixtures = fs::path(QIM_SOURCE_DIR) / "tests/native/fixtures/bmp";

// reference/INDEX.tsv: file -> acceptable renderings.
std::map<std::string, std::vector<std::string>> suiteIndex() {
    std::map<std::string, std::vector<std::string>> index;
    std::ifstream in(kSuite / "reference/INDEX.tsv");
    std::string line;
    std::getline(in, line);  // column titles
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::istringstream names(line.substr(tab + 1));
        auto& list = index[line.substr(0, tab)];
        for (std::string name; names >> name;) list.push_back(name);
    }
    return index;
}

// Empty when `bitmap` matches one of `renderings`; otherwise why not, for each of them.
std::string matchAny(const gfx::Bitmap& bitmap, const std::vector<std::string>& renderings, int tolerance = 0) {
    std::string why;
    for (const auto& name : renderings) {
        const auto png = gfxtest::readPng(kSuite / "reference" / name);
        if (!png) return "cannot read rendering " + name;
        const std::string diff = gfxtest::difference(bitmap, png->picture, png->hasAlpha, tolerance);
        if (diff.empty()) return {};
        why += name + ": " + diff + "; ";
    }
    return why.empty() ? "no rendering to compare with" : why;
}

std::vector<std::string> filesIn(const std::map<std::string, std::vector<std::string>>& index, const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& [file, renderings] : index)
        if (file.rfind(dir + "/", 0) == 0) out.push_back(file);
    return out;
}

class BmpSuite : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kSuite / "reference/INDEX.tsv")) GTEST_SKIP() << "BMP Suite not found at " << kSuite;
        index_ = suiteIndex();
    }
    std::map<std::string, std::vector<std::string>> index_;
};

TEST_F(BmpSuite, IndexListsEveryFileOnDisk) {
    // A file added to the suite without an index line would otherwise go untested.
    for (const char* dir : {"g", "q", "b", "x"}) {
        for (const auto& entry : fs::directory_iterator(kSuite / dir)) {
            const std::string name = std::string(dir) + "/" + entry.path().filename().string();
            EXPECT_TRUE(index_.contains(name)) << name;
        }
    }
    EXPECT_GE(filesIn(index_, "g").size(), 25u);
}

TEST_F(BmpSuite, GoodFilesReadAndMatchTheirRendering) {
    for (const auto& file : filesIn(index_, "g")) {
        SCOPED_TRACE(file);
        const auto bytes = gfxtest::readFile(kSuite / file);
        ASSERT_TRUE(bytes);
        const auto result = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(matchAny(*result.bitmap, index_[file]), "");
    }
}

TEST_F(BmpSuite, QuestionableFilesMatchOrAreRefused) {
    // The variants the reader leaves out on purpose: OS/2 Huffman coding, embedded JPEG and
    // PNG, 64-bit pixels. Every other questionable file must read and look right.
    const std::set<std::string> refused = {"q/pal1huffmsb.bmp", "q/rgb24jpeg.bmp", "q/rgb24png.bmp", "q/rgba64.bmp"};
    // Its 11-bit values sit between two 8-bit steps of the rendering (1690 of 2047 for 210):
    // scaled with rounding they land one step off.
    const std::map<std::string, int> tolerance = {{"q/rgb32-111110.bmp", 1}};
    for (const auto& file : filesIn(index_, "q")) {
        SCOPED_TRACE(file);
        const auto bytes = gfxtest::readFile(kSuite / file);
        ASSERT_TRUE(bytes);
        const auto result = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
        if (refused.contains(file)) {
            EXPECT_FALSE(result.ok());
            EXPECT_FALSE(result.error.empty());
        } else {
            ASSERT_TRUE(result.ok()) << result.error;
            const auto allowed = tolerance.find(file);
            EXPECT_EQ(matchAny(*result.bitmap, index_[file], allowed == tolerance.end() ? 0 : allowed->second), "");
        }
    }
}

TEST_F(BmpSuite, BadFilesAreRefusedOrReadSafely) {
    // Files whose fault the reader does not need (a wrong file size, a silly density, a
    // colour count larger than the table) still read; the rest must be refused. The address
    // sanitizer build is what proves none of them is read out of bounds.
    // Two of the RLE files only run past the right edge, which is clipped (encoders code row
    // padding as pixels); the others climb above the picture.
    const std::set<std::string> readable = {"b/badbitssize.bmp", "b/baddens1.bmp",       "b/baddens2.bmp",
                                            "b/badfilesize.bmp", "b/badpalettesize.bmp", "b/pal8badindex.bmp",
                                            "b/rgb16-880.bmp",   "b/badrlebis.bmp",      "b/badrle4bis.bmp"};
    for (const auto& file : filesIn(index_, "b")) {
        SCOPED_TRACE(file);
        const auto bytes = gfxtest::readFile(kSuite / file);
        ASSERT_TRUE(bytes);
        const auto result = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
        EXPECT_EQ(result.ok(), readable.contains(file)) << result.error;
        if (result.ok() && !index_[file].empty()) {
            EXPECT_EQ(matchAny(*result.bitmap, index_[file]), "");
        }
        if (!result.ok()) {
            EXPECT_FALSE(result.error.empty());
        }
    }
    const auto notBmp = gfxtest::readFile(kSuite / "x/ba-bm.bmp");
    ASSERT_TRUE(notBmp);
    EXPECT_FALSE(gfx::readBmp(*notBmp, gfx::kThemeBitmapBudget).ok());
}

TEST_F(BmpSuite, EveryPrefixOfEveryFileIsRefusedOrReadSafely) {
    // Truncation at every length is the commonest damage a real file suffers.
    for (const char* dir : {"g", "q"}) {
        for (const auto& file : filesIn(index_, dir)) {
            SCOPED_TRACE(file);
            const auto bytes = gfxtest::readFile(kSuite / file);
            ASSERT_TRUE(bytes);
            const std::size_t step = std::max<std::size_t>(1, bytes->size() / 300);
            for (std::size_t n = 0; n < bytes->size(); n += step) {
                const auto result = gfx::readBmp(std::span(bytes->data(), n), gfx::kThemeBitmapBudget);
                if (!result.ok()) {
                    EXPECT_FALSE(result.error.empty());
                }
            }
        }
    }
}

TEST_F(BmpSuite, RleSkippedPixelsTakeColourZero) {
    // The reference renderings offer transparency, colour 0 or black; we show colour 0.
    for (const char* file : {"q/pal8rletrns.bmp", "q/pal4rletrns.bmp"}) {
        SCOPED_TRACE(file);
        const auto bytes = gfxtest::readFile(kSuite / file);
        const auto result = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
        ASSERT_TRUE(result.ok());
        const std::string name = fs::path(file).stem().string() + "-0.png";
        EXPECT_EQ(matchAny(*result.bitmap, {name}), "");
    }
}

// Our own files: tests/native/fixtures/bmp/NAME.bmp, with ImageMagick's rendering NAME.png.
TEST(BmpFixtures, OwnFilesMatchTheirRendering) {
    // ImageMagick widens 5- and 6-bit channels by truncating, where BMP Suite's renderings
    // (and this reader) round: one step apart at most.
    const std::map<std::string, int> tolerance = {{"v5-rgb565.bmp", 1}, {"v5-rgb555.bmp", 1}};
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures)) {
        if (entry.path().extension() != ".bmp") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        const auto bytes = gfxtest::readFile(entry.path());
        ASSERT_TRUE(bytes);
        const auto result = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
        ASSERT_TRUE(result.ok()) << result.error;
        auto png = entry.path();
        png.replace_extension(".png");
        const auto rendering = gfxtest::readPng(png);
        ASSERT_TRUE(rendering) << "no rendering " << png;
        const auto allowed = tolerance.find(entry.path().filename().string());
        EXPECT_EQ(gfxtest::difference(*result.bitmap, rendering->picture, rendering->hasAlpha,
                                      allowed == tolerance.end() ? 0 : allowed->second),
                  "");
    }
    EXPECT_GE(count, 8);
}

TEST(BmpFixtures, KeptCrashersAreReadSafely) {
    // Inputs the fuzzer once broke the reader with; each must now be answered, read or refused.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kFixtures / "crashers")) {
        if (entry.path().filename() == "README.md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        const auto bytes = gfxtest::readFile(entry.path());
        ASSERT_TRUE(bytes);
        const auto result = gfx::readBmp(*bytes, gfx::kThemeBitmapBudget);
        EXPECT_NE(result.ok(), !result.error.empty());
    }
    RecordProperty("crashers", count);
}

}  // namespace
