// Unicode settings files: the encoding told by the byte order mark, the UTF-16 conversion in
// both byte orders, and the accessor reading such a file and saving it in its own encoding.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_file.h"
#include "settings/text_encoding.h"
#include "ui/headless/files_headless.h"

namespace {

using namespace settings;
using namespace std::string_literals;

// Takes settings text from raw bytes to UTF-8 and back, first through the free functions and then
// through SettingsFile. detectEncoding picks an encoding, decodeText returns it together with the
// text, and encodeText needs both to rebuild the bytes, so the encoding has to travel with the
// text. The later tests seed an in-memory file, write through an accessor and compare the whole
// stored file, which also shows that the lines around a write stay put. Expected UTF-16 files come
// from utf16(), expected ANSI ones from byte literals or the Windows-1251 codec.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// UTF-16 bytes of UTF-8 text, built by hand from code units so the test does not lean on the
// code under test: each unit low byte first (LE) or high byte first (BE).
std::string utf16(const std::u16string& units, bool bigEndian) {
    // The mark goes in even when there are no units, so utf16(u"", ...) yields a file of just two
    // bytes.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
        // U+041F splits into high 0x04 and low 0x1F, which is stored as 1F 04 in little-endian and
        // 04 1F in big-endian order.
        const char high = static_cast<char>(static_cast<unsigned>(u) >> 8);
        const char low = static_cast<char>(static_cast<unsigned>(u) & 0xFFu);
        // The braces pick the constructor that takes a list of characters, so both bytes are
        // appended even when one is zero, as the high byte of ASCII is. Parentheses would mean a
        // count and a fill character.
        out += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

TEST(TextEncodingTest, TheMarkNamesTheEncoding) {
    // Rows with a zero byte inside carry the s suffix. Without it the string would end at the
    // first zero, and "\xFE\xFF\0[" would shrink to the bare mark.
    const struct {
        std::string bytes;
        TextEncoding expected;
    } cases[] = {
        {"", TextEncoding::Ansi},
        {"[Qim:PA]", TextEncoding::Ansi},
        {"\xEF\xBB", TextEncoding::Ansi},  // half a UTF-8 mark
        {"\xEF\xBB\xBF", TextEncoding::Utf8},
        {"\xEF\xBB\xBF[s]", TextEncoding::Utf8},
        {"\xFF\xFE", TextEncoding::Utf16Le},
        {"\xFF\xFE[\0"s, TextEncoding::Utf16Le},
        {"\xFE\xFF\0["s, TextEncoding::Utf16Be},
        {"\xFF", TextEncoding::Ansi},
        {"\xFE", TextEncoding::Ansi},
        {"[\0s\0]\0"s, TextEncoding::Ansi},  // UTF-16 without a mark: no guessing
        {"\xFF\xFF\xFE", TextEncoding::Ansi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(detectEncoding(c.bytes), c.expected);
    }
}

TEST(TextEncodingTest, Utf16ReadsAsMarkedUtf8AndWritesBackByteForByte) {
    // "[Qim:PA]\r\nhint=Привет €😀\r\n": ASCII, Cyrillic, a BMP symbol and a surrogate pair.
    const std::u16string units = u"[Qim:PA]\r\nhint=\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC\U0001F600\r\n";
    const std::string utf8 = kUtf8Mark + "[Qim:PA]\r\nhint=Привет €😀\r\n";
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string bytes = utf16(units, bigEndian);
        const DecodedText decoded = decodeText(bytes);
        EXPECT_EQ(decoded.encoding, bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le);
        // Text decoded from UTF-16 starts with the UTF-8 mark, and it is the same for both byte
        // orders; only decoded.encoding tells them apart.
        EXPECT_EQ(decoded.text, utf8);
        EXPECT_EQ(encodeText(decoded.encoding, decoded.text), bytes);
        // Text without the UTF-8 mark gets the UTF-16 one all the same.
        EXPECT_EQ(encodeText(decoded.encoding, utf8.substr(3)), bytes);
    }
}

TEST(TextEncodingTest, UnitsThatAreNoCharacterAreReadAsTheProfileFunctionsReadThem) {
    const struct {
        const char* name;
        // The nul row passes its length of 4, since a bare literal would end after "k=". Literals
        // such as u"a\xD800" "b" are split because b is a hex digit and would be taken into the
        // escape.
        std::u16string units;
        std::u16string readAs;  // the units a save writes back
        // clang-format off
    } cases[] = {
        {"noncharacters and a mark inside", u"\xFFFF\xFFFE\xFEFF", u"\xFFFF\xFFFE\xFEFF"},
        {"nul", std::u16string(u"k=\0v", 4), std::u16string(u"k=\0v", 4)},
        {"pair", u"\xD83D\xDE00", u"\xD83D\xDE00"},
        {"lone high surrogate", u"a\xD800" "b", u"a\xFFFD" "b"},
        {"lone low surrogate", u"a\xDC00", u"a\xFFFD"},
        {"high surrogate at the end", u"ab\xDBFF", u"ab\xFFFD"},
        {"two high surrogates, then a low one", u"\xD800\xD800\xDC00", u"\xFFFD\xD800\xDC00"},
        {"reversed pair", u"\xDC00\xD800", u"\xFFFD\xFFFD"},
    };
    // clang-format on
    for (const auto& c : cases) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bigEndian ? " BE" : " LE"));
            const DecodedText decoded = decodeText(utf16(c.units, bigEndian));
            // The decoded text is checked by what it encodes to. For D800 D800 DC00 the first unit
            // has no low surrogate right after it and becomes FFFD, while the second still pairs
            // with DC00: a bad unit must not swallow its neighbour.
            EXPECT_EQ(encodeText(decoded.encoding, decoded.text), utf16(c.readAs, bigEndian));
        }
    }
}

TEST(TextEncodingTest, AnOddLastByteIsAUnitOfItsOwnAndBadUtf8BecomesAReplacement) {
    // The byte missing from the last unit counts as zero. Little-endian 41 is then a low byte and
    // gives 0041, "A"; on the next line big-endian 41 is a high byte and gives 4100.
    EXPECT_EQ(decodeText(utf16(u"k=v", false) + "\x41").text, kUtf8Mark + "k=vA");
    EXPECT_EQ(decodeText(utf16(u"k=v", true) + "\x41").text, kUtf8Mark + "k=v\u4100");
    EXPECT_EQ(decodeText("\xFF\xFE\x41").text, kUtf8Mark + "A");
    // FF cannot occur in UTF-8, and C3 opens a two-byte sequence that the text ends before
    // completing. Each becomes one U+FFFD and the letters around them stay.
    EXPECT_EQ(encodeText(TextEncoding::Utf16Le,
                         "a\xFF"
                         "b\xC3"),
              utf16(u"a\xFFFD"
                    "b\xFFFD",
                    false));
    // One replacement per byte, not per sequence: after E0 the byte 80 is not allowed, so E0 is
    // rejected alone and each 80 is then a stray continuation byte. ED A0 80 below goes the same
    // way.
    EXPECT_EQ(encodeText(TextEncoding::Utf16Be, "\xE0\x80\x80"), utf16(u"\xFFFD\xFFFD\xFFFD", true));   // overlong
    EXPECT_EQ(encodeText(TextEncoding::Utf16Le, "\xED\xA0\x80"), utf16(u"\xFFFD\xFFFD\xFFFD", false));  // a surrogate
}

TEST(TextEncodingTest, AnsiAndUtf8TextIsTheBytesThemselves) {
    // The first text holds Windows-1251 letters as raw bytes. decodeText leaves them alone;
    // turning ANSI into UTF-8 is left to the function handed to decodeToUtf8.
    for (const std::string& bytes : {"[s]\r\nk=\xCF\xF0\xE8\r\n"s, kUtf8Mark + "[s]\r\nk=Привет"s, ""s}) {
        const DecodedText decoded = decodeText(bytes);
        EXPECT_EQ(decoded.text, bytes);
        EXPECT_EQ(encodeText(decoded.encoding, decoded.text), bytes);
    }
    // The callback would put "ansi" into the result if its answer were used, so these two lines
    // show that marked text bypasses it and comes back without a mark. The third has no mark, and
    // the callback gets the raw byte.
    EXPECT_EQ(decodeToUtf8(kUtf8Mark + "Привет", [](const std::string&) { return "ansi"s; }), "Привет");
    EXPECT_EQ(decodeToUtf8(utf16(u"\u041F", true), [](const std::string&) { return "ansi"s; }), "П");
    EXPECT_EQ(decodeToUtf8("\xCF", [](const std::string& a) { return "from " + a; }), "from \xCF");
}

// The parameter is the byte order, true for big-endian. GoogleTest builds a new fixture for each
// test and parameter, so no stored file carries over from one run to the next.
class UnicodeSettingsFileTest : public testing::TestWithParam<bool> {
protected:
    bool bigEndian() const { return GetParam(); }
    std::string file() { return files.fileText(kPath).value_or("<none>"); }

    const std::string kPath = "C:\\Qim\\QimPA.QiF";
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
};

TEST_P(UnicodeSettingsFileTest, ReadsTheKeysAndSavesInTheSameEncoding) {
    files.setFile(kPath, utf16(u"[Qim:PA]\r\nright=1\r\noffset=-40\r\n[Qim:PA:3]\r\nhint=\u041F\u0443\u0441\u043A\r\n"
                               u"hk=Ctrl+Alt+A\r\n",
                               bigEndian()));
    SettingsFile settings(files, codec, kPath);
    EXPECT_EQ(settings.readInteger("Qim:PA", "right", 0), 1);
    EXPECT_EQ(settings.readInteger("qim:pa", "OFFSET", 0), -40);
    EXPECT_EQ(settings.readString("Qim:PA:3", "hint", ""), "Пуск");
    EXPECT_EQ(settings.readString("Qim:PA:3", "hk", ""), "Ctrl+Alt+A");

    // Three kinds of write: a number replaced, a text replaced by a longer one, and a key whose
    // section does not exist yet and has to be added at the end.
    settings.writeInteger("Qim:PA", "right", 0);
    settings.writeString("Qim:PA:3", "hint", "Почта");
    settings.writeString("Qim:PA:4", "shell", "notepad.exe");
    EXPECT_EQ(file(),
              utf16(u"[Qim:PA]\r\nright=0\r\noffset=-40\r\n[Qim:PA:3]\r\nhint=\u041F\u043E\u0447\u0442\u0430\r\n"
                    u"hk=Ctrl+Alt+A\r\n[Qim:PA:4]\r\nshell=notepad.exe\r\n",
                    bigEndian()));
    // A new accessor has to find the values in the stored file, whatever the first one holds in
    // memory.
    SettingsFile reread(files, codec, kPath);
    EXPECT_EQ(reread.readString("Qim:PA:3", "hint", ""), "Почта");
    EXPECT_EQ(reread.readInteger("Qim:PA", "right", 1), 0);
}

TEST_P(UnicodeSettingsFileTest, AHintOutsideTheCodePageReadsWholeAsWritten) {
    // Neither cut nor narrowed to the code page: the text as the file holds it.
    std::u16string hint(1500, u'\u0416');
    hint[0] = u'\u20AC';    // in Windows-1251
    hint[1] = u'\u65E5';    // not in it
    hint += u"\U0001F600";  // outside the BMP
    files.setFile(kPath, utf16(u"[Qim:PA:1]\r\nhint=" + hint + u"\r\n", bigEndian()));
    const std::string read = SettingsFile(files, codec, kPath).readString("Qim:PA:1", "hint", "");
    std::string expected = "€日";
    // Starts at 2 because the first two letters were replaced above. The expected text is thus
    // 1500 characters plus the one outside the BMP, which takes two UTF-16 units in the file.
    for (int i = 2; i < 1500; ++i) expected += "Ж";
    expected += "\U0001F600";
    EXPECT_EQ(read, expected);
}

TEST_P(UnicodeSettingsFileTest, AFileOfJustTheMarkGetsItsFirstSectionInTheSameEncoding) {
    // The two mark bytes are all that tells this file from an empty one, which would count as
    // ANSI. The write must keep them although there is no text to go with them.
    files.setFile(kPath, utf16(u"", bigEndian()));
    SettingsFile settings(files, codec, kPath);
    settings.writeInteger("Qim:PA", "hide", 0);
    EXPECT_EQ(file(), utf16(u"[Qim:PA]\r\nhide=0\r\n", bigEndian()));
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, UnicodeSettingsFileTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& paramInfo) {
                             // GoogleTest puts this into the test name, so it has to be unique per
                             // parameter and made of letters, digits or underscores.
                             return paramInfo.param ? "BigEndian" : "LittleEndian";
                         });

TEST(SettingsFileEncodingTest, Utf8AndAnsiFilesKeepTheirEncodingAndANewFileIsAnsi) {
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    const std::string path = "C:\\QimPA.QiF";

    files.setFile(path, kUtf8Mark + "[Qim:PA:1]\r\nhint=Пуск\r\n");
    SettingsFile(files, codec, path).writeString("Qim:PA:1", "hint", "Почта");
    EXPECT_EQ(files.fileText(path), kUtf8Mark + "[Qim:PA:1]\r\nhint=Почта\r\n");

    // The same word as above in Windows-1251, one byte per letter. Callers pass and receive UTF-8
    // either way; the file's encoding decides whether the codec is used.
    files.setFile(path, "[Qim:PA:1]\r\nhint=\xCF\xF3\xF1\xEA\r\n");
    SettingsFile(files, codec, path).writeString("Qim:PA:1", "hint", "Почта");
    EXPECT_EQ(files.fileText(path), "[Qim:PA:1]\r\nhint=\xCF\xEE\xF7\xF2\xE0\r\n");

    // With the file gone there is no mark to follow, so a text that fits the code page is stored
    // as ANSI.
    files.removeFile(path);
    SettingsFile(files, codec, path).writeString("Qim:PA:1", "hint", "Почта");
    EXPECT_EQ(files.fileText(path), "[Qim:PA:1]\r\nhint=\xCF\xEE\xF7\xF2\xE0\r\n");
}

// An ANSI file that is to hold text its code page lacks is rewritten whole as UTF-16LE with its
// mark; every other key reads as before. A file whose text fits keeps its bytes.
TEST(SettingsFileEncodingTest, TextTheCodePageLacksTurnsAnAnsiFileIntoUtf16) {
    ui::MemoryFileSystem files;
    ui::Cp1251Codec codec;
    const std::string path = "C:\\QimPA.QiF";
    const std::string before = codec.toAnsi(
        "; мой файл\r\n[Qim:PA]\r\n  right = 1 \r\n\r\n[Qim:PA:1]\r\nhint=Пуск\r\nshell=\"\"C:\\a b.exe\"\"\r\n");

    // What fits the code page leaves the file ANSI, byte for byte apart from the write.
    files.setFile(path, before);
    SettingsFile(files, codec, path).writeString("Qim:PA:1", "hint", "Почта");
    EXPECT_EQ(
        files.fileText(path),
        codec.toAnsi(
            "; мой файл\r\n[Qim:PA]\r\n  right = 1 \r\n\r\n[Qim:PA:1]\r\nhint=Почта\r\nshell=\"\"C:\\a b.exe\"\"\r\n"));

    for (const std::string& text : {"C:\\Program Files\\Café\\run.exe"s, "Ελληνικά"s, "\U0001F600"s, "日本"s}) {
        SCOPED_TRACE(text);
        // Each round starts from the ANSI file again; otherwise the rounds after the first would
        // begin with the UTF-16 file the previous one left.
        files.setFile(path, before);
        // Both writes go out in one commit. The workdir value would fit the code page, but the
        // shell text does not, and that one value moves the whole file to UTF-16.
        SettingsEdit edit;
        edit.writeString("Qim:PA:1", "workdir", "C:\\");
        edit.writeString("Qim:PA:2", "shell", text);
        SettingsFile settings(files, codec, path);
        settings.commit(edit);
        const std::string after = *files.fileText(path);
        EXPECT_EQ(detectEncoding(after), TextEncoding::Utf16Le);
        EXPECT_EQ(decodeText(after).text,
                  kUtf8Mark +
                      "; мой файл\r\n[Qim:PA]\r\n  right = 1 \r\n\r\n[Qim:PA:1]\r\nhint=Пуск\r\nshell=\"\"C:\\a "
                      "b.exe\"\"\r\nworkdir=C:\\\r\n[Qim:PA:2]\r\nshell=" +
                      text + "\r\n");
        // Reads through a copy of the accessor that committed and through a new one, so the state
        // left after the commit must agree with the file. The shell value loses one outer pair of
        // its doubled quotes on reading.
        for (const SettingsFile& reader : {settings, SettingsFile(files, codec, path)}) {
            EXPECT_EQ(reader.readString("Qim:PA:2", "shell", ""), text);
            EXPECT_EQ(reader.readString("Qim:PA:1", "hint", ""), "Пуск");
            EXPECT_EQ(reader.readString("Qim:PA:1", "shell", ""), "\"C:\\a b.exe\"");
            EXPECT_EQ(reader.readInteger("Qim:PA", "right", 0), 1);
        }
        // Once UTF-16, it stays so.
        SettingsFile(files, codec, path).writeString("Qim:PA", "right", "0");
        // The "0" just written would fit the code page, yet the file is not narrowed back, and the
        // text that needed UTF-16 is still there.
        EXPECT_EQ(detectEncoding(*files.fileText(path)), TextEncoding::Utf16Le);
        EXPECT_EQ(SettingsFile(files, codec, path).readString("Qim:PA:2", "shell", ""), text);
    }

    // A new file holding such text starts as UTF-16.
    files.removeFile(path);
    SettingsFile(files, codec, path).writeString("Qim:PA:1", "hint", "Café");
    EXPECT_EQ(files.fileText(path), utf16(u"[Qim:PA:1]\r\nhint=Caf\u00E9\r\n", false));
}

}  // namespace
