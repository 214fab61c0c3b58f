// The UTF-8 <-> UTF-16 converter used at every wide platform call: well-formed text must
// round-trip exactly (Russian captions, symbols, characters beyond the BMP) and ill-formed
// input must turn into U+FFFD without losing the valid text around it.
#include "ui/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "settings/text_encoding.h"
#include "ui/cp1251.h"
#include "ui/headless/files_headless.h"

namespace {

struct ValidCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

class Utf16Valid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(Utf16Valid, ConvertsBothWays) {
    const ValidCase& c = GetParam();
    EXPECT_EQ(ui::utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(ui::utf16ToUtf8(c.utf16), c.utf8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Text, Utf16Valid,
    ::testing::Values(
        ValidCase{"Empty", "", u""},
        ValidCase{"Ascii", "Qim Panel /reboot", u"Qim Panel /reboot"},
        ValidCase{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        ValidCase{"Cyrillic", "Программа «Qim Panel» уже запущена!", u"Программа «Qim Panel» уже запущена!"},
        ValidCase{"CyrillicYoAndHardSign", "Ёё Ъъ ЫЬ", u"Ёё Ъъ ЫЬ"},
        ValidCase{"Ellipsis", "Помощь…", u"Помощь…"},
        ValidCase{"TwoByteEdges", "\u0080\u07FF", u"\u0080\u07FF"},
        ValidCase{"ThreeByteEdges", "\u0800\uD7FF\uE000\uFFFF", u"\u0800\uD7FF\uE000\uFFFF"},
        ValidCase{"BeyondBmp", "\U0001F600 \U00010000 \U0010FFFF", u"\U0001F600 \U00010000 \U0010FFFF"},
        ValidCase{"WindowsPath", "Z:\\tmp\\Папка с пробелом\\qimpanel.exe",
                  u"Z:\\tmp\\Папка с пробелом\\qimpanel.exe"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

struct InvalidUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

class Utf8Invalid : public ::testing::TestWithParam<InvalidUtf8Case> {};

TEST_P(Utf8Invalid, ReplacesEachBadSubpartOnce) {
    const InvalidUtf8Case& c = GetParam();
    EXPECT_EQ(ui::utf8ToUtf16(c.utf8), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Input, Utf8Invalid,
    ::testing::Values(
        InvalidUtf8Case{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
        InvalidUtf8Case{"TwoStrayContinuations", "\x80\xBF", u"\uFFFD\uFFFD"},
        // A Windows-1251 "Привет" handed over by mistake: every byte is a bad lead or a lone
        // continuation, and none of it may swallow the ASCII after it.
        InvalidUtf8Case{"Cp1251Bytes", "\xCF\xF0\xE8\xE2\xE5\xF2!", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD!"},
        InvalidUtf8Case{"TruncatedAtEnd", "ok\xD0", u"ok\uFFFD"},
        InvalidUtf8Case{"TruncatedThreeByte", "\xE2\x80", u"\uFFFD"},
        InvalidUtf8Case{"TruncatedBeforeAscii", "\xE2\x80x", u"\uFFFDx"},
        InvalidUtf8Case{"TruncatedBeforeCyrillic", "\xD0\xD0\x9F", u"\uFFFDП"},
        InvalidUtf8Case{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        InvalidUtf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        InvalidUtf8Case{"OverlongFourByte", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        InvalidUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        InvalidUtf8Case{"AboveMaximum", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        InvalidUtf8Case{"InvalidLeadBytes", "\xF5\xFF\xFE", u"\uFFFD\uFFFD\uFFFD"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

struct InvalidUtf16Case {
    const char* name;
    std::u16string utf16;
    std::string expected;
};

class Utf16Invalid : public ::testing::TestWithParam<InvalidUtf16Case> {};

TEST_P(Utf16Invalid, ReplacesUnpairedSurrogates) {
    const InvalidUtf16Case& c = GetParam();
    EXPECT_EQ(ui::utf16ToUtf8(c.utf16), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Input, Utf16Invalid,
    ::testing::Values(
        InvalidUtf16Case{"LoneHighAtEnd", std::u16string{u'Я', char16_t(0xD83D)}, "Я\uFFFD"},
        InvalidUtf16Case{"LoneLow", std::u16string{char16_t(0xDE00), u'x'}, "\uFFFDx"},
        InvalidUtf16Case{"HighThenHighThenLow", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
                         "\uFFFD\U0001F600"},
        InvalidUtf16Case{"ReversedPair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\uFFFD\uFFFD"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(Utf16, EveryCodePointRoundTrips) {
    // Catches an off-by-one at any range boundary that the named cases might miss.
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::u16string u16;
        if (cp < 0x10000) {
            u16.push_back(static_cast<char16_t>(cp));
        } else {
            u16.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            u16.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        const std::string u8 = ui::utf16ToUtf8(u16);
        const std::size_t length = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        ASSERT_EQ(u8.size(), length) << "code point " << static_cast<unsigned long>(cp);
        ASSERT_EQ(ui::utf8ToUtf16(u8), u16) << "code point " << static_cast<unsigned long>(cp);
    }
}

// One text reads the same on every path that decodes UTF-8: the characters of the decoder
// itself, the UTF-16 of the wide platform calls, the UTF-16 of a settings or theme file, and the
// code page of an ANSI file (one "?" for each U+FFFD).
struct EveryPathCase {
    const char* name;
    std::string utf8;
    std::u32string characters;
};

class Utf8EveryPath : public ::testing::TestWithParam<EveryPathCase> {};

TEST_P(Utf8EveryPath, ReadsTheSameCharacters) {
    const EveryPathCase& c = GetParam();
    std::u32string decoded;
    for (std::size_t i = 0; i < c.utf8.size();) decoded.push_back(base::decodeUtf8(c.utf8, i));
    EXPECT_EQ(decoded, c.characters);

    std::u16string units;
    std::string fileBytes = "\xFF\xFE";
    std::string encoded;
    for (char32_t character : c.characters) {
        base::appendUtf16(units, character);
        base::appendUtf8(encoded, character);
    }
    for (char16_t unit : units) {
        fileBytes += static_cast<char>(unit & 0xFF);
        fileBytes += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(ui::utf8ToUtf16(c.utf8), units);
    EXPECT_EQ(settings::encodeText(settings::TextEncoding::Utf16Le, c.utf8), fileBytes);
    // The code page gets what the well-formed text of those characters gives it.
    ui::Cp1251Codec codec;
    EXPECT_EQ(ui::utf8ToCp1251(c.utf8), ui::utf8ToCp1251(encoded));
    EXPECT_EQ(codec.toAnsi(c.utf8), codec.toAnsi(encoded));
    // And the one encoder writes back the characters that were read.
    EXPECT_EQ(ui::utf16ToUtf8(units), encoded);
    EXPECT_EQ(settings::decodeText(fileBytes).text, "\xEF\xBB\xBF" + encoded);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Input, Utf8EveryPath,
    ::testing::Values(
        EveryPathCase{"Ascii", "a=b", U"a=b"},
        EveryPathCase{"CutThreeByteAtEnd", "a\xE1\x80", U"a\uFFFD"},
        EveryPathCase{"CutFourByteAtEnd", "a\xF0\x9F\x98", U"a\uFFFD"},
        EveryPathCase{"CutFourByteBeforeAscii", "\xF0\x9F\x98z", U"\uFFFDz"},
        EveryPathCase{"CutTwoByteBeforeLead", "\xD0\xD0\x9F", U"\uFFFD\u041F"},
        EveryPathCase{"StrayContinuations", "\x80\xBF", U"\uFFFD\uFFFD"},
        EveryPathCase{"OverlongTwoByte", "\xC0\xAF", U"\uFFFD\uFFFD"},
        EveryPathCase{"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        EveryPathCase{"OverlongFourByte", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        EveryPathCase{"EncodedSurrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        EveryPathCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        EveryPathCase{"FiveByteForm", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        EveryPathCase{"InvalidLeads", "\xF5\xFE\xFF", U"\uFFFD\uFFFD\uFFFD"},
        EveryPathCase{"GoodNeighbours", "\xC3\xA9\xE1\x80\xF0\x9F\x98\x80", U"\u00E9\uFFFD\U0001F600"},
        EveryPathCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });
// clang-format on

TEST(Utf8Encoder, WritesNoSurrogateAndNothingPastTheLastCodePoint) {
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        std::string utf8;
        std::u16string utf16;
        base::appendUtf8(utf8, bad);
        base::appendUtf16(utf16, bad);
        EXPECT_EQ(utf8, "\xEF\xBF\xBD");
        EXPECT_EQ(utf16, u"\uFFFD");
    }
}

}  // namespace
