// The settings accessor over an IniDocument. The file's bytes are ANSI text; names and values
// cross the codec at this boundary, so the rest of the program sees UTF-8 only. A file that
// starts with a byte order mark (UTF-8, UTF-16LE or UTF-16BE) is read as UTF-8 text and
// written back in its own encoding (text_encoding.h); an ANSI file that is to hold text its
// code page lacks becomes UTF-16LE.
#include "settings/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "settings/text_encoding.h"

namespace settings {
namespace {

struct LoadedFile {
    IniDocument document;
    TextEncoding encoding = TextEncoding::Ansi;
};

std::optional<LoadedFile> load(ui::FileSystem& files, const std::string& path) {
    DecodedText decoded;
    {
        auto bytes = files.readFile(path);
        if (!bytes) return std::nullopt;
        decoded = decodeText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    const TextEncoding encoding = decoded.encoding;
    return LoadedFile{IniDocument::parse(std::move(decoded.text)), encoding};
}

// Replaces the file with the document in `encoding`, in one step; false when that failed.
bool save(ui::FileSystem& files, const std::string& path, const IniDocument& document, TextEncoding encoding) {
    ui::Bytes data;
    {
        const std::string bytes = encodeText(encoding, document.serialize());
        data.assign(bytes.begin(), bytes.end());
    }
    return files.writeFileAtomic(path, data);
}

// The code page holds `text`: it comes back from it as it went in.
bool fitsTheCodePage(ui::TextCodec& codec, const std::string& text) {
    return codec.fromAnsi(codec.toAnsi(text)) == text;
}

bool fitsTheCodePage(ui::TextCodec& codec, const SettingsEdit::Write& write) {
    return fitsTheCodePage(codec, write.section) && fitsTheCodePage(codec, write.key) &&
           fitsTheCodePage(codec, write.value);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Hexadecimal digits only, at most 32 bits; the bits are the integer (0xFFFFFFFF is -1), so a
// colour with its top bit set reads back whichever way it was written.
std::optional<int> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (!isHexDigit(c)) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

std::optional<int> parseDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = (!text.empty() && (text.front() == '-' || text.front() == '+')) ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

WriteError::WriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}

void SettingsEdit::writeString(const std::string& section, const std::string& key, const std::string& value) {
    writes_.push_back({section, key, value});
}

void SettingsEdit::writeInteger(const std::string& section, const std::string& key, int value) {
    writeString(section, key, std::to_string(value));
}

SettingsFile::SettingsFile(ui::FileSystem& files, ui::TextCodec& codec, std::string path)
    : files_(files), codec_(codec), path_(std::move(path)) {
    if (auto loaded = load(files_, path_)) document_ = std::move(loaded->document);
}

std::string SettingsFile::readString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    // A value is read whole, however long the file holds it.
    if (document_.utf8()) return document_.value(section, key).value_or(defaultValue);
    const std::optional<std::string> found = document_.value(codec_.toAnsi(section), codec_.toAnsi(key));
    if (!found) return defaultValue;
    return codec_.fromAnsi(*found);
}

int SettingsFile::readInteger(const std::string& section, const std::string& key, int defaultValue) const {
    return parseInteger(readString(section, key, "")).value_or(defaultValue);
}

void SettingsFile::apply(IniDocument& document, const SettingsEdit::Write& write) const {
    if (document.utf8()) document.setValue(write.section, write.key, write.value);
    else document.setValue(codec_.toAnsi(write.section), codec_.toAnsi(write.key), codec_.toAnsi(write.value));
}

void SettingsFile::commit(const SettingsEdit& edit) {
    if (edit.empty()) return;
    // No other program's edit comes between the re-read and the replace.
    const std::unique_ptr<ui::FileSystem::EditLock> lock = files_.lockForEdit(path_);
    // Start from what is on disk now; a file that is there but cannot be read must not be
    // replaced by one that lacks its keys.
    IniDocument document;
    TextEncoding encoding = TextEncoding::Ansi;  // a new file is ANSI text
    if (auto current = load(files_, path_)) {
        document = std::move(current->document);
        encoding = current->encoding;
    } else if (files_.exists(path_)) {
        throw WriteError(path_);
    }

    // Text the code page lacks would be lost in an ANSI file: the file is then rewritten whole
    // as UTF-16 with its mark, every other key's text carried over as it reads.
    if (encoding == TextEncoding::Ansi &&
        !std::all_of(edit.writes().begin(), edit.writes().end(),
                     [this](const SettingsEdit::Write& write) { return fitsTheCodePage(codec_, write); })) {
        document = IniDocument::parse("\xEF\xBB\xBF" + codec_.fromAnsi(document.serialize()));
        encoding = TextEncoding::Utf16Le;
    }
    for (const SettingsEdit::Write& write : edit.writes()) apply(document, write);
    if (!save(files_, path_, document, encoding)) throw WriteError(path_);
    document_ = std::move(document);
}

void SettingsFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    SettingsEdit edit;
    edit.writeString(section, key, value);
    commit(edit);
}

void SettingsFile::writeInteger(const std::string& section, const std::string& key, int value) {
    writeString(section, key, std::to_string(value));
}

std::optional<int> parseInteger(const std::string& text) {
    std::string_view view(text);
    if (view.size() > 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X')) return parseHex(view.substr(2));
    if (!view.empty() && view[0] == '$') return parseHex(view.substr(1));
    return parseDecimal(view);
}

std::string programFolder(const std::string& exePath) {
    std::size_t last = exePath.find_last_of("\\/");
    if (last == std::string::npos) return "";
    return exePath.substr(0, last + 1);
}

}  // namespace settings
