// Fuzzes the byte order mark decoder of settings and theme files and the accessor on Unicode
// files. Beyond "never crash": a file's bytes come back unchanged when its text is written
// again (an odd last byte of a UTF-16 file aside, which is no character), text written in an
// encoding reads back as written, and a save through the accessor keeps the file's encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini.h"
#include "settings/settings_file.h"
#include "settings/text_encoding.h"
#include "ui/headless/files_headless.h"
#include "ui/utf16.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Well-formed UTF-8, as the screen's converter judges it: what the program hands the writer.
bool wellFormedUtf8(const std::string& text) { return ui::utf16ToUtf8(ui::utf8ToUtf16(text)) == text; }

// The code units of UTF-16 bytes after their two-byte mark.
std::u16string units(const std::string& bytes, bool bigEndian) {
    std::u16string out;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned>(static_cast<unsigned char>(bytes[i]));
        const auto second = static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1]));
        out += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using settings::TextEncoding;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const settings::DecodedText decoded = settings::decodeText(bytes);
    check(decoded.encoding == settings::detectEncoding(bytes));
    const std::string again = settings::encodeText(decoded.encoding, decoded.text);
    const bool utf16 = decoded.encoding == TextEncoding::Utf16Le || decoded.encoding == TextEncoding::Utf16Be;
    if (utf16) {
        // The file written again: the same units, an odd last byte made a whole unit, and every
        // unpaired surrogate U+FFFD.
        const bool big = decoded.encoding == TextEncoding::Utf16Be;
        std::u16string expected = units(size % 2 == 1 ? bytes + '\0' : bytes, big);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const char16_t u = expected[i];
            const bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
            if (high && i + 1 < expected.size() && expected[i + 1] >= 0xDC00 && expected[i + 1] <= 0xDFFF) ++i;
            else if (high || low) expected[i] = 0xFFFD;
        }
        check(units(again, big) == expected && again.compare(0, 2, bytes, 0, 2) == 0);
        check(decoded.text.compare(0, 3, "\xEF\xBB\xBF") == 0);
        check(wellFormedUtf8(decoded.text));
    } else {
        check(again == bytes);
    }

    // The input as text to write: in both UTF-16 orders it reads back as itself when it is
    // well-formed, and always gives whole code units behind the right mark.
    for (TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        const std::string written = settings::encodeText(encoding, bytes);
        check(written.size() % 2 == 0 && settings::detectEncoding(written) == encoding);
        if (wellFormedUtf8(bytes) && bytes.compare(0, 3, "\xEF\xBB\xBF") != 0) {
            check(units(written, encoding == TextEncoding::Utf16Be) == ui::utf8ToUtf16(bytes));
            check(settings::decodeText(written).text == "\xEF\xBB\xBF" + bytes);
        }
    }

    // The accessor on the same bytes: reads, one write, and the file keeps its encoding.
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    files.setFile("C:\\QimPA.QiF", bytes);
    settings::SettingsFile file(files, codec, "C:\\QimPA.QiF");
    const std::string section = size > 0 && data[0] % 2 ? "Qim:PA" : "Qim:PA:1";
    check(file.readString(section, "hint", "").size() <= 3 * size);
    (void)file.readInteger("Qim:PA", "right", 0);
    file.writeString(section, "hint", "Подсказка");
    const std::string saved = files.fileText("C:\\QimPA.QiF").value_or("");
    check(settings::detectEncoding(saved) == decoded.encoding);
    check(settings::SettingsFile(files, codec, "C:\\QimPA.QiF").readString(section, "hint", "") == "Подсказка");
    return 0;
}
