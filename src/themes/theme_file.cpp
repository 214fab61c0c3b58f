// Reading and writing theme files. The theme file's keys go through `ThemeDocument`, which
// reads them by the rules of the settings file and updates the file in place in one
// replacement. The bitmaps and the note are plain files beside it.
#include "themes/theme_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "gfx/bmp.h"
#include "ports/bitmap_file.h"
#include "ports/file_rollback.h"
#include "settings/settings_file.h"
#include "settings/text_encoding.h"
#include "themes/theme_document.h"

namespace themes {
namespace {

constexpr const char* kNotThemeText = "Файл не является темой интерфейса либо не поддерживается программой.";
constexpr const char* kNoIdentificationText =
    "В файле отсутствуют идентификационные сведенения.\n"
    "Вы уверены, что хотите продолжить загрузку темы?";
constexpr const char* kOtherVersionText =
    "Загружаемая тема интерфейса поддерживается другой версией программы.\n"
    "Это может вызвать некорректное отображение некоторых компонентов темы.\n"
    "Вы уверены, что хотите продолжить загрузку темы?";
constexpr const char* kImagesNotLoadedText =
    "Один или несколько файлов с изображениями не были загружены.\n"
    "Загрузка темы интерфейса отменена.";
constexpr const char* kNotAllImagesText = "Сохранение сейчас невозможно.\nНЕ все изображения загружены.";
constexpr const char* kCannotSaveText =
    "Невозможно сохранить тему интерфейса.\n"
    "Отказано в доступе на запись и создание файлов.";

constexpr const char* kBitmapExtension = ".bmp";
constexpr const char* kNoteExtension = ".ps";

bool isPathDelimiter(char c) { return c == '\\' || c == '/' || c == ':'; }

// Where the file name begins: after the last folder separator or drive colon.
std::size_t fileNameStart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (isPathDelimiter(path[i - 1])) return i;
    }
    return 0;
}

void tell(const ThemeFilePorts& ports, bool quiet, const char* text) {
    if (quiet) return;
    (void)ports.messages.show(text, "", ui::kMbOk | ui::kMbTopmost, ports.owner);
}

// A Yes/No question with Yes as the default button. Quiet reads, and any answer but Yes
// (a box that could not be shown included), count as No.
bool askYes(const ThemeFilePorts& ports, bool quiet, const char* text) {
    if (quiet) return false;
    return ports.messages.show(text, "", ui::kMbYesNo | ui::kMbTopmost, ports.owner) == ui::MessageResult::Yes;
}

// CR LF, a lone CR and a lone LF each end a line.
template <typename OnLine>
void forEachLine(const std::string& text, OnLine onLine) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        onLine(text.substr(start, i - start), true);
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2u : 1u;
        start = i;
    }
    if (start < text.size()) onLine(text.substr(start), false);
}

// The note as read: the whole text with every line break made CR LF.
std::string withCrLfBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    forEachLine(text, [&](const std::string& line, bool ended) {
        out += line;
        if (ended) out += "\r\n";
    });
    return out;
}

// The note as written: every line, the last included, ended by CR LF.
std::string eachLineEndedByCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    forEachLine(text, [&](const std::string& line, bool) {
        out += line;
        out += "\r\n";
    });
    return out;
}

// A note cut at kNoteBytes ends at its last whole line, or, when the part read holds no line
// break, at its last whole character.
void cutAtWholeLine(std::string& text) {
    const std::size_t lastBreak = text.find_last_of("\r\n");
    if (lastBreak != std::string::npos) {
        text.resize(lastBreak);
        return;
    }
    // A character the cut went through is left as its first bytes (UTF-8 files) or decodes
    // as U+FFFD (UTF-16 files).
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
        const auto first = static_cast<unsigned char>(text[lead - 1]);
        const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        if (text.size() - (lead - 1) < length) text.resize(lead - 1);
    }
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    if (text.ends_with(kReplacement)) text.resize(text.size() - kReplacement.size());
}

std::string readNote(const ThemeFilePorts& ports, const std::string& themePath) {
    // One byte past the bound tells whether the file goes on.
    std::optional<ui::Bytes> bytes = ports.files.readPrefix(themeNoteFile(themePath), kNoteBytes + 1);
    if (!bytes) return kNoNote;
    const bool cut = bytes->size() > kNoteBytes;
    if (cut) bytes->resize(kNoteBytes);
    // A note saved as "Unicode" by a text editor is read by its byte order mark.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::string note =
        settings::decodeToUtf8(text, [&](const std::string& ansi) { return ports.codec.fromAnsi(ansi); });
    if (cut) cutAtWholeLine(note);
    return withCrLfBreaks(note);
}

std::optional<gfx::Bitmap> loadBitmap(const ThemeFilePorts& ports, const std::string& path) {
    return ui::readBitmapFile(ports.files, path, gfx::kThemeBitmapBudget).bitmap;
}

// Loads the seven bitmaps in their fixed order, marking each loaded as it arrives, and stops
// at the first that does not load. Returns whether all seven loaded.
bool loadSkinImages(const ThemeFilePorts& ports, const std::string& themePath, ThemeEditorContent& editor) {
    const std::string folder = themeFolder(themePath);
    for (std::size_t i = 0; i < kSkinImageCount; ++i) {
        const SkinImageSlot& slot = kSkinImageSlots[i];
        std::optional<gfx::Bitmap> bitmap = loadBitmap(ports, folder + std::string(slot.baseName) + kBitmapExtension);
        if (!bitmap) return false;
        editor.images.*slot.image = std::move(*bitmap);
        editor.loaded[i] = true;
    }
    return true;
}

// The identification as the file gives it, with the note read beside it.
void setIdentification(const ThemeDocument& file, std::string note, ThemeInfo& info) {
    info = file.identification();
    info.note = std::move(note);
}

bool writeSkinImages(ui::FileRollback& rollback, const std::string& themePath, const ThemeEditorContent& theme) {
    const std::string folder = themeFolder(themePath);
    for (const SkinImageSlot& slot : kSkinImageSlots) {
        const gfx::Bitmap& bitmap = theme.images.*slot.image;
        const gfx::BmpBytes file = gfx::writeBmp(bitmap, gfx::writableDepth(bitmap.bitsPerPixel()));
        if (!file.ok()) return false;
        if (!rollback.write(folder + std::string(slot.baseName) + kBitmapExtension, file.bytes)) return false;
    }
    return true;
}

// The note in the code page, or, when it holds text the code page lacks, as UTF-16LE with its
// mark, which the reading above knows.
bool writeNote(const ThemeFilePorts& ports, ui::FileRollback& rollback, const std::string& themePath,
               const std::string& note) {
    const std::string text = eachLineEndedByCrLf(note);
    std::string bytes = ports.codec.toAnsi(text);
    if (ports.codec.fromAnsi(bytes) != text) bytes = settings::encodeText(settings::TextEncoding::Utf16Le, text);
    return rollback.write(themeNoteFile(themePath), ui::Bytes(bytes.begin(), bytes.end()));
}

}  // namespace

std::string themeFolder(const std::string& path) { return path.substr(0, fileNameStart(path)); }

std::string themeNoteFile(const std::string& path) {
    const std::size_t nameStart = fileNameStart(path);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return path + kNoteExtension;
    return path.substr(0, dot) + kNoteExtension;
}

bool readThemeFile(const ThemeFilePorts& ports, const std::string& path, ThemeReadMode mode, bool quiet,
                   ThemeInfo* info, ThemeEditorContent* editor) {
    const ThemeDocument file(ports.files, ports.codec, path);

    if (file.application() != kApplicationMark) {
        tell(ports, quiet, kNotThemeText);
        return false;
    }
    if (file.type() != kThemeType && !askYes(ports, quiet, kNoIdentificationText)) {
        return false;
    }
    if (file.support() > kSupportedLevel && !askYes(ports, quiet, kOtherVersionText)) {
        return false;
    }

    std::string note = readNote(ports, path);

    if (mode == ThemeReadMode::Info) {
        if (info != nullptr) setIdentification(file, std::move(note), *info);
        return true;
    }

    ThemeEditorContent scratch;
    ThemeEditorContent& target = editor != nullptr ? *editor : scratch;
    if (!loadSkinImages(ports, path, target)) {
        tell(ports, quiet, kImagesNotLoadedText);
        return false;
    }
    setIdentification(file, std::move(note), target);
    const HideButtonTexts hide = file.hideTexts();
    target.a = hide.a;
    target.b = hide.b;
    target.x = hide.x;
    target.y = hide.y;
    return true;
}

std::vector<std::string> themeSaveFiles(const std::string& path, const ThemeEditorContent& theme) {
    std::vector<std::string> paths{path};
    const std::string folder = themeFolder(path);
    for (const SkinImageSlot& slot : kSkinImageSlots)
        paths.push_back(folder + std::string(slot.baseName) + kBitmapExtension);
    if (!theme.note.empty()) paths.push_back(themeNoteFile(path));
    return paths;
}

void writeThemeFile(const ThemeFilePorts& ports, const std::string& path, const ThemeEditorContent& theme) {
    for (bool loaded : theme.loaded) {
        if (!loaded) {
            tell(ports, false, kNotAllImagesText);
            return;
        }
    }

    ui::FileRollback rollback(ports.files);
    const auto writeKeys = [&] {
        try {
            ThemeDocument file(ports.files, ports.codec, path);
            file.write(theme, HideButtonTexts{theme.a, theme.b, theme.x, theme.y});
            return true;
        } catch (const settings::WriteError&) {
            return false;
        }
    };
    const bool written = rollback.replace(path, writeKeys) && writeSkinImages(rollback, path, theme) &&
                         (theme.note.empty() || writeNote(ports, rollback, path, theme.note));
    if (!written) {
        (void)rollback.restore();
        tell(ports, false, kCannotSaveText);
    }
}

}  // namespace themes
