// The program's version as the running program reports it: the information page shows it
// and theme files record it as their generator. It comes from the project's version in
// CMakeLists.txt (through the generated base/build_version.h, which the resource script's
// version information reads too), so a release changes one line.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/build_version.h"

namespace base {

inline constexpr std::string_view AppVersion = QIM_VERSION_TEXT;

namespace detail {

inline constexpr std::string_view kGeneratorPrefix = "QPA.2.";

constexpr auto makeGeneratorTag() {
    std::array<char, kGeneratorPrefix.size() + AppVersion.size() + 1> text{};
    std::size_t at = 0;
    for (char c : kGeneratorPrefix) text[at++] = c;
    for (char c : AppVersion) text[at++] = c;
    text[at] = '\0';
    return text;
}

inline constexpr auto kGeneratorTagText = makeGeneratorTag();

}  // namespace detail

// "QPA.2." followed by the version: the generator a theme file is stamped with.
inline constexpr std::string_view GeneratorTag{detail::kGeneratorTagText.data(), detail::kGeneratorTagText.size() - 1};

}  // namespace base
