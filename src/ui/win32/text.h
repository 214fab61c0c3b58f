// Text at the boundary of the wide platform calls: UTF-8 from the portable code becomes
// UTF-16 right at the W call and back again, through the one tested converter in
// ui/utf16.h. wchar_t is 16 bits on this platform, so the conversion is a plain view change.
#pragma once

#include <string>
#include <string_view>

#include "ui/utf16.h"

namespace ui::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text on Windows is UTF-16");

[[nodiscard]] inline std::wstring wide(std::string_view utf8) {
    const std::u16string u16 = utf8ToUtf16(utf8);
    return std::wstring(reinterpret_cast<const wchar_t*>(u16.data()), u16.size());
}

[[nodiscard]] inline std::string narrow(std::wstring_view utf16) {
    return utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size()));
}

}  // namespace ui::win32
