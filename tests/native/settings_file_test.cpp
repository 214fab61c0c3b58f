// The settings accessor: the integer encoding, texts read whole and as typed, the codec at the file's
// boundary, the dialog's write orders, and what a missing, read-only or failing file does.
#include <gtest/gtest.h>

#include <string>

#include "ini_file_fixture.h"
#include "settings/keys.h"
#include "settings/settings_file.h"

namespace {

using namespace settings;

// Runs SettingsFile against an in-memory file and checks both the values it returns and the exact
// bytes its writes leave. Most tests seed the file, call open() for an accessor, and call it again
// after a write so that the answer has to come from the file. A commit of a SettingsEdit and the
// single write calls are both covered. The last accessor tests make the file missing, read-only or
// unreadable: a missing or unreadable one reads as the defaults, and a refused write throws
// WriteError and leaves the old bytes.
const std::string kPath = "C:\\Qim\\QimPA.QiF";

class SettingsFileTest : public qim_test::IniFileFixture {
protected:
    SettingsFileTest() : IniFileFixture(kPath) {}
    // Each call builds a separate accessor over the same files and codec, so
    // open().writeString(...) followed by open().readString(...) passes through the stored file.
    SettingsFile open() { return SettingsFile(files, codec, kPath); }
};

struct IntegerCase {
    const char* text;
    // Empty means the text is no integer, and readInteger then falls back to the caller's default.
    std::optional<int> expected;
};

TEST_F(SettingsFileTest, ReadIntegerEncodings) {
    // A sign goes with decimal digits only, and the whole text must be used up, so "12abc" and
    // "-0x19" are rejected. Decimal stops at the limits of int, while hexadecimal may fill 32
    // bits: 0x80000018 is 2147483672, less 4294967296 gives -2147483624. The size of the value
    // counts, not the number of digits, so "0x000000019" is 25. The lowest int is spelled
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    const IntegerCase cases[] = {
        {"25", 25},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"0x19", 25},
        {"0X19", 25},
        {"0x1a", 26},
        {"$19", 25},
        {"$ff", 255},
        {"0x", std::nullopt},
        {"0X", std::nullopt},
        {"$", std::nullopt},
        {"0", 0},
        {"yes", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x19z", std::nullopt},
        {"0x-1", std::nullopt},
        {"-0x19", std::nullopt},
        {"-$19", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-2147483624", -2147483624},
        // Hexadecimal carries the 32 bits: the info-tip colour reads the same either way.
        {"0x80000018", -2147483624},
        {"$FFFFFFFF", -1},
        {"0x000000019", 25},
        {"0x100000000", std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.text + "\"");
        setText(std::string("[Qim:PA]\r\nopacity=") + c.text + "\r\n");
        // No row expects 77, so getting it can only mean the default was used. parseInteger below
        // shows the same outcome as an empty optional.
        EXPECT_EQ(open().readInteger(kGeneralSection, "opacity", 77), c.expected.value_or(77));
        EXPECT_EQ(parseInteger(c.text), c.expected);
    }
}

TEST_F(SettingsFileTest, ReadIntegerOfMissingKeyIsTheDefault) {
    setText("[Qim:PA]\r\nright=1\r\n");
    EXPECT_EQ(open().readInteger(kGeneralSection, "offset", -3), -3);
    // The key does exist, but in [Qim:PA]; a button section that is missing must not borrow it.
    EXPECT_EQ(open().readInteger("Qim:PA:4", "right", 9), 9);
}

// A value is read whole, however long: a long command survives the next save of its button.
TEST_F(SettingsFileTest, LongTextsReadWholeAndSurviveASave) {
    const std::string command = "C:\\run.exe " + std::string(10000, 'a');
    std::string russian;
    // 1100 letters make 2200 bytes of UTF-8, so the value has a different length on either side of
    // the codec.
    for (int i = 0; i < 1100; ++i) russian += "Ж";
    setText("[Qim:PA:1]\r\nshell=" + command + "\r\nru=" + russian + "\r\n");
    EXPECT_EQ(open().readString("Qim:PA:1", "shell", ""), command);
    EXPECT_EQ(open().readString("Qim:PA:1", "ru", ""), russian);
    // A save of the button writes back what it read.
    SettingsFile file = open();
    SettingsEdit edit;
    // The value goes straight from a read into the edit, so anything cut while reading would be
    // lost from the file by this commit.
    edit.writeString("Qim:PA:1", "shell", file.readString("Qim:PA:1", "shell", ""));
    edit.writeString("Qim:PA:1", "hint", "h");
    file.commit(edit);
    EXPECT_EQ(open().readString("Qim:PA:1", "shell", ""), command);
    EXPECT_EQ(file.readString("Qim:PA:1", "shell", ""), command);
}

TEST_F(SettingsFileTest, WriteThenReadLongTextKeepsItOnDiskWhole) {
    const std::string hint(1500, 'h');
    open().writeString("Qim:PA:1", "hint", hint);
    // Looks into the stored bytes as well, so a cut made in writing is told apart from one made in
    // reading.
    EXPECT_NE(storedBytes().find(hint), std::string::npos);
    EXPECT_EQ(open().readString("Qim:PA:1", "hint", ""), hint);
}

// What is typed reads back as typed: a quoted command line keeps its quotes, a hint its blanks.
TEST_F(SettingsFileTest, TypedTextsReadBackAsTyped) {
    // Reading trims blanks and drops one matching outer pair of quotes, so several of these would
    // change if they were stored bare. The lone quote, the empty text and the command with a
    // quoted argument are edge cases of that rule.
    const std::string texts[] = {
        "\"C:\\Program Files\\Qim Test\\app.exe\"",
        "  two blanks before, one after ",
        "'single'",
        "\"",
        "\"C:\\a b\\x.exe\" \"arg\"",
        "",
        "Подсказка «в кавычках» ",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        open().writeString("Qim:PA:2", "shell", text);
        // The odd default separates an empty value, which must read back as "", from a key that is
        // not there.
        EXPECT_EQ(open().readString("Qim:PA:2", "shell", "<default>"), text);
    }
}

TEST_F(SettingsFileTest, NamesAreCaseBlindAndValuesTrimmed) {
    setText("[QIM:pa]\r\n  RIGHT =  1 \r\n\tSkin_QIF\t=\t C:\\skins\\a.qsf \r\n");
    SettingsFile file = open();
    EXPECT_EQ(file.readInteger("Qim:PA", "right", 0), 1);
    EXPECT_EQ(file.readString("qim:pa", "skin_qif", "skin.qif"), "C:\\skins\\a.qsf");
}

TEST_F(SettingsFileTest, EmptyValueReadsEmptyNotTheDefault) {
    setText("[Qim:PA:1]\r\nshell=\r\n");
    // A text key that is present but empty is an answer of its own. For an integer the same empty
    // value falls back to the default, as the table above shows.
    EXPECT_EQ(open().readString("Qim:PA:1", "shell", "iExplore.eXe"), "");
}

TEST_F(SettingsFileTest, CyrillicTextCrossesTheCodec) {
    const std::string hint = "Подсказка: Ёлка и ёжик «в кавычках»";
    open().writeString("Qim:PA:2", "hint", hint);
    // Windows-1251 keeps Ё and ё at A8 and B8, apart from the unbroken run of the other Russian
    // letters from C0 to FF, so the text covers more than a fixed offset could.
    EXPECT_EQ(storedBytes(), "[Qim:PA:2]\r\nhint=" +
                                 std::string("\xCF\xEE\xE4\xF1\xEA\xE0\xE7\xEA\xE0: \xA8\xEB\xEA\xE0 \xE8 "
                                             "\xB8\xE6\xE8\xEA \xAB\xE2 \xEA\xE0\xE2\xFB\xF7\xEA\xE0\xF5\xBB") +
                                 "\r\n");
    EXPECT_EQ(open().readString("Qim:PA:2", "hint", ""), hint);
}

TEST_F(SettingsFileTest, Utf8MarkedFileReadsAsUtf8) {
    // The mark makes the accessor take the bytes as UTF-8. The write below must keep the mark and
    // store UTF-8 too, not code page bytes.
    setBytes("\xEF\xBB\xBF[Qim:PA:1]\r\nhint=Ёлка\r\n");
    EXPECT_EQ(open().readString("Qim:PA:1", "hint", ""), "Ёлка");
    open().writeString("Qim:PA:1", "hint", "ёж");
    EXPECT_EQ(storedBytes(), "\xEF\xBB\xBF[Qim:PA:1]\r\nhint=ёж\r\n");
}

TEST_F(SettingsFileTest, WriteIntegerIsSignedDecimal) {
    SettingsFile file = open();
    // Hexadecimal input is accepted on reading, but a write gives signed decimal, so a colour with
    // its top bit set is stored as a negative number and reads back to the same 32 bits.
    file.writeInteger(kGeneralSection, "color", static_cast<int>(0x80000018u));
    file.writeInteger(kGeneralSection, "offset", -999);
    file.writeInteger(kGeneralSection, "right", 1);
    EXPECT_EQ(storedBytes(), "[Qim:PA]\r\ncolor=-2147483624\r\noffset=-999\r\nright=1\r\n");
}

TEST_F(SettingsFileTest, WritesKeepTheLayoutOfTheRest) {
    const std::string before =
        "; my notes\r\n\r\n[Qim:PA]\r\n  right = 1   \r\n;old=1\r\nhint=5000\r\n\r\n\r\n[Qim:PA:1]\nhint=one\n";
    setBytes(before);
    SettingsFile file = open();
    // The replaced line is written anew as right=0, without the indent and blanks it had. The new
    // key wait goes after hint, ahead of the blank lines that end the section, and hk gets a CRLF
    // end although its section uses LF.
    file.writeInteger(kGeneralSection, "right", 0);
    file.writeInteger(kGeneralSection, "wait", 700);
    file.writeString("Qim:PA:1", "hk", "Ctrl+A");
    EXPECT_EQ(storedBytes(),
              "; my notes\r\n\r\n[Qim:PA]\r\nright=0\r\n;old=1\r\nhint=5000\r\nwait=700\r\n\r\n\r\n"
              "[Qim:PA:1]\nhint=one\nhk=Ctrl+A\r\n");
}

TEST_F(SettingsFileTest, DialogWriteOrdersMakeANewFileInThatOrder) {
    const char* general[] = {"reinit",      "pause",   "react_show", "react_hide", "show", "hide",
                             "transparent", "opacity", "right",      "offset",     "wait", "hint",
                             "color",       "system",  "skin_qif",   "skin_ext"};
    const char* button[] = {"action", "macros", "shell", "workdir", "hint", "hk"};
    SettingsFile file = open();
    std::string expected = "[Qim:PA]\r\n";
    int n = 0;
    for (const char* key : general) {
        // skin_qif gets a text and the other keys their position in the list, so a value that
        // landed under the wrong key would show.
        if (std::string(key) == "skin_qif") file.writeString(kGeneralSection, key, "skin.qif");
        else file.writeInteger(kGeneralSection, key, n);
        expected += std::string(key) + "=" + (std::string(key) == "skin_qif" ? "skin.qif" : std::to_string(n)) + "\r\n";
        ++n;
    }
    expected += "[Qim:PA:7]\r\n";
    for (const char* key : button) {
        file.writeString(buttonSection(7), key, std::string(key) + "!");
        expected += std::string(key) + "=" + key + "!\r\n";
    }
    EXPECT_EQ(storedBytes(), expected);
    // Saving again rewrites in place: same keys, same order.
    SettingsFile again = open();
    for (const char* key : button) again.writeString(buttonSection(7), key, "x");
    // Searches for the six lines as one block, so a key that moved or was added a second time
    // would break the match.
    EXPECT_NE(storedBytes().find("[Qim:PA:7]\r\naction=x\r\nmacros=x\r\nshell=x\r\nworkdir=x\r\nhint=x\r\nhk=x\r\n"),
              std::string::npos);
}

TEST_F(SettingsFileTest, MissingFileReadsDefaultsAndIsNotCreated) {
    SettingsFile file = open();
    EXPECT_EQ(file.readInteger(kGeneralSection, "right", 0), 0);
    EXPECT_EQ(file.readString(buttonSection(1), "shell", "iExplore.eXe"), "iExplore.eXe");
    EXPECT_FALSE(files.exists(kPath));
    // exists() shows there is no file now; the write count also rules out a write that left no
    // trace.
    EXPECT_EQ(files.writeCount(), 0);
}

TEST_F(SettingsFileTest, ReadOnlyFileRefusesWritesAndStaysAsItWas) {
    const std::string before = "[Qim:PA]\r\nright=1\r\n";
    setBytes(before);
    files.setReadOnly(kPath, true);
    SettingsFile file = open();
    try {
        file.writeInteger(kGeneralSection, "right", 0);
        // Reached when nothing was thrown. FAIL() records the failure and returns from the test;
        // it is not an exception, so the handler below cannot swallow it.
        FAIL() << "the write did not fail";
    } catch (const WriteError& error) {
        EXPECT_STREQ(error.what(), "Unable to write to C:\\Qim\\QimPA.QiF");
    }
    EXPECT_EQ(storedBytes(), before);
    // The accessor goes on showing what the file holds.
    EXPECT_EQ(file.readInteger(kGeneralSection, "right", 0), 1);
}

TEST_F(SettingsFileTest, WriteErrorNamesACyrillicPath) {
    const std::string path = "C:\\Программы\\Ёлка «Qim»\\QimPA.QiF";
    files.setFile(path, "");
    files.setReadOnly(path, true);
    // Built by hand because open() is tied to kPath.
    SettingsFile file(files, codec, path);
    try {
        file.writeString(kGeneralSection, "skin_qif", "a");
        FAIL() << "the write did not fail";
    } catch (const WriteError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
}

// A file that exists but cannot be read must not be replaced by one that lacks its keys.
TEST_F(SettingsFileTest, UnreadableFileIsNotOverwritten) {
    setBytes("[Qim:PA]\r\nright=1\r\n");
    // Set before the accessor exists, so it never gets to see right=1 and answers with the default
    // below. A write made from that empty view would drop the key, hence the exception.
    files.setUnreadable(kPath, true);
    SettingsFile file = open();
    EXPECT_EQ(file.readInteger(kGeneralSection, "right", 0), 0);
    EXPECT_THROW(file.writeInteger(kGeneralSection, "hide", 0), WriteError);
    EXPECT_EQ(files.fileText(kPath), "[Qim:PA]\r\nright=1\r\n");
}

// Each write starts from the file on disk, so a key another instance wrote in between stays.
TEST_F(SettingsFileTest, WriteKeepsKeysWrittenMeanwhile) {
    // Both accessors are opened before either write, while there is no file. If the second wrote
    // from what it saw on opening, right=1 would be gone.
    SettingsFile first = open();
    SettingsFile second = open();
    first.writeInteger(kGeneralSection, "right", 1);
    second.writeInteger(kGeneralSection, "hide", 0);
    EXPECT_EQ(storedBytes(), "[Qim:PA]\r\nright=1\r\nhide=0\r\n");
}

TEST(ProgramFolder, KeepsTheTrailingSeparator) {
    // The folder ends after the last separator, be it a backslash or a slash, so
    // "Z:\\tmp\\qim/qimpanel.exe" gives "Z:\\tmp\\qim/". A bare file name gives an empty folder.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Program Files\\Qim\\qimpanel.exe", "C:\\Program Files\\Qim\\"},
        {"Z:\\tmp\\qim/qimpanel.exe", "Z:\\tmp\\qim/"},
        {"/tmp/qim/qimpanel", "/tmp/qim/"},
        {"C:\\qimpanel.exe", "C:\\"},
        {"C:\\Программы\\Ёлка\\qimpanel.exe", "C:\\Программы\\Ёлка\\"},
        {"qimpanel.exe", ""},
    };
    for (auto [exe, folder] : cases) {
        SCOPED_TRACE(exe);
        EXPECT_EQ(programFolder(exe), folder);
    }
}

TEST(Keys, ButtonSections) {
    EXPECT_EQ(buttonSection(1), "Qim:PA:1");
    // The number is plain decimal without padding.
    EXPECT_EQ(buttonSection(15), "Qim:PA:15");
}

}  // namespace
