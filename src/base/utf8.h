// The program's one UTF-8 decoder and encoder. Every conversion of UTF-8 text (to UTF-16 for
// the wide platform calls, to a code page, to a file's UTF-16, the stepping through characters
// of the shortcut reader) walks text with `decodeUtf8`, so one text reads the same on screen
// and in every file.
//
// Ill-formed input never stops the decoding: each maximal subpart of an ill-formed sequence
// (the longest start of a well-formed sequence, or else a single byte) reads as one U+FFFD, as
// the Unicode standard recommends. So "a E1 80" is "a" and one U+FFFD, "C0 AF" (an overlong
// form) two, "ED A0 80" (an encoded surrogate) three, "F4 90 80 80" (past U+10FFFF) four.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character of `utf8` that begins at `position`, which moves past it (past the maximal
// subpart for U+FFFD). `position` must be less than the text's size.
[[nodiscard]] char32_t decodeUtf8(std::string_view utf8, std::size_t& position);

// The UTF-8 form of `codePoint`; a surrogate or a value past U+10FFFF is written as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// The UTF-16 form of `codePoint` (a pair past U+FFFF); the same replacement as appendUtf8.
void appendUtf16(std::u16string& out, char32_t codePoint);

// The character of `utf16` that begins at `position`, which moves past it; an unpaired
// surrogate reads as U+FFFD.
[[nodiscard]] char32_t decodeUtf16(std::u16string_view utf16, std::size_t& position);

}  // namespace base
