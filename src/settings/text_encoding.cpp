// Byte order marks and the UTF-16 <-> UTF-8 conversion of settings and theme files (see
// text_encoding.h). The conversion is written here rather than taken from the UTF-16 converter
// of the wide platform calls because the file's rules differ from the screen's: one unit that
// is no character becomes one U+FFFD (the screen's converter gives one for each bad byte of
// UTF-8), and an odd last byte is a unit of its own, as the platform reads the file.
#include "settings/text_encoding.h"

#include <cstdint>

namespace settings {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

std::uint8_t byteAt(std::string_view text, std::size_t i) { return static_cast<std::uint8_t>(text[i]); }

char toChar(std::uint32_t value) { return static_cast<char>(static_cast<std::uint8_t>(value & 0xFFu)); }

// UTF-8 of a character.
void appendUtf8(std::string& out, char32_t codePoint) {
    const auto cp = static_cast<std::uint32_t>(codePoint);
    if (cp < 0x80) {
        out += toChar(cp);
    } else if (cp < 0x800) {
        out += toChar(0xC0u | (cp >> 6));
        out += toChar(0x80u | (cp & 0x3Fu));
    } else if (cp < 0x10000) {
        out += toChar(0xE0u | (cp >> 12));
        out += toChar(0x80u | ((cp >> 6) & 0x3Fu));
        out += toChar(0x80u | (cp & 0x3Fu));
    } else {
        out += toChar(0xF0u | (cp >> 18));
        out += toChar(0x80u | ((cp >> 12) & 0x3Fu));
        out += toChar(0x80u | ((cp >> 6) & 0x3Fu));
        out += toChar(0x80u | (cp & 0x3Fu));
    }
}

// The next character of UTF-8 text from `i`, which moves past it; U+FFFD for one byte of
// anything that is not well-formed.
char32_t nextValue(std::string_view text, std::size_t& i) {
    const std::uint8_t b0 = byteAt(text, i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t length = 0;
    std::uint32_t cp = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    }
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t b = byteAt(text, i + k);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    i += length;
    return static_cast<char32_t>(cp);
}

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

std::string utf16ToText(std::string_view bytes, bool bigEndian) {
    std::string text(kUtf8Mark);
    text.reserve(kUtf8Mark.size() + bytes.size() * 3 / 2);
    // An odd last byte is a unit whose other half is zero.
    const std::size_t units = (bytes.size() + 1) / 2;
    auto unitAt = [&](std::size_t u) -> std::uint32_t {
        const std::uint32_t first = byteAt(bytes, 2 * u);
        const std::uint32_t second = 2 * u + 1 < bytes.size() ? byteAt(bytes, 2 * u + 1) : 0;
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    for (std::size_t u = 0; u < units; ++u) {
        const std::uint32_t unit = unitAt(u);
        if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
            const std::uint32_t next = unitAt(u + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendUtf8(text, static_cast<char32_t>(0x10000u + ((unit - 0xD800u) << 10) + (next - 0xDC00u)));
                ++u;
                continue;
            }
        }
        const bool unpaired = unit >= 0xD800 && unit <= 0xDFFF;
        appendUtf8(text, unpaired ? kReplacement : static_cast<char32_t>(unit));
    }
    return text;
}

std::string textToUtf16(std::string_view text, bool bigEndian) {
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) text.remove_prefix(kUtf8Mark.size());
    std::string bytes(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    bytes.reserve(bytes.size() + text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto cp = static_cast<std::uint32_t>(nextValue(text, i));
        if (cp >= 0x10000) {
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
    return std::string(text);
}

}  // namespace settings
