// The one converter between the UTF-8 text the portable code holds and the UTF-16 text the
// wide platform calls take. Pure functions, no platform headers, so they are tested natively.
//
// Invalid input never fails the conversion: every ill-formed UTF-8 sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate code point, a value
// above U+10FFFF) and every unpaired UTF-16 surrogate becomes U+FFFD, one per maximal bad
// subpart, so text from outside always reaches the screen in some readable form.
#pragma once

#include <string>
#include <string_view>

namespace ui {

[[nodiscard]] std::u16string utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace ui
