// Windows-1251, the single-byte text of the settings, theme and note files, to and from the
// UTF-8 the rest of the program holds. Used wherever the system's own ANSI code page is not at
// hand (the headless backend and the tests). Every byte has a character: 0x98, which the code
// page leaves empty, stands for U+0098 as the platform's converter maps it, so any file's bytes
// survive a round trip. Characters the code page lacks, and malformed UTF-8, become "?" (one
// for each UTF-16 unit, as the platform's converter gives them: two past U+FFFF).
#pragma once

#include <string>
#include <string_view>

namespace ui {

[[nodiscard]] std::string cp1251ToUtf8(std::string_view ansi);
[[nodiscard]] std::string utf8ToCp1251(std::string_view utf8);

}  // namespace ui
