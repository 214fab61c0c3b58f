// How files dropped on a program button reach the program: whether a button's file is a
// program, and the dropped paths as its command-line arguments, each quoted so that the
// program's start-up reads every path back whole and as it was (blanks, backslashes and
// all), and no name can add an argument of its own.
#pragma once

#include <string>
#include <vector>

namespace panel {

// Whether the path names a program: its extension is .exe, .com, .bat or .cmd, in any case.
[[nodiscard]] bool isProgramFile(const std::string& path);
// One argument in quotes, by the rules the system's command-line splitting undoes.
[[nodiscard]] std::string quoteArgument(const std::string& argument);
// The quoted arguments, separated by one blank.
[[nodiscard]] std::string droppedArguments(const std::vector<std::string>& paths);

}  // namespace panel
