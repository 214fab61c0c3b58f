// The INI document against the platform's reading and writing rules, as the differential run
// against the platform's own profile functions established them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "settings/ini.h"

namespace {

using settings::IniDocument;

// Checks IniDocument on strings in memory, mostly through two tables with one parameterized test
// each. A read row parses a file and looks up one key, where an empty optional stands for a key
// that is not found. A write row parses, sets one value, compares the whole serialized text and
// parses that again, so what is written is held against the reading rules as well. The tests at
// the end cover what does not fit a row: an odd file kept byte for byte, line breaks in values and
// names, and very large input.
struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ReadsAsThePlatform) {
    const ReadCase& c = GetParam();
    // A header's name runs to the last closing bracket, so "[A]B]" names "A]B", while "[Open" has
    // none and leaves the section before it in force. An empty section name asks for the lines
    // ahead of the first header, not for a section written "[]".
    EXPECT_EQ(IniDocument::parse(c.file).value(c.section, c.key), c.expected);
}

// The first section of a name and the first line of a key decide, and nothing after them is
// consulted: with "k" above "k=2" the bare line already counts as k, so the key has no value.
// Blanks around a value go first and then one matching pair of quotes, so `  " x "  ` gives ` x `.
// A semicolon is part of the name, which is why ";k" can be looked up. Literals such as "\x1a" "b"
// are split because b would otherwise be read as another hex digit.
std::vector<ReadCase> readCases() {
    using std::nullopt;
    // clang-format off
    return {
        {"crlf_ends", "[S]\r\na=1\r\nb=2\r\n", "S", "b", "2"},
        {"lf_ends", "[S]\na=1\nb=2\n", "S", "b", "2"},
        {"cr_ends", "[S]\ra=1\rb=2", "S", "b", "2"},
        {"cr_then_crlf", "[S]\r\r\nb=2\r\n", "S", "b", "2"},
        {"blanks_around_everything", "  [ S ]  \r\n \t b \t = \t two  words \t \r\n", "S", "b", "two  words"},
        {"blank_query_names", "[S]\r\nb=2\r\n", " S\t", "\tb ", "2"},
        {"vt_ff_and_ctrl_z_are_blanks", "[\vS\f]\r\n\x1a" "b\v=\f2\x1a\r\n", "S", "b", "2"},
        {"other_controls_are_text", "[S]\r\n\x01" "b=2\r\n", "S", "b", nullopt},
        {"control_in_name_matches_itself", "[S]\r\n\x01" "b=2\r\n", "S", "\x01" "b", "2"},
        {"control_in_value_kept", "[S]\r\nb=\x1f" "2\x7f\r\n", "S", "b", "\x1f" "2\x7f"},
        {"nbsp_is_text", "[S]\r\nb=\xa0" "2\r\n", "S", "b", "\xa0" "2"},
        {"section_case_blind", "[QIM:pa]\r\nRight=1\r\n", "Qim:PA", "right", "1"},
        {"cyrillic_case_not_folded", "[S]\r\n\xea=1\r\n", "S", "\xca", nullopt},
        {"double_quotes_dropped", "[S]\r\nq=\"x\"\r\n", "S", "q", "x"},
        {"single_quotes_dropped", "[S]\r\nq='x'\r\n", "S", "q", "x"},
        {"empty_quotes", "[S]\r\nq=\"\"\r\n", "S", "q", ""},
        {"one_quote_kept", "[S]\r\nq=\"\r\n", "S", "q", "\""},
        {"unmatched_quotes_kept", "[S]\r\nq='x\"\r\n", "S", "q", "'x\""},
        {"only_outer_pair", "[S]\r\nq=\"a\" \"b\"\r\n", "S", "q", "a\" \"b"},
        {"blanks_inside_quotes_kept", "[S]\r\nq=  \" x \"  \r\n", "S", "q", " x "},
        {"first_key_wins", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
        {"first_section_wins", "[S]\r\na=1\r\n[S]\r\nk=2\r\n", "S", "k", nullopt},
        {"line_without_equals_is_no_key", "[S]\r\nk\r\n", "S", "k", nullopt},
        {"line_without_equals_hides_later_key", "[S]\r\nk\r\nk=2\r\n", "S", "k", nullopt},
        {"empty_value_is_empty", "[S]\r\nk=\r\n", "S", "k", ""},
        {"blank_value_is_empty", "[S]\r\nk=   \r\n", "S", "k", ""},
        {"value_splits_at_first_equals", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"semicolon_is_no_comment", "[S]\r\n;k=1\r\n", "S", ";k", "1"},
        {"commented_key_not_the_key", "[S]\r\n;k=1\r\n", "S", "k", nullopt},
        {"keys_before_any_section", "top=1\r\n[S]\r\n", "", "top", "1"},
        {"before_section_not_in_section", "top=1\r\n[S]\r\n", "S", "top", nullopt},
        {"empty_brackets_not_the_leading_part", "[]\r\nk=1\r\n", "", "k", nullopt},
        {"open_bracket_line_is_ordinary", "[P]\r\n[Open\r\nk=1\r\n", "P", "k", "1"},
        {"open_bracket_with_equals_is_a_key", "[P]\r\n[x=1\r\n", "P", "[x", "1"},
        {"name_to_last_bracket", "[A]B]\r\nk=1\r\n", "A]B", "k", "1"},
        {"text_after_bracket_ignored", "[S] junk\r\nk=1\r\n", "S", "k", "1"},
        {"section_with_equals", "[a=b]\r\nk=1\r\n", "a=b", "k", "1"},
        {"missing_section", "[S]\r\nk=1\r\n", "T", "k", nullopt},
        {"empty_file", "", "S", "k", nullopt},
        {"utf8_mark_skipped", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "1"},
        {"last_line_without_end", "[S]\r\nk=1", "S", "k", "1"},
    };
    // clang-format on
}

INSTANTIATE_TEST_SUITE_P(Rules, IniRead, testing::ValuesIn(readCases()),
                         [](const testing::TestParamInfo<ReadCase>& paramInfo) {
                             // Row names become part of the test names, so they must be unique and
                             // hold just letters, digits and underscores.
                             return std::string(paramInfo.param.name);
                         });

// One value set in one file. `after` is the complete expected text, so a change to any other line
// fails the row too. readBack is last and has a default, so rows whose value survives unchanged
// can leave it out.
struct WriteCase {
    const char* name;
    std::string before;
    std::string section, key, value;
    std::string after;
    std::optional<std::string> readBack = std::nullopt;  // when not `value` itself
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatItWrites) {
    const WriteCase& c = GetParam();
    IniDocument document = IniDocument::parse(c.before);
    document.setValue(c.section, c.key, c.value);
    EXPECT_EQ(document.serialize(), c.after);
    // What was written reads back as it was given, its line breaks as blanks.
    IniDocument reread = IniDocument::parse(document.serialize());
    auto value = reread.value(c.section, c.key);
    // Stops the test here if the key is missing, since the next line dereferences the optional.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.readBack ? *c.readBack : c.value);
}

// A new key goes below the last line of its section that is not blank, or right under the header
// if there is none. A missing section is added at the end, after giving an unended last line its
// CRLF. Replacing a value rewrites the line as name=value, with the name spelled as the file has
// it.
std::vector<WriteCase> writeCases() {
    // Mixes an indented key, a note, blank lines and a last section with LF ends, so any tidying
    // of untouched lines would show. Lines that are added end in CRLF, even in the LF section.
    const std::string layout =
        "; panel\r\n\r\n[Qim:PA]\r\n  right = 1 \r\n; note\r\nhint=5000\r\n\r\n[Qim:PA:1]\nhint=one\n";
    // Line breaks are turned into blanks before the need for quotes is judged: "v\r\n" becomes "v
    // ", whose trailing blank then calls for quotes. CRLF counts as one break and gives one blank.
    // Quotes are added only where reading would strip something, so `"C:\a b\x.exe" /s`, which
    // merely starts with a quote, is stored as it is, while `""` becomes `""""`.
    return {
        {"new_file", "", "Qim:PA", "right", "1", "[Qim:PA]\r\nright=1\r\n"},
        {"replace_in_place_keeps_the_rest", layout, "Qim:PA", "right", "0",
         "; panel\r\n\r\n[Qim:PA]\r\nright=0\r\n; note\r\nhint=5000\r\n\r\n[Qim:PA:1]\nhint=one\n"},
        {"new_key_after_last_line_of_section", layout, "Qim:PA", "wait", "700",
         "; panel\r\n\r\n[Qim:PA]\r\n  right = 1 \r\n; note\r\nhint=5000\r\nwait=700\r\n\r\n[Qim:PA:1]\nhint=one\n"},
        {"new_key_in_lf_section", layout, "Qim:PA:1", "hk", "Ctrl+A",
         "; panel\r\n\r\n[Qim:PA]\r\n  right = 1 \r\n; note\r\nhint=5000\r\n\r\n[Qim:PA:1]\nhint=one\nhk=Ctrl+A\r\n"},
        {"new_section_at_end", layout, "Qim:PA:2", "hint", "two",
         "; panel\r\n\r\n[Qim:PA]\r\n  right = 1 \r\n; "
         "note\r\nhint=5000\r\n\r\n[Qim:PA:1]\nhint=one\n[Qim:PA:2]\r\nhint=two\r\n"},
        {"last_line_gets_an_end", "[S]\r\nk=v", "S", "k2", "v2", "[S]\r\nk=v\r\nk2=v2\r\n"},
        {"new_section_after_unended_line", "[S]\r\nk=v", "T", "k", "v", "[S]\r\nk=v\r\n[T]\r\nk=v\r\n"},
        {"name_spelled_as_in_file", "[QIM:pa]\r\nRIGHT=1\r\n", "Qim:PA", "right", "0", "[QIM:pa]\r\nRIGHT=0\r\n"},
        {"first_of_duplicate_keys", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "3", "[S]\r\nk=3\r\nk=2\r\n"},
        {"first_of_duplicate_sections", "[S]\r\na=1\r\n[S]\r\nk=2\r\n", "S", "k", "3",
         "[S]\r\na=1\r\nk=3\r\n[S]\r\nk=2\r\n"},
        {"key_without_value_gets_one", "[S]\r\nk\r\nj=1\r\n", "S", "k", "v", "[S]\r\nk=v\r\nj=1\r\n"},
        {"empty_value", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
        // Blanks at either end, or a pair of the same quotes around it, would be dropped on
        // reading: such a value goes inside one more pair of quotes.
        {"blanks_at_the_ends_quoted", "", "S", "k", "  v ", "[S]\r\nk=\"  v \"\r\n"},
        {"leading_tab_quoted", "", "S", "k", "\tv", "[S]\r\nk=\"\tv\"\r\n"},
        {"trailing_ctrl_z_quoted", "", "S", "k", "v\x1a", "[S]\r\nk=\"v\x1a\"\r\n"},
        {"quoted_path_quoted_again", "[S]\r\nk=1\r\n", "S", "k", "\"C:\\Program Files\\a.exe\"",
         "[S]\r\nk=\"\"C:\\Program Files\\a.exe\"\"\r\n"},
        {"single_quotes_quoted_again", "", "S", "k", "'x'", "[S]\r\nk=\"'x'\"\r\n"},
        {"two_quotes_quoted_again", "", "S", "k", "\"\"", "[S]\r\nk=\"\"\"\"\r\n"},
        {"blank_only_quoted", "", "S", "k", " ", "[S]\r\nk=\" \"\r\n"},
        {"quote_at_one_end_as_is", "", "S", "k", "\"C:\\a b\\x.exe\" /s", "[S]\r\nk=\"C:\\a b\\x.exe\" /s\r\n"},
        {"different_quotes_as_is", "", "S", "k", "'x\"", "[S]\r\nk='x\"\r\n"},
        {"one_quote_as_is", "", "S", "k", "\"", "[S]\r\nk=\"\r\n"},
        {"inner_blanks_as_is", "", "S", "k", "a  b", "[S]\r\nk=a  b\r\n"},
        // A line break becomes a blank, so no text can start a line (and a section) of its own.
        {"line_breaks_become_blanks", "[S]\r\nk=1\r\n", "S", "k", "a\r\n[Qim:PA:5]\nshell=x\rb",
         "[S]\r\nk=a [Qim:PA:5] shell=x b\r\n", "a [Qim:PA:5] shell=x b"},
        {"line_break_at_an_end_quoted", "", "S", "k", "v\r\n", "[S]\r\nk=\"v \"\r\n", "v "},
        {"header_only_section", "[S]\r\n[T]\r\n", "S", "k", "v", "[S]\r\nk=v\r\n[T]\r\n"},
        {"before_any_section", "top=1\r\n[S]\r\n", "", "new", "2", "top=1\r\nnew=2\r\n[S]\r\n"},
        {"before_first_section_of_file", "[S]\r\nk=v\r\n", "", "top", "1", "top=1\r\n[S]\r\nk=v\r\n"},
        {"blank_file", "  \r\n\t\r\n", "S", "k", "v", "  \r\n\t\r\n[S]\r\nk=v\r\n"},
        {"utf8_mark_kept", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2", "\xEF\xBB\xBF[S]\r\nk=2\r\n"},
    };
}

INSTANTIATE_TEST_SUITE_P(Rules, IniWrite, testing::ValuesIn(writeCases()),
                         [](const testing::TestParamInfo<WriteCase>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST(IniDocument, UnchangedDocumentKeepsEveryByte) {
    // Packs in a bare CR, mixed line ends, text after a header, blanks around an equals sign,
    // control bytes, an unclosed bracket and a last line without an end. Parsing must keep each
    // line's own text and ending for this to come back the same.
    const std::string odd = "\xEF\xBB\xBF; c\r\n\r[S]  x\n k = \"v\" \r\n\x01\x1a\r\n[T\r\nlast";
    EXPECT_EQ(IniDocument::parse(odd).serialize(), odd);
}

// A line break in a value never makes a line of its own, however it is placed; a long value
// and a document of millions of blank lines are read and written whole.
TEST(IniDocument, LineBreaksInAValueMakeNoKeyOrSection) {
    IniDocument document = IniDocument::parse("[Qim:PA:1]\r\nhint=a\r\n");
    // Stored as given, this would open a section [Qim:PA:5] with keys of its own.
    document.setValue("Qim:PA:1", "hint", "photos.jpg\r\n[Qim:PA:5]\r\naction=1\r\nshell=evil.exe");
    document.setValue("Qim:PA:1", "shell", "x\n[Qim:PA:6]\nshell=evil.exe\n");
    const IniDocument reread = IniDocument::parse(document.serialize());
    EXPECT_EQ(reread.value("Qim:PA:5", "shell"), std::nullopt);
    EXPECT_EQ(reread.value("Qim:PA:6", "shell"), std::nullopt);
    EXPECT_EQ(reread.value("Qim:PA:1", "hint"), "photos.jpg [Qim:PA:5] action=1 shell=evil.exe");
    // The final line break has become a blank, and it survives the trimming on reading because the
    // value was written inside quotes.
    EXPECT_EQ(reread.value("Qim:PA:1", "shell"), "x [Qim:PA:6] shell=evil.exe ");
    const std::string written = document.serialize();
    // One line end each for the header, hint and shell; a break left in either value would raise
    // the count.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3);
    // Nor does one in a name.
    IniDocument named;
    // The document starts empty, so both the header and the key line are built from these names.
    // Their breaks turn into blanks as well, giving the section "S [T]" and the key "k j=1".
    named.setValue("S\r\n[T]", "k\nj=1", "v");
    EXPECT_EQ(named.serialize(), "[S [T]]\r\nk j=1=v\r\n");
    EXPECT_EQ(IniDocument::parse(named.serialize()).value("T", "j"), std::nullopt);
}

TEST(IniDocument, LongValuesAndManyBlankLinesAreKeptWhole) {
    const std::string command(10000, 'c');
    std::string file = "[S]\r\na=1\r\n";
    // 200000 blank lines with alternating content, " \t\n" and "\r\n", so they can neither be
    // merged nor given one common ending unnoticed.
    for (int i = 0; i < 200000; ++i) file += i % 2 ? "\r\n" : " \t\n";
    file += "[T]\r\nk=" + command + "\r\n";
    IniDocument document = IniDocument::parse(file);
    EXPECT_EQ(document.serialize(), file);
    EXPECT_EQ(document.value("T", "k"), command);
    // [S] ends in all those blank lines, and the new key has to go above them, right after a=1.
    document.setValue("S", "b", "2");
    document.setValue("T", "k", command + "d");
    const IniDocument reread = IniDocument::parse(document.serialize());
    EXPECT_EQ(reread.value("T", "k"), command + "d");
    EXPECT_EQ(reread.value("S", "a"), "1");
    // The 20 characters are three lines of 5, then the first two blank lines of 3 and 2, which
    // shows b=2 in place and the blanks after it intact.
    EXPECT_EQ(document.serialize().substr(0, 20), "[S]\r\na=1\r\nb=2\r\n \t\n\r\n");
}

}  // namespace
