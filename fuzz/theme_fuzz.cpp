// Fuzzes the theme file reader on arbitrary theme text, note and bitmap bytes, in both modes,
// quietly and with scripted answers, and saves what the editor read back out. Beyond "never
// crash": a quiet read shows nothing, a read never writes, a refused editor read leaves the
// text fields alone and marks a leading run of bitmaps loaded, and a saved bitmap keeps the
// depth it was loaded with.
//
// Input: one byte of switches, then the theme file's bytes, a NUL, the note file's bytes, a
// NUL, and the bytes of "btn_on.bmp". The other six bitmaps are small valid files.
//   bit 0 quiet, bit 1 editor mode, bit 2 and 3 the answers to the first and second
//   question (set: Yes), bit 4 no note file, bits 5 to 7: which further bitmap is missing
//   (0 to 6, 7: none).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "gfx/bmp.h"
#include "themes/theme_file.h"
#include "ui/headless/files_headless.h"
#include "ui/headless/messages_headless.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr const char* kFolder = "C:\\Themes\\fuzz\\";
constexpr const char* kTheme = "C:\\Themes\\fuzz\\skin.qsf";
constexpr const char* kNote = "C:\\Themes\\fuzz\\skin.ps";
constexpr const char* kCopy = "C:\\Copy\\copy.qsf";
constexpr const char* kCopyFolder = "C:\\Copy\\";

const ui::Bytes& smallBitmap(int bitsPerPixel) {
    static const ui::Bytes eight = gfx::writeBmp(gfx::Bitmap(3, 2, gfx::rgb(10, 20, 30)), 8).bytes;
    static const ui::Bytes truecolor = gfx::writeBmp(gfx::Bitmap(2, 3, gfx::rgb(200, 100, 0)), 24).bytes;
    return bitsPerPixel == 8 ? eight : truecolor;
}

std::string nextPart(const std::string& bytes, std::size_t& position) {
    if (position >= bytes.size()) return {};
    const std::size_t end = bytes.find('\0', position);
    const std::size_t stop = end == std::string::npos ? bytes.size() : end;
    std::string part = bytes.substr(position, stop - position);
    position = stop == bytes.size() ? stop : stop + 1;
    return part;
}

std::optional<gfx::Bitmap> decode(const std::optional<ui::Bytes>& bytes) {
    if (!bytes) return std::nullopt;
    return gfx::readBmp(std::span<const std::uint8_t>(bytes->data(), bytes->size()), gfx::kThemeBitmapBudget).bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned switches = data[0];
    const bool quiet = (switches & 1) != 0;
    const bool editorMode = (switches & 2) != 0;
    const bool hasNote = (switches & 16) == 0;
    const int missing = static_cast<int>(switches >> 5);

    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t position = 0;
    const std::string themeText = nextPart(rest, position);
    const std::string noteText = nextPart(rest, position);
    const std::string buttonOn = position < rest.size() ? rest.substr(position) : std::string();

    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    ui::headless::HeadlessMessageBoxes messages;
    const themes::ThemeFilePorts ports{files, codec, messages};

    files.setFile(kTheme, themeText);
    if (hasNote) files.setFile(kNote, noteText);
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        if (static_cast<int>(i) == missing) continue;
        const std::string path = std::string(kFolder) + std::string(themes::kSkinImageSlots[i].baseName) + ".bmp";
        if (i == 2) files.setFile(path, buttonOn);
        else files.setFile(path, smallBitmap(i % 2 == 0 ? 8 : 24));
    }
    // Two questions and one message at most; a further box is unscripted and stops the run.
    messages.script((switches & 4) != 0 ? ui::MessageResult::Yes : ui::MessageResult::No);
    messages.script((switches & 8) != 0 ? ui::MessageResult::Yes : ui::MessageResult::No);
    messages.script(ui::MessageResult::Ok);

    themes::ThemeInfo info{"-", "-", "-", "-", "-", "-"};
    themes::ThemeEditorContent editor;
    editor.name = editor.note = editor.a = editor.y = "-";
    const bool accepted = themes::readThemeFile(
        ports, kTheme, editorMode ? themes::ThemeReadMode::Editor : themes::ThemeReadMode::Info, quiet, &info, &editor);

    check(files.writeCount() == 0);
    if (quiet) check(messages.shown().empty());
    check(messages.shown().size() <= 3);
    bool seenUnloaded = false;
    for (bool loaded : editor.loaded) {
        if (!loaded) seenUnloaded = true;
        else check(!seenUnloaded);
    }
    if (!editorMode) check(!editor.loaded[0]);
    if (!accepted) {
        check(info.name == "-" && info.note == "-");
        check(editor.name == "-" && editor.note == "-" && editor.a == "-" && editor.y == "-");
        return 0;
    }
    if (!editorMode) {
        check(editor.name == "-");
        return 0;
    }
    check(info.name == "-");
    for (bool loaded : editor.loaded) check(loaded);

    // Save what was read, now and then onto a disk that fills up part-way.
    ui::headless::HeadlessMessageBoxes saveMessages;
    saveMessages.script(ui::MessageResult::Ok);
    const themes::ThemeFilePorts savePorts{files, codec, saveMessages};
    const int allowed = (themeText.size() % 5 == 0) ? static_cast<int>(noteText.size() % 23) : -1;
    files.failWritesAfter(allowed);
    themes::writeThemeFile(savePorts, kCopy, editor);
    if (!saveMessages.shown().empty()) return 0;
    // A save is one write of the theme file, one of each bitmap and one of a note that is there.
    const int writesNeeded = 1 + static_cast<int>(themes::kSkinImageCount) + (editor.note.empty() ? 0 : 1);
    check(allowed < 0 || allowed >= writesNeeded);
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        const gfx::Bitmap& original = editor.images.*themes::kSkinImageSlots[i].image;
        auto saved = decode(
            files.readFile(std::string(kCopyFolder) + std::string(themes::kSkinImageSlots[i].baseName) + ".bmp"));
        check(saved.has_value());
        check(saved->bitsPerPixel() == gfx::writableDepth(original.bitsPerPixel()));
        check(saved->width() == original.width() && saved->height() == original.height());
        if (original.bitsPerPixel() == 24) check(saved->samePixels(original));
    }
    return 0;
}
