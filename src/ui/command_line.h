// A Windows command line split into its arguments by the rules the system's own
// CommandLineToArgvW follows, so the program reads its switches without loading the shell
// at start-up:
// - the program's name (the first argument) runs to the next quote when it starts with one,
//   else to the first blank or tab, and takes no escapes;
// - the other arguments are separated by blanks and tabs; quotes start and end a part in
//   which blanks and tabs are kept, and are themselves dropped;
// - 2n backslashes before a quote give n backslashes and the quote keeps its meaning;
//   2n + 1 backslashes before a quote give n backslashes and a literal quote; backslashes
//   before anything else are kept as they are;
// - two quotes in a row inside a quoted part give one literal quote.
// Text is UTF-8; every character the rules look at is ASCII.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

[[nodiscard]] std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace ui
