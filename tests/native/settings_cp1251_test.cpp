// The Windows-1251 converter: Russian text both ways, every byte surviving a round trip, and
// text the code page cannot hold becoming "?" without harm.
#include <gtest/gtest.h>

#include <string>

#include "ui/cp1251.h"
#include "ui/headless/files_headless.h"

namespace {

using ui::cp1251ToUtf8;
using ui::utf8ToCp1251;

TEST(Cp1251, RussianTextBothWays) {
    const std::pair<std::string, std::string> cases[] = {
        {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
         "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
         "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя",
         "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
         "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
        {"Ёё«»", "\xA8\xB8\xAB\xBB"},
        {"№ … — – € ™ • ‚„“”‘’", "\xB9 \x85 \x97 \x96 \x88 \x99 \x95 \x82\x84\x93\x94\x91\x92"},
        {"ЂЃѓЉЊЌЋЏђљњќћџЎўЈҐЄЇІіґєјЅѕї",
         "\x80\x81\x83\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F\xA1\xA2\xA3\xA5\xAA\xAF\xB2\xB3\xB4\xBA\xBC\xBD\xBE"
         "\xBF"},
        {"ПАРАМЕТРЬI «QimPA.QiF»", "\xCF\xC0\xD0\xC0\xCC\xC5\xD2\xD0\xDCI \xABQimPA.QiF\xBB"},
        {"plain ASCII\r\n\t~", "plain ASCII\r\n\t~"},
        {"", ""},
    };
    for (const auto& [utf8, ansi] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(utf8ToCp1251(utf8), ansi);
        EXPECT_EQ(cp1251ToUtf8(ansi), utf8);
    }
}

TEST(Cp1251, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1251ToUtf8(all);
    EXPECT_EQ(utf8ToCp1251(utf8), all);
    // The one byte without a character stands for U+0098.
    EXPECT_EQ(cp1251ToUtf8("\x98"), "\xC2\x98");
}

TEST(Cp1251, TextOutsideTheCodePageBecomesQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"日本", "??"},
        {"😀x", "??x"},  // two UTF-16 units, as the platform converts them
        {"é", "?"},
        {"\xFF", "?"},                 // not UTF-8 at all
        {"\xD0", "?"},                 // a cut two-byte sequence
        {"\xE2\x82", "?"},             // a cut three-byte sequence, then nothing: one bad subpart
        {"\xC0\xAF", "??"},            // overlong "/"
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
        {"a\x80"
         "b",
         "a?b"},
    };
    for (const auto& [utf8, ansi] : cases) {
        SCOPED_TRACE(testing::PrintToString(utf8));
        EXPECT_EQ(utf8ToCp1251(utf8), ansi);
    }
}

TEST(Cp1251, CodecIsTheConverter) {
    ui::Cp1251Codec codec;
    EXPECT_EQ(codec.toAnsi("Ёлка"), "\xA8\xEB\xEA\xE0");
    EXPECT_EQ(codec.fromAnsi("\xA8\xEB\xEA\xE0"), "Ёлка");
}

}  // namespace
