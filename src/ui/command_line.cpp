// The command line's arguments (see command_line.h).
#include "ui/command_line.h"

namespace ui {

namespace {

// Splits the line in one pass from left to right, with a single index shared by the program name
// and the argument loop. Each argument is built up character by character, with quote and
// backslash runs resolved on the way.
bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> result;
    std::size_t i = 0;
    const std::size_t n = line.size();

    // The program's name.
    std::string name;
    if (i < n && line[i] == '"') {
        ++i;
        while (i < n && line[i] != '"') name += line[i++];
        if (i < n) ++i;
    } else {
        while (i < n && !blank(line[i])) name += line[i++];
    }
    // Pushed even when empty, so the result has at least one element and the arguments start at
    // index 1.
    result.push_back(std::move(name));

    for (;;) {
        while (i < n && blank(line[i])) ++i;
        if (i >= n) break;
        std::string argument;
        bool quoted = false;
        // An unclosed quote runs to the end of the line; a bare pair of quotes yields an empty
        // argument.
        while (i < n && (quoted || !blank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t backslashes = 0;
                while (i < n && line[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote,
                    // consumed here.
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                    // An even count leaves the quote to the next round, where it counts as one.
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (line[i] == '"') {
                // The part stays quoted after the pair, so "a""b" gives a"b.
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    argument += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += line[i++];
            }
        }
        result.push_back(std::move(argument));
    }
    return result;
}

}  // namespace ui
