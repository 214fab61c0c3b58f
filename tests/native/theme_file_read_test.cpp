// readThemeFile: which files are accepted as themes and after which questions, what the
// interface page and the editor get from an accepted one, and what a refused editor read
// leaves behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bmp_bombs.h"
#include "theme_file_test_support.h"

namespace theme_file_test {
namespace {

using ui::MessageResult;

// Runs readThemeFile on themes, notes and bitmaps held in a MemoryFileSystem, with the message box
// answers scripted beforehand, and checks the result, the boxes shown and the output structures.
// The table of acceptance cases runs in both modes; the later tests take accepted themes and look
// at the identification, the note and the editor's bitmaps. The order they pin down is
// application, type, version, then in editor mode the bitmaps, and the editor's texts only once
// every bitmap has loaded. Tests that loop over cases replace the fixture's files, and its message
// boxes where boxes are checked, so that one case cannot affect the next.
constexpr const char* kTheme = "C:\\Themes\\grey\\skin.qsf";
constexpr const char* kNote = "C:\\Themes\\grey\\skin.ps";
// The closing backslash is needed, because bitmap names are appended to this text directly.
constexpr const char* kFolder = "C:\\Themes\\grey\\";

// One theme file with the answers given to its questions, the verdict and the boxes that must have
// appeared.
struct AcceptanceCase {
    const char* name;
    std::optional<std::string> ini;  // nothing: no theme file at all
    bool quiet;
    // Scripted in the order the questions come up: type first, then version. Quiet rows script
    // none, since no box may appear.
    std::vector<MessageResult> answers;
    bool accepted;
    // Each box is given as its text and its button flags.
    std::vector<std::pair<std::string, unsigned>> boxes;
};

// Enough to pass the application check but without a type, so a row that adds nothing gets the
// type question.
const std::string kHead = "[info]\r\napplication=QimPA\r\n";

// Section and key names match in any case and blanks around a value are dropped, but the values
// QimPA and skin must match exactly. A wrong application is refused with a plain message; a wrong
// type or a support above 30 only raises a question, which quiet mode turns into a refusal without
// a box. 0x1F and $1F both read as 1*16 + 15 = 31 and ask, while abc and a bare 0x fall back to 30
// and -100 is below it, so these pass.
std::vector<AcceptanceCase> acceptanceCases() {
    // clang-format off
    return {
        {"missing file", std::nullopt, false, {MessageResult::Ok}, false, {{kNotTheme, kOkBox}}},
        {"missing file, quiet", std::nullopt, true, {}, false, {}},
        {"the settings file", "[Qim:PA]\r\nskin_ext=1\r\nskin_qif=C:\\Themes\\grey\\skin.qsf\r\n[Qim:PA:1]\r\naction=2\r\n",
         false, {MessageResult::Ok}, false, {{kNotTheme, kOkBox}}},
        {"application in other case", "[info]\r\napplication=qimpa\r\ntype=skin\r\n", false, {MessageResult::Ok}, false,
         {{kNotTheme, kOkBox}}},
        {"application empty", "[info]\r\napplication=\r\ntype=skin\r\n", false, {MessageResult::Ok}, false, {{kNotTheme, kOkBox}}},
        {"application with blanks around", "[INFO]\r\nApplication =  QimPA  \r\nTYPE=skin\r\n", false, {}, true, {}},
        {"complete", kHead + "type=skin\r\nsupport=30\r\n", false, {}, true, {}},
        {"no type, Yes", kHead, false, {MessageResult::Yes}, true, {{kNoType, kQuestionBox}}},
        {"no type, No", kHead, false, {MessageResult::No}, false, {{kNoType, kQuestionBox}}},
        {"no type, quiet", kHead, true, {}, false, {}},
        {"type in other case, No", kHead + "type=Skin\r\n", false, {MessageResult::No}, false,
         {{kNoType, kQuestionBox}}},
        {"support 31, Yes", kHead + "type=skin\r\nsupport=31\r\n", false, {MessageResult::Yes}, true,
         {{kOtherVersion, kQuestionBox}}},
        {"support 31, No", kHead + "type=skin\r\nsupport=31\r\n", false, {MessageResult::No}, false,
         {{kOtherVersion, kQuestionBox}}},
        {"support 31, quiet", kHead + "type=skin\r\nsupport=31\r\n", true, {}, false, {}},
        {"support 0x1F, No", kHead + "type=skin\r\nsupport=0x1F\r\n", false, {MessageResult::No}, false,
         {{kOtherVersion, kQuestionBox}}},
        {"support $1F, No", kHead + "type=skin\r\nsupport=$1F\r\n", false, {MessageResult::No}, false,
         {{kOtherVersion, kQuestionBox}}},
        {"support abc reads as 30", kHead + "type=skin\r\nsupport=abc\r\n", false, {}, true, {}},
        {"support 0x alone reads as 30", kHead + "type=skin\r\nsupport=0x\r\n", false, {}, true, {}},
        {"support missing", kHead + "type=skin\r\n", false, {}, true, {}},
        {"support 30 quiet", kHead + "type=skin\r\nsupport=30\r\n", true, {}, true, {}},
        {"support negative", kHead + "type=skin\r\nsupport=-100\r\n", true, {}, true, {}},
        {"no type and support 31, Yes twice", kHead + "support=31\r\n", false, {MessageResult::Yes, MessageResult::Yes},
         true, {{kNoType, kQuestionBox}, {kOtherVersion, kQuestionBox}}},
        {"no type Yes, support 31 No", kHead + "support=31\r\n", false, {MessageResult::Yes, MessageResult::No}, false,
         {{kNoType, kQuestionBox}, {kOtherVersion, kQuestionBox}}},
        {"no type No stops before the version", kHead + "support=31\r\n", false, {MessageResult::No}, false,
         {{kNoType, kQuestionBox}}},
        {"a box that was not answered Yes counts as No", kHead, false, {MessageResult::Cancel}, false,
         {{kNoType, kQuestionBox}}},
    };
    // clang-format on
}

// Adds nothing to the fixture; it gives the acceptance table a suite name of its own, which a test
// filter can pick.
class ThemeFileAcceptance : public ThemeFileTest {};

TEST_F(ThemeFileAcceptance, RefusalsAndQuestionsInBothModes) {
    // The rules of acceptance do not depend on the mode, so one table serves both.
    for (const themes::ThemeReadMode mode : {themes::ThemeReadMode::Info, themes::ThemeReadMode::Editor}) {
        for (const AcceptanceCase& c : acceptanceCases()) {
            SCOPED_TRACE(std::string(c.name) + (mode == themes::ThemeReadMode::Info ? " (info)" : " (editor)"));
            // Without fresh objects the "missing file" row of the editor pass would find the theme
            // left by the last row of the info pass, and boxes from earlier rows would be counted
            // again.
            files = ui::MemoryFileSystem();
            messages = ui::headless::HeadlessMessageBoxes();
            if (c.ini) putText(kTheme, *c.ini);
            // All seven bitmaps are there for each row, so in editor mode a refusal can only come
            // from the theme file itself.
            putBitmaps(kFolder);
            for (MessageResult answer : c.answers) messages.script(answer);

            // Marks the outputs, so that a refused read which had already stored something would
            // show.
            themes::ThemeInfo info{"before", "before", "before", "before", "before", "before"};
            themes::ThemeEditorContent editor;
            editor.name = "before";
            // Both outputs are passed in either mode; the mode decides which one the read fills.
            const bool accepted = themes::readThemeFile(ports, kTheme, mode, c.quiet, &info, &editor);

            EXPECT_EQ(accepted, c.accepted);
            expectBoxes(c.boxes);
            if (!c.accepted) {
                EXPECT_EQ(info.name, "before");
                EXPECT_EQ(editor.name, "before");
                // A refusal comes before any bitmap is looked at.
                EXPECT_EQ(editor.loaded, (std::array<bool, themes::kSkinImageCount>{}));
            }
            // Placing the files above does not add to this count, so zero is the right total for
            // the whole row.
            EXPECT_EQ(files.writeCount(), 0) << "a read never writes";
        }
    }
}

TEST_F(ThemeFileTest, InfoModeReadsIdentificationAndNote) {
    // The blanks around the version are dropped, but the one inside "2.1 beta" stays.
    putText(kTheme,
            "[info]\r\napplication=QimPA\r\ntype=skin\r\nname=Осень\r\nversion=  2.1 beta \r\nauthor=Мирон\r\n"
            "mail=autumn@example.org\r\nweb=http://example.org/autumn\r\n");
    // Holds all three kinds of line end, LF, CR and CR LF. Each comes out as a single CR LF, the
    // last one included, so the expected note ends with a break.
    putText(kNote, "Тема для осени.\nВторая строка\rтретья\r\nчетвёртая\n");

    themes::ThemeInfo info;
    ASSERT_TRUE(readInfo(kTheme, false, info));
    EXPECT_EQ(info.name, "Осень");
    EXPECT_EQ(info.version, "2.1 beta");
    EXPECT_EQ(info.author, "Мирон");
    EXPECT_EQ(info.mail, "autumn@example.org");
    EXPECT_EQ(info.web, "http://example.org/autumn");
    EXPECT_EQ(info.note, "Тема для осени.\r\nВторая строка\r\nтретья\r\nчетвёртая\r\n");
    expectBoxes({});
}

TEST_F(ThemeFileTest, AUnicodeThemeFileIsReadByItsByteOrderMark) {
    // "[info]\r\napplication=QimPA\r\ntype=skin\r\nname=Осень\r\n" as UTF-16LE with its mark.
    std::string bytes = "\xFF\xFE";
    // Writes each code unit low byte first: U+041E becomes 1E 04. The temporary string is the
    // loop's range, so it lives until the loop ends.
    for (char16_t u :
         std::u16string(u"[info]\r\napplication=QimPA\r\ntype=skin\r\nname=\u041E\u0441\u0435\u043D\u044C\r\n")) {
        bytes += static_cast<char>(static_cast<unsigned>(u) & 0xFFu);
        bytes += static_cast<char>(static_cast<unsigned>(u) >> 8);
    }
    // The bytes are stored as they are, so the mark remains the first thing in the file.
    files.setFile(kTheme, bytes);
    themes::ThemeInfo info;
    ASSERT_TRUE(readInfo(kTheme, true, info));
    EXPECT_EQ(info.name, "Осень");
    expectBoxes({});
}

TEST_F(ThemeFileTest, InfoModeDefaultsForMissingKeys) {
    putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    // Each field starts as "x", so a missing key must overwrite it with its default, even where
    // that default is the empty text, as for mail and web.
    themes::ThemeInfo info{"x", "x", "x", "x", "x", "x"};
    ASSERT_TRUE(readInfo(kTheme, true, info));
    EXPECT_EQ(info.name, "тема без названия");
    EXPECT_EQ(info.version, "1.0");
    EXPECT_EQ(info.author, "неизвестный");
    EXPECT_EQ(info.mail, "");
    EXPECT_EQ(info.web, "");
    EXPECT_EQ(info.note, "( без комментариев )");
}

// One state of the note file and the note text, in UTF-8, that the read must deliver for it.
struct NoteCase {
    const char* name;
    std::optional<std::string> noteBytes;  // raw Windows-1251 bytes; nothing: no note file
    // The file exists, but reading it fails.
    bool unreadable;
    std::string expected;
};

TEST_F(ThemeFileTest, NoteFileCases) {
    // A missing or unreadable note gives the placeholder, an empty one gives an empty text. Only
    // CR directly followed by LF is one break, so LF CR makes two. The UTF-16 rows pass their
    // length, 8 bytes, because they contain zero bytes at which a plain literal would end: FF FE,
    // 1F 04, 0A 00, AC 20 is the mark, П, a line feed and €.
    const std::vector<NoteCase> cases = {
        {"no note file", std::nullopt, false, "( без комментариев )"},
        {"note file that cannot be read", std::string("text"), true, "( без комментариев )"},
        {"empty note file", std::string(), false, ""},
        {"one line without its end", std::string("one"), false, "one"},
        {"LF, CR and CR LF all become CR LF", std::string("a\nb\rc\r\nd"), false, "a\r\nb\r\nc\r\nd"},
        {"LF CR is two breaks", std::string("a\n\rb"), false, "a\r\n\r\nb"},
        {"blank lines stay", std::string("\n\n"), false, "\r\n\r\n"},
        {"Windows-1251 text", std::string("\xCF\xF0\xE8\xE2\xE5\xF2\r\n"), false, "Привет\r\n"},
        {"UTF-8 with its mark", std::string("\xEF\xBB\xBFПривет\n€"), false, "Привет\r\n€"},
        {"UTF-16LE with its mark", std::string("\xFF\xFE\x1F\x04\n\0\xAC\x20", 8), false, "П\r\n€"},
        {"UTF-16BE with its mark", std::string("\xFE\xFF\x04\x1F\0\r\0\n", 8), false, "П\r\n"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        files = ui::MemoryFileSystem();
        putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
        if (c.noteBytes) files.setFile(kNote, *c.noteBytes);
        // Called in each row, with false for all but one; the theme file itself stays readable, so
        // the read is accepted even when the note fails.
        files.setUnreadable(kNote, c.unreadable);
        themes::ThemeInfo info;
        ASSERT_TRUE(readInfo(kTheme, true, info));
        EXPECT_EQ(info.note, c.expected);
    }
}

// A note file of megabytes is read to its first kNoteBytes bytes, and the note ends where a
// whole line (or, with no line break in that part, a whole character) ends; a note that fits
// is read whole, its last line too.
TEST_F(ThemeFileTest, LongNotesAreCutAtAWholeLine) {
    std::string lines;
    // The running number makes each line different, so a cut at the wrong line changes the
    // expected text and not just its length.
    for (int i = 0; lines.size() < (std::size_t{10} << 20); ++i) lines += "строка " + std::to_string(i) + "\n";
    const std::string linesAnsi = codec.toAnsi(lines);
    // The search starts at the last byte that is read, index kNoteBytes - 1, and goes back to the
    // nearest line feed.
    const std::size_t lastBreak = linesAnsi.rfind('\n', themes::kNoteBytes - 1);
    // The cut is found in Windows-1251 bytes but the note is compared in UTF-8, where Cyrillic
    // letters take two bytes: "строка 0" has 8 bytes in the one and 14 in the other. Converting
    // the kept part back gives its UTF-8 length. The break at the cut is left out, so the expected
    // note ends without one.
    std::string expectedLines = lines.substr(0, codec.fromAnsi(linesAnsi.substr(0, lastBreak)).size());
    std::string expectedLinesCrLf;
    for (char c : expectedLines) {
        if (c == '\n') expectedLinesCrLf += '\r';
        expectedLinesCrLf += c;
    }
    // Two-byte letters in UTF-8 after a three-byte mark: the cut falls inside a letter.
    std::string utf8 = "\xEF\xBB\xBF";
    while (utf8.size() < themes::kNoteBytes + 100) utf8 += "ж";
    // UTF-16LE: "ж" is 36 04; a pair of surrogates (U+1F600) across the cut.
    std::string utf16 = "\xFF\xFE";
    while (utf16.size() < themes::kNoteBytes - 2) utf16 += std::string("\x36\x04", 2);
    // U+1F600 is the pair D83D DE00, stored low byte first; the length is given because of the
    // zero byte. The text before it ends two bytes short of the bound, so the first half of the
    // pair is within the part read and the second half beyond it.
    utf16 += std::string("\x3D\xD8\x00\xDE", 4);
    // Carries the file well past the bound; none of it may reach the note.
    utf16 += std::string(1000, 'a');
    // The four bytes of the line feed and "end" bring the size to exactly kNoteBytes, so nothing
    // is cut and the last line stays although no break follows it.
    const std::string fits = std::string(themes::kNoteBytes - 4, 'q') + "\nend";

    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } rows[] = {
        {"10 MB of lines", linesAnsi, expectedLinesCrLf},
        {"10 MB on one line", std::string(std::size_t{10} << 20, 'x'), std::string(themes::kNoteBytes, 'x')},
        {"UTF-8 letters on one line", utf8,
         [] {
             std::string s;
             // The mark takes three bytes, the letters two each, and the division drops a letter
             // that was cut in half. With a bound of 10, 7 bytes would remain: three letters and
             // one byte left over.
             for (std::size_t i = 0; i < (themes::kNoteBytes - 3) / 2; ++i) s += "ж";
             return s;
         }()},
        {"UTF-16 with a pair across the cut", utf16,
         [] {
             std::string s;
             // Two bytes go to the mark and two to the half pair, which is dropped. With a bound
             // of 10, that leaves (10 - 4) / 2 = 3 letters.
             for (std::size_t i = 0; i < (themes::kNoteBytes - 4) / 2; ++i) s += "ж";
             return s;
         }()},
        {"a note of exactly the bound", fits, std::string(themes::kNoteBytes - 4, 'q') + "\r\nend"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        files = ui::MemoryFileSystem();
        putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
        files.setFile(kNote, row.bytes);
        // Taken after the files are in place, so the difference below is what this one read costs.
        const std::size_t before = files.bytesRead();
        themes::ThemeInfo info;
        ASSERT_TRUE(readInfo(kTheme, true, info));
        EXPECT_EQ(info.note.size(), row.expected.size());
        // Compared as a condition, so that a failure does not print both long texts; the size
        // check before it shows how far apart they are.
        EXPECT_TRUE(info.note == row.expected);
        // The extra 1024 bytes leave room for the small theme file. Reading a 10 MB note whole and
        // cutting it afterwards would give the right text but fail here.
        EXPECT_LT(files.bytesRead() - before, themes::kNoteBytes + 1024);
    }
}

TEST_F(ThemeFileTest, NoteIsTheThemePathWithItsExtensionReplaced) {
    putText("C:\\t.v2\\dark.qsf", "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    // A decoy with the name that results from appending ".ps" to the full file name.
    putText("C:\\t.v2\\dark.qsf.ps", "wrong: the extension is replaced, not extended");
    putText("C:\\t.v2\\dark.ps", "right");
    putText("C:\\t.v2\\noext", "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    putText("C:\\t.v2\\noext.ps", "appended");
    // The decoy for noext: cutting "C:\t.v2\noext" at its last dot, which belongs to the folder,
    // would lead to this file.
    putText("C:\\t.ps", "wrong: the dot of the folder is no extension");

    themes::ThemeInfo info;
    ASSERT_TRUE(readInfo("C:\\t.v2\\dark.qsf", true, info));
    EXPECT_EQ(info.note, "right");
    ASSERT_TRUE(readInfo("C:\\t.v2\\noext", true, info));
    EXPECT_EQ(info.note, "appended");
}

TEST_F(ThemeFileTest, EditorModeFillsEverything) {
    // The hide values mix a number, a number between blanks, a text that is no number and a
    // negative one; none of them may stop the read.
    putText(kTheme,
            "[info]\r\napplication=QimPA\r\ntype=skin\r\nname=Осень\r\nversion=3\r\nauthor=Мирон\r\n"
            "mail=m@example.org\r\nweb=http://example.org\r\n[hide]\r\na=12\r\nb= 14 \r\nx=abc\r\ny=-5\r\n");
    putText(kNote, "строка\nещё");
    // Eight bits per pixel, no bitmap left out (-1), and sample pictures numbered from 10, so slot
    // i holds picture 10 + i.
    putBitmaps(kFolder, 8, -1, 10);

    themes::ThemeEditorContent editor;
    ASSERT_TRUE(readEditor(kTheme, editor));
    expectBoxes({});
    EXPECT_EQ(editor.name, "Осень");
    EXPECT_EQ(editor.version, "3");
    EXPECT_EQ(editor.author, "Мирон");
    EXPECT_EQ(editor.mail, "m@example.org");
    EXPECT_EQ(editor.web, "http://example.org");
    EXPECT_EQ(editor.note, "строка\r\nещё");
    // Texts as they stand: checking them is the editor's business.
    EXPECT_EQ(editor.a, "12");
    EXPECT_EQ(editor.b, "14");
    EXPECT_EQ(editor.x, "abc");
    EXPECT_EQ(editor.y, "-5");
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        SCOPED_TRACE(kBitmapNames[i]);
        EXPECT_TRUE(editor.loaded[i]);
        // Each slot names its member of images through a pointer to member, so the loop reaches
        // the seven bitmaps without spelling them out.
        const gfx::Bitmap& picture = editor.images.*themes::kSkinImageSlots[i].image;
        // The pictures differ from slot to slot, so two bitmaps loaded into each other's place
        // would be noticed.
        EXPECT_TRUE(picture.samePixels(samplePicture(10 + static_cast<int>(i))));
        EXPECT_EQ(picture.bitsPerPixel(), 8);
    }
}

TEST_F(ThemeFileTest, EditorModeWithoutHideSectionUsesTheEditorDefaults) {
    putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    putBitmaps(kFolder);
    themes::ThemeEditorContent editor;
    // Values that are no defaults, so a field the read left alone would still show 99.
    editor.a = editor.b = editor.x = editor.y = "99";
    ASSERT_TRUE(readEditor(kTheme, editor));
    EXPECT_EQ(editor.a, "10");
    EXPECT_EQ(editor.b, "10");
    EXPECT_EQ(editor.x, "7");
    EXPECT_EQ(editor.y, "16");
    EXPECT_EQ(editor.name, "тема без названия");
    EXPECT_EQ(editor.version, "1.0");
    EXPECT_EQ(editor.author, "неизвестный");
    EXPECT_EQ(editor.note, "( без комментариев )");
}

// Each of the seven missing, present but not a bitmap, or a small file claiming a picture over
// the theme bitmaps' budget: the ones before it are loaded and marked, the ones after it
// untouched, no text field changed, one message.
TEST_F(ThemeFileTest, EditorModeStopsAtTheFirstBitmapThatDoesNotLoad) {
    // The three ways a bitmap can fail; each is tried at each of the seven positions, 21 runs in
    // all.
    enum class Failure { Missing, Garbage, OverBudget };
    for (const Failure failure : {Failure::Missing, Failure::Garbage, Failure::OverBudget}) {
        for (int failing = 0; failing < static_cast<int>(themes::kSkinImageCount); ++failing) {
            SCOPED_TRACE(std::string(kBitmapNames[failing]) + (failure == Failure::Missing   ? " missing"
                                                               : failure == Failure::Garbage ? " not a bitmap"
                                                                                             : " over the budget"));
            files = ui::MemoryFileSystem();
            messages = ui::headless::HeadlessMessageBoxes();
            // The name and a=3 differ from the kept texts below, so copying any of them before the
            // bitmaps are done would show.
            putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\nname=Новая\r\n[hide]\r\na=3\r\n");
            putText(kNote, "note");
            // Leaves out the failing bitmap, which is all that Missing needs; the other two kinds
            // put their own file into the gap.
            putBitmaps(kFolder, 8, failing, 20);
            const std::string failingPath = std::string(kFolder) + kBitmapNames[failing];
            // Begins with the letters of a bitmap file but is too short for its headers.
            if (failure == Failure::Garbage) files.setFile(failingPath, std::string("BM not really"));
            if (failure == Failure::OverBudget)
                files.setFile(failingPath, qim_test::bmpBomb(qim_test::BombKind::Rle8, 4096, 4096));
            // A single answer is scripted, because only the failed bitmap may raise a box; the
            // theme itself is accepted without questions.
            messages.script(MessageResult::Ok);

            themes::ThemeEditorContent editor;
            editor.name = "kept name";
            editor.note = "kept note";
            editor.a = "kept a";
            editor.y = "kept y";
            // Stands for pictures from an earlier read. Number 99 lies outside 20 to 26, the
            // numbers used for the files, so old and new cannot be confused.
            const gfx::Bitmap earlier = samplePicture(99);
            for (std::size_t i = 0; i < themes::kSkinImageCount; ++i)
                editor.images.*themes::kSkinImageSlots[i].image = earlier;

            EXPECT_FALSE(readEditor(kTheme, editor));
            expectBoxes({{kImagesFailed, kOkBox}});
            for (int i = 0; i < static_cast<int>(themes::kSkinImageCount); ++i) {
                SCOPED_TRACE(kBitmapNames[i]);
                const auto slot = static_cast<std::size_t>(i);
                const gfx::Bitmap& picture = editor.images.*themes::kSkinImageSlots[slot].image;
                // With failing = 3, slots 0 to 2 are marked and hold pictures 20 to 22; slots 3 to
                // 6, the failing one included, are unmarked and keep the earlier picture. With
                // failing = 0 nothing changes at all.
                EXPECT_EQ(editor.loaded[slot], i < failing);
                EXPECT_TRUE(picture.samePixels(i < failing ? samplePicture(20 + i) : earlier));
            }
            // The texts are taken over only after the last bitmap, so the editor keeps its old
            // ones although the theme file was read and accepted.
            EXPECT_EQ(editor.name, "kept name");
            EXPECT_EQ(editor.note, "kept note");
            EXPECT_EQ(editor.a, "kept a");
            EXPECT_EQ(editor.y, "kept y");
        }
    }
}

TEST_F(ThemeFileTest, EditorModeQuietShowsNothingForAMissingBitmap) {
    putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    putBitmaps(kFolder, 8, 3);
    themes::ThemeEditorContent editor;
    // Editor mode fills only the editor content, so the info output may be null. Quiet silences
    // the bitmap message as well, but the read still fails.
    EXPECT_FALSE(themes::readThemeFile(ports, kTheme, themes::ThemeReadMode::Editor, true, nullptr, &editor));
    expectBoxes({});
}

TEST_F(ThemeFileTest, InfoModeNeverLooksAtBitmaps) {
    // No bitmap exists and the read is not quiet, so any attempt to load one would bring up the
    // failure box.
    putText(kTheme, "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    themes::ThemeInfo info;
    EXPECT_TRUE(readInfo(kTheme, false, info));
    expectBoxes({});
}

TEST_F(ThemeFileTest, BitmapsComeFromTheThemeFolderWithoutAFolderToo) {
    // A path without a folder gives an empty folder, so the bitmaps are looked up by their bare
    // names.
    putText("skin.qif", "[info]\r\napplication=QimPA\r\ntype=skin\r\n");
    putBitmaps("");
    themes::ThemeEditorContent editor;
    EXPECT_TRUE(readEditor("skin.qif", editor));
    // Compares all seven marks at once; one missing bitmap would already have made the read fail.
    EXPECT_EQ(editor.loaded, (std::array<bool, themes::kSkinImageCount>{true, true, true, true, true, true, true}));
}

TEST_F(ThemeFileTest, FixtureThemeReadsInTheEditor) {
    // The expected values below describe the files of this fixture, so they have to change
    // together with it.
    putFixture("grey8", "D:\\grey\\");
    themes::ThemeEditorContent editor;
    ASSERT_TRUE(readEditor("D:\\grey\\grey.qsf", editor));
    expectBoxes({});
    EXPECT_EQ(editor.name, "Серая");
    EXPECT_EQ(editor.author, "Мирон");
    EXPECT_EQ(editor.note, "Серая тема\r\nдля проверки\r\nконец");
    EXPECT_EQ(editor.b, "12");
    EXPECT_EQ(editor.y, "20");
    EXPECT_EQ(editor.images.face.width(), 24);
    EXPECT_EQ(editor.images.face.height(), 1);
    // Columns 0, 1 and 5 of the single row have different values, so a shifted or repeated column
    // would be seen.
    EXPECT_EQ(gfx::red(editor.images.face.pixel(0, 0)), 120);
    EXPECT_EQ(gfx::red(editor.images.face.pixel(1, 0)), 133);
    EXPECT_EQ(gfx::red(editor.images.face.pixel(5, 0)), 142);
    EXPECT_EQ(editor.images.bhd_dn.width(), 10);
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        EXPECT_EQ((editor.images.*themes::kSkinImageSlots[i].image).bitsPerPixel(), 8) << kBitmapNames[i];
    }
}

}  // namespace
}  // namespace theme_file_test
