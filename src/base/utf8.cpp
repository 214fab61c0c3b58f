// The UTF-8 and UTF-16 codec (see utf8.h).
#include "base/utf8.h"

#include <cstdint>

namespace base {
namespace {

// Covers the high half (D800 to DBFF) and the low half (DC00 to DFFF); neither is a character by
// itself.
bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// appendUtf8 and appendUtf16 pass their input through here first, so their branches only meet
// values that have a valid form.
char32_t sound(char32_t c) { return (isSurrogate(c) || c > 0x10FFFF) ? kReplacementCharacter : c; }

}  // namespace

char32_t decodeUtf8(std::string_view utf8, std::size_t& position) {
    const auto lead = static_cast<std::uint8_t>(utf8[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    // The sequence's length and the allowed range of its second byte, which rules out
    // overlong forms, surrogates and values past U+10FFFF in one test.
    std::size_t length = 0;
    // These bounds fit an ordinary continuation byte; the leads E0, ED, F0 and F4 narrow one of
    // them for the second byte alone.
    std::uint8_t low = 0x80, high = 0xBF;
    char32_t c = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or F5 to FF: one byte is still consumed, so a loop
        // over the text moves on.
        ++position;
        return kReplacementCharacter;
    }
    std::size_t next = position + 1;
    for (std::size_t k = 1; k < length; ++k, ++next) {
        if (next >= utf8.size()) break;
        const auto b = static_cast<std::uint8_t>(utf8[next]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) break;
        c = (c << 6) | (b & 0x3Fu);
    }
    // A bad byte or the end of the text leaves `next` short of the full length.
    const bool whole = next == position + length;
    // The bytes taken so far are one maximal subpart; the byte that broke the sequence starts
    // the next character.
    position = next;
    return whole ? c : kReplacementCharacter;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    const auto c = static_cast<std::uint32_t>(sound(codePoint));
    const auto byte = [](std::uint32_t value) { return static_cast<char>(static_cast<std::uint8_t>(value)); };
    if (c < 0x80) {
        out += byte(c);
    } else if (c < 0x800) {
        // For example U+0416 gives D0 (C0 with 0x416 >> 6 = 0x10) and then 96 (80 with the low six
        // bits, 0x16).
        out += byte(0xC0u | (c >> 6));
        out += byte(0x80u | (c & 0x3Fu));
    } else if (c < 0x10000) {
        out += byte(0xE0u | (c >> 12));
        out += byte(0x80u | ((c >> 6) & 0x3Fu));
        out += byte(0x80u | (c & 0x3Fu));
    } else {
        out += byte(0xF0u | (c >> 18));
        out += byte(0x80u | ((c >> 12) & 0x3Fu));
        out += byte(0x80u | ((c >> 6) & 0x3Fu));
        out += byte(0x80u | (c & 0x3Fu));
    }
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
    const char32_t c = sound(codePoint);
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // For example U+1F600 has the offset 0xF600, which splits into 0x3D and 0x200 and gives
        // the pair D83D DE00.
        const char32_t offset = c - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
}

char32_t decodeUtf16(std::u16string_view utf16, std::size_t& position) {
    const char32_t unit = utf16[position++];
    if (unit >= 0xD800 && unit <= 0xDBFF && position < utf16.size()) {
        const char32_t next = utf16[position];
        // A unit that is no low half is not consumed, so the next call reads it as a character of
        // its own.
        if (next >= 0xDC00 && next <= 0xDFFF) {
            ++position;
            return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        }
    }
    return isSurrogate(unit) ? kReplacementCharacter : unit;
}

}  // namespace base
