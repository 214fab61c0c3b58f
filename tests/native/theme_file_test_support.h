// The small world the theme file tests run in: files in memory, Windows-1251 text, scripted
// message boxes, and helpers that lay out a theme folder (INI text, bitmaps of a chosen depth,
// a note) without going through the code under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/bmp.h"
#include "themes/theme_file.h"
#include "ui/headless/files_headless.h"
#include "ui/headless/messages_headless.h"

namespace theme_file_test {

// Gives the theme file tests a fixture that needs no real theme folder. A test fills the in-memory
// `files` with text, bitmaps or a copied fixture folder, then runs the theme code through `ports`,
// which works on the same `files`, `codec` and `messages`. Afterwards it looks at the stored bytes
// with the reading helpers and at the message boxes with `expectBoxes`. Answers for the boxes have
// to be scripted before the theme code runs.
inline constexpr const char* kNotTheme = "Файл не является темой интерфейса либо не поддерживается программой.";
// `expectBoxes` compares these texts whole, so spelling, line breaks and the lack of a final
// newline all count.
inline constexpr const char* kNoType =
    "В файле отсутствуют идентификационные сведенения.\nВы уверены, что хотите продолжить загрузку темы?";
inline constexpr const char* kOtherVersion =
    "Загружаемая тема интерфейса поддерживается другой версией программы.\n"
    "Это может вызвать некорректное отображение некоторых компонентов темы.\n"
    "Вы уверены, что хотите продолжить загрузку темы?";
inline constexpr const char* kImagesFailed =
    "Один или несколько файлов с изображениями не были загружены.\nЗагрузка темы интерфейса отменена.";
inline constexpr const char* kNotAllImages = "Сохранение сейчас невозможно.\nНЕ все изображения загружены.";
inline constexpr const char* kCannotSave =
    "Невозможно сохранить тему интерфейса.\nОтказано в доступе на запись и создание файлов.";

// The flags are compared for equality too, so a box with one more or one fewer flag fails the
// test.
inline constexpr unsigned kOkBox = ui::kMbOk | ui::kMbTopmost;
inline constexpr unsigned kQuestionBox = ui::kMbYesNo | ui::kMbTopmost;

// Entry i belongs to `kSkinImageSlots[i]`; the tests index both with the same number, so the order
// must stay in step. The array size is fixed by `kSkinImageCount`: a name too few would leave a
// null pointer at the end.
inline const char* const kBitmapNames[themes::kSkinImageCount] = {
    "face.bmp", "btn_of.bmp", "btn_on.bmp", "btn_dn.bmp", "bhd_of.bmp", "bhd_on.bmp", "bhd_dn.bmp"};

// A picture that differs for every (seed, pixel), in few enough grey levels for any depth.
inline gfx::Bitmap samplePicture(int seed, int width = 6, int height = 4) {
    gfx::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Only two colours occur in one picture, so even 1 bit per pixel holds it. Seed 1
            // gives (255, 40, 0) at x=0, y=0, since 7 is odd, and (0, 40, 255) at x=1, since 8 is
            // even. Seeds that differ by 32 give the same picture, because 32 * 40 is a multiple
            // of 256.
            const int level = ((seed * 7 + x + y * width) % 2 == 0) ? 0 : 255;
            picture.setPixel(x, y, gfx::rgb(level, (seed * 40) % 256, 255 - level));
        }
    }
    return picture;
}

inline std::vector<std::uint8_t> bmpFile(const gfx::Bitmap& picture, int bitsPerPixel) {
    gfx::BmpBytes file = gfx::writeBmp(picture, bitsPerPixel);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in void
    // functions. After a failure the test goes on with whatever bytes there are.
    EXPECT_TRUE(file.ok()) << file.error;
    return file.bytes;
}

// A missing file and bytes that do not decode both come back empty, so a result of
// `files.readFile` can be passed straight in and checked once with `has_value()`.
inline std::optional<gfx::Bitmap> decode(const std::optional<ui::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    return gfx::readBmp(std::span<const std::uint8_t>(bytes->data(), bytes->size()), gfx::kThemeBitmapBudget).bitmap;
}

// A file that cannot be opened gives nullopt, while an empty file gives empty Bytes. Binary mode
// keeps CR LF pairs as they are.
inline std::optional<ui::Bytes> readDiskFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return ui::Bytes(std::istreambuf_iterator<char>(in), {});
}

// GoogleTest builds a new fixture object for each test, so no file or message box carries over
// from one test to the next.
class ThemeFileTest : public ::testing::Test {
protected:
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    ui::headless::HeadlessMessageBoxes messages;
    // Tied to the three members above, not to copies of them: a test may assign a fresh
    // `MemoryFileSystem` to `files` midway and `ports` works on the new contents.
    themes::ThemeFilePorts ports{files, codec, messages};

    // UTF-8 text stored as the Windows-1251 bytes the platform keeps on disk.
    void putText(const std::string& path, const std::string& utf8) { files.setFile(path, codec.toAnsi(utf8)); }
    // The placeholder for a missing file makes a failed comparison readable. The bytes are decoded
    // as Windows-1251 whatever they hold, so a file saved as UTF-16 has to be checked another way.
    [[nodiscard]] std::string textOf(const std::string& path) const {
        auto bytes = files.fileText(path);
        return bytes ? ui::Cp1251Codec().fromAnsi(*bytes) : std::string("<no file>");
    }

    // The seven bitmaps in `folder`, picture i made from seed `seedBase + i`, except the one at
    // `missing` (an index of kSkinImageSlots, or -1 for none).
    void putBitmaps(const std::string& folder, int bitsPerPixel = 8, int missing = -1, int seedBase = 0) {
        // The count is cast to int so that i compares with `missing` as a signed number; -1 then
        // matches no picture.
        for (int i = 0; i < static_cast<int>(themes::kSkinImageCount); ++i) {
            if (i == missing) continue;
            // Folder and name are joined as they stand, so `folder` must end in its separator.
            // With `seedBase` 10, btn_on.bmp (i = 2) gets seed 12.
            files.setFile(folder + kBitmapNames[i], bmpFile(samplePicture(seedBase + i), bitsPerPixel));
        }
    }

    // Copies a theme folder of tests/native/fixtures/themes into memory under `folder`.
    void putFixture(const std::string& name, const std::string& folder) {
        const std::filesystem::path dir = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/themes" / name;
        // ASSERT leaves only this helper, not the test that called it; the test is marked failed
        // but runs on.
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            auto bytes = readDiskFile(entry.path());
            ASSERT_TRUE(bytes.has_value()) << entry.path();
            files.setFile(folder + entry.path().filename().string(), *bytes);
        }
    }

    // Content as the editor holds it after loading seven pictures of the given depth.
    [[nodiscard]] static themes::ThemeEditorContent editorContent(int bitsPerPixel = 8, int seedBase = 0) {
        themes::ThemeEditorContent theme;
        theme.name = "Проба";
        theme.version = "2.5";
        theme.author = "Автор";
        theme.mail = "a@example.org";
        theme.web = "http://example.org";
        // A bare line feed and no line end at the close: a saved note has CR LF after every line,
        // so it does not read back equal to this one.
        theme.note = "первая строка\nвторая";
        theme.a = "12";
        theme.b = "14";
        theme.x = "6";
        theme.y = "30";
        for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
            // The picture is encoded and decoded again so that it carries the depth of a loaded
            // file, which a save then writes back.
            auto picture = gfx::readBmp(bmpFile(samplePicture(seedBase + static_cast<int>(i)), bitsPerPixel),
                                        gfx::kThemeBitmapBudget)
                               .bitmap;
            EXPECT_TRUE(picture.has_value());
            theme.images.*themes::kSkinImageSlots[i].image = std::move(*picture);
            // `writeThemeFile` refuses to save while one of these flags is false, so a test clears
            // a single flag to provoke that.
            theme.loaded[i] = true;
        }
        return theme;
    }

    // The mode and the pointer go together: Info mode fills `info` and gets null for the editor
    // content, and `readEditor` does the reverse.
    [[nodiscard]] bool readInfo(const std::string& path, bool quiet, themes::ThemeInfo& info) {
        return themes::readThemeFile(ports, path, themes::ThemeReadMode::Info, quiet, &info, nullptr);
    }
    [[nodiscard]] bool readEditor(const std::string& path, themes::ThemeEditorContent& editor) {
        return themes::readThemeFile(ports, path, themes::ThemeReadMode::Editor, false, nullptr, &editor);
    }

    // Expects exactly these boxes in this order. The sizes are asserted first because the loop
    // indexes `shown` by the length of `expected`.
    void expectBoxes(const std::vector<std::pair<std::string, unsigned>>& expected) {
        const auto& shown = messages.shown();
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE("box " + std::to_string(i));
            EXPECT_EQ(shown[i].text, expected[i].first);
            EXPECT_EQ(shown[i].caption, "");
            EXPECT_EQ(shown[i].flags, expected[i].second);
        }
        // An answer left in the script means that a box the test counted on never came up.
        EXPECT_TRUE(messages.scriptEmpty());
    }
};

}  // namespace theme_file_test
