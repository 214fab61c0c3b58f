// The command line split the way the system splits it for the program's switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/command_line.h"

namespace {

// Runs `ui::splitCommandLine` over a table of command lines. Each Case pairs a raw line with the
// arguments it must give, and GoogleTest runs the one test body once per Case, printing the line
// when the two differ.
struct Case {
    const char* line;
    std::vector<std::string> arguments;
};

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, SplitsAsTheSystemDoes) {
    EXPECT_EQ(ui::splitCommandLine(GetParam().line), GetParam().arguments) << GetParam().line;
}

// Backslashes are special only before a quote. In raw text, a\\b keeps both, a\\"b c" becomes a\b
// c, and a\"b becomes a"b. An empty line still gives one empty argument.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        Case{"", {""}}, Case{"qimpanel.exe", {"qimpanel.exe"}},
        Case{"qimpanel.exe /reboot", {"qimpanel.exe", "/reboot"}},
        Case{"\"Z:\\tmp\\Qim Panel copy\\qimpanel.exe\" /reboot", {"Z:\\tmp\\Qim Panel copy\\qimpanel.exe", "/reboot"}},
        // The program's name takes no escapes and ends at its closing quote.
        Case{"\"C:\\a\\\" b", {"C:\\a\\", "b"}},
        Case{"C:\\x\\q.exe\t /safemode   /reboot ", {"C:\\x\\q.exe", "/safemode", "/reboot"}},
        Case{"p \"two words\" x\"y z\"w", {"p", "two words", "xy zw"}}, Case{"p \"\"", {"p", ""}},
        Case{"p a\\\\b c\\", {"p", "a\\\\b", "c\\"}}, Case{"p a\\\"b", {"p", "a\"b"}},
        Case{"p a\\\\\"b c\"", {"p", "a\\b c"}}, Case{"p a\\\\\\\"b", {"p", "a\\\"b"}},
        Case{"p \"say \"\"hi\"\" now\"", {"p", "say \"hi\" now"}}, Case{"p \"unclosed part", {"p", "unclosed part"}},
        Case{"p /\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0", {"p", "/\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0"}}));

}  // namespace
