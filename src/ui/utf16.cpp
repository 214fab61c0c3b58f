// UTF-8 <-> UTF-16 conversion with U+FFFD for ill-formed input (see utf16.h), over the
// program's one codec.
#include "ui/utf16.h"

#include "base/utf8.h"

namespace ui {

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) base::appendUtf16(out, base::decodeUtf8(utf8, i));
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 2);
    std::size_t i = 0;
    while (i < utf16.size()) base::appendUtf8(out, base::decodeUtf16(utf16, i));
    return out;
}

}  // namespace ui
