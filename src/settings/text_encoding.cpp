// Byte order marks and the UTF-16 <-> UTF-8 conversion of settings and theme files (see
// text_encoding.h), over the program's one codec (base/utf8.h). The file's bytes are walked
// here rather than through a UTF-16 string because an odd last byte is a unit of its own, as
// the platform reads the file.
#include "settings/text_encoding.h"

#include <cstdint>

#include "base/utf8.h"

namespace settings {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Going through an unsigned byte keeps values above 0x7F from sign-extending: 0xFF stays 255 when
// it is shifted or combined into a unit.
std::uint8_t byteAt(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

char toChar(std::uint32_t value) { return static_cast<char>(static_cast<std::uint8_t>(value & 0xFFu)); }

void appendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
    const char high = toChar(unit >> 8), low = toChar(unit);
    if (bigEndian) {
        out += high;
        out += low;
    } else {
        out += low;
        out += high;
    }
}

// Takes the bytes after the UTF-16 mark. The result begins with the UTF-8 mark even when no bytes
// follow.
std::string utf16ToText(std::string_view bytes, bool bigEndian) {
    std::string text(kUtf8Mark);
    // An upper estimate: a two-byte unit becomes at most three UTF-8 bytes, and a four-byte
    // surrogate pair becomes four.
    text.reserve(kUtf8Mark.size() + bytes.size() * 3 / 2);
    // An odd last byte is a unit whose other half is zero.
    const std::size_t units = (bytes.size() + 1) / 2;
    // The bytes 41 00 give 0x0041 in little-endian order; a lone last 41 gives 0x0041 there but
    // 0x4100 in big-endian order.
    auto unitAt = [&](std::size_t u) -> std::uint32_t {
        const std::uint32_t first = byteAt(bytes, 2 * u);
        const std::uint32_t second = 2 * u + 1 < bytes.size() ? byteAt(bytes, 2 * u + 1) : 0;
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    for (std::size_t u = 0; u < units; ++u) {
        char16_t pair[2] = {static_cast<char16_t>(unitAt(u)), 0};
        const std::size_t have = u + 1 < units ? 2 : 1;
        if (have == 2) pair[1] = static_cast<char16_t>(unitAt(u + 1));
        std::size_t used = 0;
        base::appendUtf8(text, base::decodeUtf16(std::u16string_view(pair, have), used));
        // The decoder reports how many units it took; the loop's own step counts one, so only a
        // surrogate pair skips a further unit.
        u += used - 1;
    }
    return text;
}

std::string textToUtf16(std::string_view text, bool bigEndian) {
    // Left in place, the UTF-8 mark would be converted too and stand as a second mark after the
    // UTF-16 one.
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
    std::string bytes(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    bytes.reserve(bytes.size() + text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto cp = static_cast<std::uint32_t>(base::decodeUtf8(text, i));
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: its upper bits 0x3D give 0xD83D, its
            // low ten bits 0x200 give 0xDE00.
            appendUnit(bytes, 0xD800u + ((cp - 0x10000u) >> 10), bigEndian);
            appendUnit(bytes, 0xDC00u + ((cp - 0x10000u) & 0x3FFu), bigEndian);
        } else {
            appendUnit(bytes, cp, bigEndian);
        }
    }
    return bytes;
}

}  // namespace

TextEncoding detectEncoding(std::string_view bytes) {
    // substr stops at the end of the text, so an empty or one-byte file matches no mark and counts
    // as ANSI.
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) return TextEncoding::Utf8;
    if (bytes.substr(0, kUtf16LeMark.size()) == kUtf16LeMark) return TextEncoding::Utf16Le;
    if (bytes.substr(0, kUtf16BeMark.size()) == kUtf16BeMark) return TextEncoding::Utf16Be;
    return TextEncoding::Ansi;
}

DecodedText decodeText(std::string_view bytes) {
    DecodedText decoded;
    decoded.encoding = detectEncoding(bytes);
    switch (decoded.encoding) {
    case TextEncoding::Ansi:
    case TextEncoding::Utf8: decoded.text = bytes; break;
    case TextEncoding::Utf16Le: decoded.text = utf16ToText(bytes.substr(2), false); break;
    case TextEncoding::Utf16Be: decoded.text = utf16ToText(bytes.substr(2), true); break;
    }
    return decoded;
}

std::string encodeText(TextEncoding encoding, std::string_view text) {
    switch (encoding) {
    case TextEncoding::Utf16Le: return textToUtf16(text, false);
    case TextEncoding::Utf16Be: return textToUtf16(text, true);
    case TextEncoding::Ansi:
    case TextEncoding::Utf8: break;
    }
    // No mark is added here: UTF-8 text must still carry the one decodeText left in it.
    return std::string(text);
}

}  // namespace settings
