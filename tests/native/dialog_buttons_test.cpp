// The button page on the headless backend: loading a button, the unsaved-changes question,
// the one-batch save with its write order and both pictures, a failing save, the browse
// buttons, the test run, the picture field and its icon index, the converter's controls,
// the hot-key assignment and the drop box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "dialog/dialog_pictures.h"
#include "dialog_test_support.h"
#include "gfx/bmp.h"
#include "gfx/bmp_map3d.h"
#include "themes/theme_apply.h"
#include "ui/headless/widgets_headless.h"

namespace {

using dialog_test::kFolder;
using dialog_test::kSettings;
using ui::MessageResult;

// Drives the settings dialog's button page against an in-memory file system, queued answers for
// message boxes and file dialogs, and a test panel that records its calls and the hot key it
// holds. The first fixture sets control values and calls handlers directly; the one derived from
// it sends clicks, typing and mouse presses through the form, so focus changes count too. Choosing
// a button reads its section into the controls, edits enable the save button, and a save goes
// through the settings section and then the two pictures. Answers have to be queued before the
// step that asks for them, because the page asks in the middle of that step.
constexpr int kCtrlAltK = 0x4000 | 0x8000 | 'K';
// Joined to the folder without a separator, so kFolder has to end in one. The two names are what
// the page derives for button 12: the 32 x 32 picture goes to img12.bmp, the 16 x 16 one to
// ico12.bmp.
const std::string kImg12 = std::string(kFolder) + "img12.bmp";
const std::string kIco12 = std::string(kFolder) + "ico12.bmp";

// Reads a fixture from the source tree byte for byte. The function returns a value, so it cannot
// use a gtest ASSERT; when the file will not open it records a failure with the path and still
// returns, with no bytes in the result.
ui::Bytes fixtureIcon(const char* name) {
    const std::filesystem::path path = std::filesystem::path(QIM_SOURCE_DIR) / "tests/native/fixtures/icons" / name;
    std::ifstream in(path, std::ios::binary);
    // The stream iterators in the return below read raw characters, whitespace included, and the
    // binary mode above keeps line-end bytes as they are. An icon would be damaged without either.
    EXPECT_TRUE(in) << path;
    return ui::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Shared helpers for the page's tests. They fall into two groups: some act on the live page, the
// others read back what was stored or build the picture the page is expected to show, so an
// expected picture does not come from the control under test.
class ButtonsPageTest : public dialog_test::DialogTest {
protected:
    dialog::ButtonsPage& page() { return dlg().buttons; }
    void openOnButtons() { openDialog(dialog::PageButtons); }
    // Takes the button number as the user sees it, from 1, while the list counts from 0: button 12
    // is item 11. Setting the index runs the page's change handling, so this may load a section or
    // raise the unsaved-changes question.
    void chooseButton(int n) { page().o_button.setItemIndex(n - 1); }
    // Builds a new SettingsFile for each call, so the answer comes from what the file holds now
    // and not from the page. The default "<missing>" tells a key that is absent from one stored
    // empty, a difference the hot-key tests depend on.
    [[nodiscard]] std::string buttonKey(int n, const std::string& key) const {
        // The helper is const but hands out the fixture's file system and codec as non-const. The
        // test objects themselves are not const, which keeps this cast within the language rules.
        auto& self = const_cast<ButtonsPageTest&>(*this);
        const settings::SettingsFile file(self.p.files, self.p.codec, kSettings);
        return file.readString(settings::buttonSection(n), key, "<missing>");
    }
    // Gives nullopt both for a file that cannot be read and for bytes that do not decode as a BMP
    // within the icon budget, so callers assert on the result before they dereference it.
    [[nodiscard]] std::optional<gfx::Bitmap> bitmapFile(const std::string& path) {
        auto bytes = p.files.readFile(path);
        if (!bytes) return std::nullopt;
        gfx::BmpResult r = gfx::readBmp(*bytes, gfx::kIconFileBudget);
        return r.bitmap;
    }
    // A picture of the dialog's own as the page shows it: the 3D greys in the headless
    // backend's classic colours, the top-left colour in its window colour (white).
    [[nodiscard]] gfx::Bitmap shownAs(const char* name) {
        // The loaded picture is dereferenced without a check, so the name has to be that of a
        // picture in the program's resources.
        return gfx::mapThreeDColours(
            *themes::loadResourceBitmap(p.resources, name),
            {gfx::rgb(128, 128, 128), gfx::rgb(212, 208, 200), gfx::rgb(212, 208, 200), gfx::rgb(255, 255, 255)});
    }
    // The expected result for a button without a picture under the default options: a 32 x 32 area
    // filled with the lime key colour, with "noicon" drawn over it. The image's own top-left
    // colour counts as transparent, so the lime shows wherever that colour appears.
    [[nodiscard]] gfx::Bitmap noIconOnLime() {
        gfx::Bitmap area(32, 32, dialog::kKeyLime);
        const gfx::Bitmap noIcon = shownAs("noicon");
        gfx::drawMasked(area, 0, 0, noIcon, noIcon.pixel(0, 0));
        return area;
    }
};

// Nothing is chosen here: the lists, the first button and the pictures have to be in place from
// the page's creation alone. The drop-down count equals the item count, so the list opens with all
// 15 buttons in view.
TEST_F(ButtonsPageTest, CreationFillsTheListsAndLoadsButtonOne) {
    dialog::ButtonsPage& b = page();
    ASSERT_EQ(b.o_button.itemCount(), 15);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(b.o_button.items()[static_cast<std::size_t>(n - 1)], "КНОПКА  #  " + std::to_string(n));
    EXPECT_EQ(b.o_button.itemIndex(), 0);
    EXPECT_EQ(b.o_button.dropDownCount(), 15);
    const std::vector<std::string> macros = {
        "ОТКРЬIТЬ  НАСТРОЙКИ  ПРОГРАММЬI",
        "СКРЬIТЬ  ПАНЕЛЬ  НА  10  СЕКУНД",
        "СКРЬIТЬ  ПАНЕЛЬ",
        "ЗАКРЬIТЬ  ПРОГРАММУ",
        "ПЕРЕЗАПУСТИТЬ  ПРОГРАММУ",
        "КОПИРОВАТЬ  ПОДСКАЗКУ  В  БУФФЕР  ОБМЕНА",
    };
    // Compared as a whole vector, because the position in the list is the number stored under
    // "macros": moving an entry would give saved buttons a different action.
    EXPECT_EQ(b.o_macros.items(), macros);
    // The Ь + Latin I spelling of Ы, as the program has always written it.
    EXPECT_NE(b.o_macros.items()[0].find("\xD0\xAC"
                                         "I"),
              std::string::npos);
    // Guards the comparison that follows: two empty pictures could compare as equal and hide a
    // resource that failed to load.
    EXPECT_FALSE(themes::loadResourceBitmap(p.resources, "cvt_of")->empty());
    EXPECT_TRUE(b.i_cvt.picture().samePixels(shownAs("cvt_of")));
    EXPECT_TRUE(b.i_corner.picture().samePixels(shownAs("corners")));
    EXPECT_EQ(b.i_dnd.picture().width(), 32);
    EXPECT_EQ(b.i_dnd.picture().height(), 32);
    EXPECT_TRUE(b.i_dnd.picture().samePixels(shownAs("dnd")));
}

// Checks the defaults used when there is no settings file at all. The first, a middle and the last
// button are tried, because the default picture path carries the button's number.
TEST_F(ButtonsPageTest, AFreshFileShowsAnEmptyProgramButtonWithTheNoPictureImage) {
    for (int n : {1, 7, 15}) {
        SCOPED_TRACE(n);
        chooseButton(n);
        dialog::ButtonsPage& b = page();
        EXPECT_TRUE(b.o_exe.checked());
        EXPECT_FALSE(b.o_cmd.checked());
        EXPECT_FALSE(b.o_mcr.checked());
        EXPECT_FALSE(b.o_macros.visible());
        // The default macro is item 2, "hide the panel", and it is selected even though the list
        // is hidden while the action is a program.
        EXPECT_EQ(b.o_macros.itemIndex(), 2);
        EXPECT_EQ(b.o_macros.selectedText(), "СКРЬIТЬ  ПАНЕЛЬ");
        EXPECT_EQ(b.e_cmdline.text(), "");
        EXPECT_EQ(b.e_workdir.text(), "");
        EXPECT_EQ(b.e_hint.text(), "");
        EXPECT_EQ(b.e_icon.text(), "%qimpa%\\img" + std::to_string(n) + ".bmp");
        EXPECT_EQ(b.e_hk.value(), 0);
        EXPECT_EQ(panel.heldKey, 0);
        EXPECT_TRUE(b.i_dst.picture().samePixels(noIconOnLime()));
        EXPECT_TRUE(b.i_dzt.picture().samePixels(dialog::reduceByHalf(noIconOnLime())));
        EXPECT_FALSE(b.b_subsave.enabled());
        // The tag holds the index of the button now loaded, one less than its number.
        EXPECT_EQ(b.o_button.tag(), n - 1);
    }
    EXPECT_FALSE(p.files.fileText(kSettings));  // loading writes nothing
}

// Button 5 has valid values in every field and button 6 has two numbers out of range, so one test
// covers both how values are shown and how bad ones are carried.
TEST_F(ButtonsPageTest, LoadingShowsTheStoredValues) {
    putSettings(
        "[Qim:PA:5]\r\naction=2\r\nmacros=4\r\nshell=cmd /c x\r\nworkdir=D:\\w\\\r\nhint=Подсказка\r\nhk=ctrl+alt+a\r\n"
        "[Qim:PA:6]\r\naction=9\r\nmacros=8\r\n");
    chooseButton(5);
    dialog::ButtonsPage& b = page();
    EXPECT_TRUE(b.o_mcr.checked());
    EXPECT_TRUE(b.o_macros.visible());
    // With a macro as the action the command and folder fields are disabled, yet they still show
    // the stored text, as the checks below require. A later save can then write them back
    // unchanged.
    EXPECT_FALSE(b.e_cmdline.enabled());
    EXPECT_FALSE(b.e_workdir.enabled());
    EXPECT_TRUE(b.e_hint.enabled());
    EXPECT_EQ(b.o_macros.itemIndex(), 4);
    EXPECT_EQ(b.e_cmdline.text(), "cmd /c x");
    EXPECT_EQ(b.e_workdir.text(), "D:\\w\\");
    EXPECT_EQ(b.e_hint.text(), "Подсказка");
    // The stored name is in lower case, "ctrl+alt+a", and still parses: 0x4000 for Ctrl, 0x8000
    // for Alt and 0x41 for the letter make 0xC041. Loading also hands the key to the panel, as the
    // next check shows.
    EXPECT_EQ(b.e_hk.value(), 0x4000 | 0x8000 | 'A');
    EXPECT_EQ(panel.heldKey, 0x4000 | 0x8000 | 'A');
    EXPECT_FALSE(b.b_subsave.enabled());

    // Action 9 matches none of the three kinds, so no radio button is checked. Macro 8 lies past
    // the last item, 5, so the list has no selection and its index is -1.
    chooseButton(6);
    EXPECT_FALSE(b.o_exe.checked() || b.o_cmd.checked() || b.o_mcr.checked());
    EXPECT_EQ(b.o_macros.itemIndex(), -1);
    EXPECT_EQ(b.e_hk.value(), 0);
    // Saved as it stands: no action key written (the stored 9 stays), macro -1.
    b.b_subsave.setEnabled(true);
    b.b_subsave.click();
    EXPECT_EQ(buttonKey(6, "action"), "9");
    EXPECT_EQ(buttonKey(6, "macros"), "-1");
}

// The answer concerns the button being left, although the list has already moved on to the next
// one. The test checks both sections so that an edit of button 3 written under button 4 would be
// noticed.
TEST_F(ButtonsPageTest, SwitchingWithUnsavedEditsAsksAboutThePreviousButton) {
    chooseButton(3);
    page().e_cmdline.setText("notepad.exe");
    EXPECT_TRUE(page().b_subsave.enabled());
    // Queued before the switch, because the question comes up inside chooseButton.
    p.messages.script(MessageResult::Yes);
    chooseButton(4);
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].text, "Настройки для кнопки # 3 не были сохранены.\nСохранить их сейчас?");
    EXPECT_EQ(p.messages.shown()[0].caption, "");
    EXPECT_EQ(p.messages.shown()[0].flags, ui::kMbYesNo | ui::kMbTopmost);
    EXPECT_EQ(buttonKey(3, "shell"), "notepad.exe");
    // The new button gets nothing from the old one: no "shell" key in its section, and below an
    // empty command field and a disabled save button.
    EXPECT_EQ(buttonKey(4, "shell"), "<missing>");
    EXPECT_EQ(page().e_cmdline.text(), "");
    EXPECT_FALSE(page().b_subsave.enabled());

    // The second round answers No: the text is dropped, no "hint" key is written for button 4, and
    // the page still moves on to button 9.
    page().e_hint.setText("dropped");
    p.messages.script(MessageResult::No);
    chooseButton(9);
    EXPECT_EQ(p.messages.shown().back().text, "Настройки для кнопки # 4 не были сохранены.\nСохранить их сейчас?");
    EXPECT_EQ(buttonKey(4, "hint"), "<missing>");
    // Without an edit, no question.
    chooseButton(10);
    EXPECT_EQ(p.messages.shown().size(), 2u);
}

// Pins the exact text of the file. The sections already there come first and unchanged, the new
// one is appended, and its keys run action, macros, shell, workdir, hint, hk. The macro number is
// written although the action is a command.
TEST_F(ButtonsPageTest, SavingWritesTheSectionInItsOrderAndBothPictures) {
    putSettings("[Qim:PA]\r\nhide=0\r\n");
    openOnButtons();
    chooseButton(12);
    dialog::ButtonsPage& b = page();
    b.o_cmd.setChecked(true);
    b.e_cmdline.setText("C:\\Tools\\run.exe --fast");
    b.e_workdir.setText("C:\\Tools\\");
    b.e_hint.setText("Запуск");
    b.e_hk.setValue(kCtrlAltK);
    // The handler is called by hand because setting the value alone does not enable the assign
    // button. The click that follows passes Ctrl+Alt+K, 0xC04B, to the page as the accepted key,
    // so the save has no need to question it.
    b.e_hkEnter();
    b.b_hk.click();
    // Taken just before the save, so that writes made while opening and editing are not counted
    // among its three.
    const int writesBefore = p.files.writeCount();
    b.b_subsave.click();
    EXPECT_EQ(settingsText(),
              "[Qim:PA]\r\nhide=0\r\n[Qim:PA:12]\r\naction=1\r\nmacros=2\r\nshell=C:\\Tools\\run.exe --fast\r\n"
              "workdir=C:\\Tools\\\r\nhint=Запуск\r\nhk=Ctrl+Alt+K\r\n");
    EXPECT_EQ(p.files.writeCount() - writesBefore, 3);  // the section once, then each picture
    const auto img = bitmapFile(kImg12);
    const auto ico = bitmapFile(kIco12);
    ASSERT_TRUE(img && ico);
    EXPECT_EQ(img->width(), 32);
    EXPECT_EQ(img->height(), 32);
    EXPECT_EQ(img->bitsPerPixel(), 24);
    EXPECT_EQ(ico->width(), 16);
    EXPECT_EQ(ico->height(), 16);
    EXPECT_EQ(ico->bitsPerPixel(), 24);
    // There is no img12.bmp before the save, so the source path names no picture and both files
    // get the no-picture image: the large one over lime and the small one as its half-size
    // reduction.
    EXPECT_TRUE(img->samePixels(noIconOnLime()));
    EXPECT_TRUE(ico->samePixels(dialog::reduceByHalf(noIconOnLime())));
    EXPECT_FALSE(b.b_subsave.enabled());
    EXPECT_TRUE(dlg().b_save.enabled());  // Apply or OK is offered
    EXPECT_TRUE(p.messages.shown().empty());
}

// Refuses each of the save's three targets in turn. Whichever one fails, all three have to hold
// their old text afterwards, so anything already written by then must be put back.
TEST_F(ButtonsPageTest, AFailedSaveLeavesTheSettingsAndBothPicturesAsTheyWere) {
    putSettings("[Qim:PA:12]\r\nshell=old\r\n");
    p.files.setFile(kImg12, std::string("old img"));
    p.files.setFile(kIco12, std::string("old ico"));
    const struct {
        const char* name;
        std::string readOnly;
    } rows[] = {{"settings file", kSettings}, {"32 x 32 picture", kImg12}, {"16 x 16 picture", kIco12}};
    openOnButtons();
    chooseButton(12);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        p.files.setReadOnly(row.readOnly, true);
        // A different text for each row, so every round has a real change to save and a value that
        // slipped through would show in the settings text.
        page().e_cmdline.setText(std::string("new ") + row.name);
        // The list of shown boxes grows over the rows, so the check is for exactly one more than
        // before this save.
        const std::size_t boxes = p.messages.shown().size();
        p.messages.script(MessageResult::Ok);
        page().b_subsave.click();
        ASSERT_EQ(p.messages.shown().size(), boxes + 1);
        EXPECT_EQ(p.messages.shown().back().text, dialog::kWriteFailureMessage);
        EXPECT_EQ(p.messages.shown().back().flags, dialog_test::kOkTopmost);
        EXPECT_EQ(settingsText(), "[Qim:PA:12]\r\nshell=old\r\n");
        EXPECT_EQ(p.files.fileText(kImg12), "old img");
        EXPECT_EQ(p.files.fileText(kIco12), "old ico");
        // Saving stays enabled after a failure: the edits are still only on the page and the user
        // can try again.
        EXPECT_TRUE(page().b_subsave.enabled());
        // Lifted at the end of each row; otherwise the next one would run with two refused targets
        // and no longer show which of them the page had handled.
        p.files.setReadOnly(row.readOnly, false);
    }
}

// Where a file of the button was not there before, a failed save leaves it absent: the whole
// save lands, or nothing of it, whichever step fails.
TEST_F(ButtonsPageTest, AFailedSaveCreatesNoneOfTheFilesThatWereNotThere) {
    // Each row says which files exist beforehand and which refusal is then set. Letting a single
    // write through makes the section land and the first picture fail, so the new settings file
    // has to be removed again.
    const struct {
        const char* name;
        bool settingsBefore;
        bool imgBefore;
        bool icoBefore;
        std::function<void(ui::MemoryFileSystem&)> refuse;
    } rows[] = {
        {"no settings file, the 32 x 32 picture refused", false, true, true,
         [](ui::MemoryFileSystem& f) { f.setReadOnly(kImg12, true); }},
        {"no settings file, the disk full after the section", false, false, false,
         [](ui::MemoryFileSystem& f) { f.failWritesAfter(1); }},
        {"no img file, the 16 x 16 picture refused", true, false, true,
         [](ui::MemoryFileSystem& f) { f.setReadOnly(kIco12, true); }},
        {"nothing there, the 16 x 16 picture refused", false, false, false,
         [](ui::MemoryFileSystem& f) { f.setReadOnly(kIco12, true); }},
        // A file that cannot be read could not be put back: the save writes nothing.
        {"the 32 x 32 picture there but unreadable", true, true, true,
         [](ui::MemoryFileSystem& f) { f.setUnreadable(kImg12, true); }},
    };
    openOnButtons();
    chooseButton(12);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All three files are cleared first, since the rows share one file system and what one row
        // set up would otherwise count as "there before" in the next.
        p.files.removeFile(kSettings);
        p.files.removeFile(kImg12);
        p.files.removeFile(kIco12);
        if (row.settingsBefore) putSettings("[Qim:PA:3]\r\nshell=kept\r\n");
        if (row.imgBefore) p.files.setFile(kImg12, std::string("old img"));
        if (row.icoBefore) p.files.setFile(kIco12, std::string("old ico"));
        // Comes after the row's files are in place, so that the refusal meets the save and not the
        // set-up.
        row.refuse(p.files);
        page().e_cmdline.setText(std::string("new ") + row.name);
        page().e_hk.setValue(kCtrlAltK);
        p.messages.script(MessageResult::Ok);
        page().b_subsave.click();
        // Every kind of refusal is lifted here, whichever one the row used, so the checks below
        // and the next row's set-up work on an ordinary file system.
        p.files.failWritesAfter(-1);
        p.files.setReadOnly(kImg12, false);
        p.files.setReadOnly(kIco12, false);
        p.files.setUnreadable(kImg12, false);
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(p.messages.shown().empty());
        EXPECT_EQ(p.messages.shown().back().text, dialog::kWriteFailureMessage);
        // Compares optionals, so a file that did not exist has to be absent again; one left behind
        // empty would fail.
        EXPECT_EQ(p.files.fileText(kSettings),
                  row.settingsBefore ? std::optional<std::string>("[Qim:PA:3]\r\nshell=kept\r\n") : std::nullopt);
        EXPECT_EQ(p.files.fileText(kImg12), row.imgBefore ? std::optional<std::string>("old img") : std::nullopt);
        EXPECT_EQ(p.files.fileText(kIco12), row.icoBefore ? std::optional<std::string>("old ico") : std::nullopt);
        EXPECT_TRUE(page().b_subsave.enabled());
    }
}

// One pick fills four fields: the command takes the full path, the working folder the part up to
// and including the last backslash, the hint the bare file name, and the picture field the path
// again.
TEST_F(ButtonsPageTest, TheCommandBrowseFillsTheFieldsAndOpensTheIconIndex) {
    p.files.setFile("C:\\Windows\\notepad.exe", std::string("MZ"));
    // Three icons make the index run from 0 to 2, which is the maximum checked below. The file's
    // own content plays no part in that number; the icons are registered separately for the path.
    p.icons.setModuleIcons("C:\\Windows\\notepad.exe",
                           {fixtureIcon("rgb24.ico"), fixtureIcon("pal4.ico"), fixtureIcon("mono.ico")});
    dialog::ButtonsPage& b = page();
    p.backend.dialogs().answerOpen("C:\\Windows\\notepad.exe");
    b.b_cmdlineClick();
    ASSERT_EQ(p.backend.dialogs().openRequests().size(), 1u);
    EXPECT_EQ(p.backend.dialogs().openRequests()[0].title, "Укажите файл или программу…");
    EXPECT_EQ(b.e_cmdline.text(), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(b.e_workdir.text(), "C:\\Windows\\");
    EXPECT_EQ(b.e_hint.text(), "notepad.exe");
    EXPECT_EQ(b.e_icon.text(), "C:\\Windows\\notepad.exe");
    // The picture field shrinks to 325 when the index box is shown beside it; its full width is
    // 370, as the next test checks.
    EXPECT_EQ(b.e_icon.width(), 325);
    EXPECT_TRUE(b.e_index.enabled());
    EXPECT_TRUE(b.e_index.visible());
    EXPECT_EQ(b.u_index.min(), 0);
    EXPECT_EQ(b.u_index.max(), 2);
    EXPECT_EQ(b.u_index.position(), 0);
    const gfx::Bitmap first = b.i_dst.picture();
    EXPECT_FALSE(first.samePixels(noIconOnLime()));
    // Another index rebuilds the picture.
    b.u_index.setPosition(2);
    EXPECT_EQ(b.e_index.text(), "2");
    EXPECT_FALSE(b.i_dst.picture().samePixels(first));

    // With the command-line option the browse asks for a program; a cancel changes nothing.
    b.o_cmd.setChecked(true);
    // An empty answer is a cancelled dialog. The title checked next shows that the request was
    // made and that its wording follows the action kind.
    p.backend.dialogs().answerOpen(std::nullopt);
    b.b_cmdlineClick();
    EXPECT_EQ(p.backend.dialogs().openRequests()[1].title, "Укажите программу…");
    EXPECT_EQ(b.e_cmdline.text(), "C:\\Windows\\notepad.exe");

    p.backend.dialogs().answerOpen("D:\\Work\\any.txt");
    b.b_workdirClick();
    EXPECT_EQ(p.backend.dialogs().openRequests()[2].title, "Укажите любой файл, содержащийся в нужном каталоге…");
    EXPECT_EQ(b.e_workdir.text(), "D:\\Work\\");
    EXPECT_EQ(b.e_cmdline.text(), "C:\\Windows\\notepad.exe");
}

// The index opens for a module that has icons. The rows cover an upper-case extension, a library
// with no icons, an .ico file, which has a picture but is no module, and a path where there is no
// file.
TEST_F(ButtonsPageTest, ThePictureFieldOpensTheIndexOnlyForFilesWithIcons) {
    p.files.setFile("C:\\A\\TOOL.EXE", std::string("MZ"));
    p.icons.setModuleIcons("C:\\A\\TOOL.EXE", {fixtureIcon("rgb24.ico")});
    p.files.setFile("C:\\A\\plain.dll", std::string("MZ"));
    p.files.setFile("C:\\A\\pic.ico", fixtureIcon("rgb24.ico"));
    const struct {
        const char* text;
        bool indexed;
    } rows[] = {
        {"C:\\A\\TOOL.EXE", true}, {"C:\\A\\plain.dll", false}, {"C:\\A\\pic.ico", false}, {"C:\\A\\gone.exe", false}};
    dialog::ButtonsPage& b = page();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        b.e_icon.setText(row.text);
        // The handler takes the key by reference and sets it to 0 to swallow it, so each row needs
        // a fresh variable.
        char32_t enter = U'\r';
        const int before = b.conversions();
        b.e_iconKeyPress(enter);
        EXPECT_EQ(enter, 0u);  // swallowed
        // One conversion counts as two, one for each of the converter's passes. The check is for
        // at least two, which leaves room for another conversion started by resetting the index.
        EXPECT_GE(b.conversions(), before + 2);
        EXPECT_EQ(b.e_icon.width(), row.indexed ? 325 : 370);
        EXPECT_EQ(b.e_index.enabled(), row.indexed);
        // The maximum is 0 in every row: the only module with icons has one, at index 0, and the
        // others have nothing to count.
        EXPECT_EQ(b.u_index.max(), 0);
    }
    // Keys other than Enter must come back unchanged, or typing in the field would lose
    // characters.
    char32_t other = U'x';
    b.e_iconKeyPress(other);
    EXPECT_EQ(other, U'x');
}

// The recorded call lists the action kind, the macro number, the hint, the folder and the command,
// in that order. The kinds are 0 for a program, 1 for a command line and 2 for a macro. The first
// call carries macro 2, the default, and the later ones carry the 5 picked in between.
TEST_F(ButtonsPageTest, TheTestRunsTheValuesBeingEditedBeforeAnythingIsSaved) {
    dialog::ButtonsPage& b = page();
    b.o_cmd.setChecked(true);
    b.e_cmdline.setText("cmd /c echo");
    b.e_workdir.setText("C:\\W\\");
    b.e_hint.setText("h");
    b.b_test.click();
    b.o_mcr.setChecked(true);
    b.o_macros.setItemIndex(5);
    b.b_test.click();
    b.o_exe.setChecked(true);
    b.b_test.click();
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"runButtonAction(1,2,h,C:\\W\\,cmd /c echo)",
                                                     "runButtonAction(2,5,h,C:\\W\\,cmd /c echo)",
                                                     "runButtonAction(0,5,h,C:\\W\\,cmd /c echo)"}));
    EXPECT_FALSE(p.files.fileText(kSettings));
}

TEST_F(ButtonsPageTest, DirtyMarksAndPageChanges) {
    openOnButtons();
    dialog::ButtonsPage& b = page();
    EXPECT_FALSE(b.b_subsave.enabled());
    int key = 'A';
    // Sent straight to the list's key handler. A plain letter must not mark the button as edited;
    // the same key with Ctrl held must.
    b.o_button.onKeyDown(b.o_button, key, ui::ShiftState{});
    EXPECT_FALSE(b.b_subsave.enabled());
    ui::ShiftState ctrl;
    ctrl.ctrl = true;
    b.o_button.onKeyDown(b.o_button, key, ctrl);
    EXPECT_TRUE(b.b_subsave.enabled());
    const int before = b.conversions();
    // Leaving the page converts the picture once more and clears the edit mark set just above, and
    // coming back does not bring it back.
    dlg().showPage(dialog::PageOptions);
    EXPECT_EQ(b.conversions(), before + 2);  // the converter's two passes
    EXPECT_FALSE(b.b_subsave.enabled());
    dlg().showPage(dialog::PageButtons);
    EXPECT_FALSE(b.b_subsave.enabled());
    // A real change, because the default selection is item 2.
    b.o_macros.setItemIndex(1);
    EXPECT_TRUE(b.b_subsave.enabled());
}

// The three other corner boxes depend on the first: they are enabled only while it is checked, and
// unchecking it clears them as well.
TEST_F(ButtonsPageTest, CornerBoxesFollowTheMasterBox) {
    dialog::ButtonsPage& b = page();
    EXPECT_FALSE(b.o_ob.enabled());
    b.o_oa.setChecked(true);
    EXPECT_TRUE(b.o_ob.enabled() && b.o_oc.enabled() && b.o_od.enabled());
    b.o_od.setChecked(true);
    // The last pixel of the 32 x 32 result. Choosing the other key colour below repaints both
    // results, so the small one is checked at 15, 15, its own last pixel.
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(31, 31), dialog::kKeyLime));
    b.o_z.setChecked(true);
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(0, 0), dialog::kKeyFuchsia));
    EXPECT_TRUE(gfx::sameRgb(b.i_dzt.picture().pixel(15, 15), dialog::kKeyFuchsia));
    b.o_oa.setChecked(false);
    EXPECT_FALSE(b.o_od.checked());
    EXPECT_FALSE(b.o_ob.enabled() || b.o_oc.enabled() || b.o_od.enabled());
}

// Calls the handlers directly and covers the look only; the conversion on a click is tested
// through the form further down.
TEST_F(ButtonsPageTest, TheConvertButtonShowsItsPressedLookForTheLeftButton) {
    dialog::ButtonsPage& b = page();
    const gfx::Bitmap released = shownAs("cvt_of");
    const gfx::Bitmap pressed = shownAs("cvt_on");
    b.i_cvtMouseDown(ui::MouseButton::Right);
    EXPECT_TRUE(b.i_cvt.picture().samePixels(released));
    b.i_cvtMouseDown(ui::MouseButton::Left);
    EXPECT_TRUE(b.i_cvt.picture().samePixels(pressed));
    b.i_cvtMouseUp();
    EXPECT_TRUE(b.i_cvt.picture().samePixels(released));
    EXPECT_EQ(b.i_cvt.cursor(), ui::Cursor::Hand);
}

TEST_F(ButtonsPageTest, SkinShowsTheThemesButtonBehindTheSource) {
    // One flat colour, so however the button is stretched behind the picture, the expected pixel
    // stays the same.
    panel.idleButton = gfx::Bitmap(24, 20, gfx::rgb(90, 80, 70));
    dialog::ButtonsPage& b = page();
    b.o_skn.setChecked(true);
    // The no-picture image's green parts show the theme's button.
    EXPECT_EQ(b.i_dst.picture().pixel(0, 0), gfx::rgb(90, 80, 70));
    b.o_tru.setChecked(true);
    EXPECT_EQ(b.i_dst.picture().pixel(0, 0), dialog::kKeyLime);
}

TEST_F(ButtonsPageTest, TheHotKeyFieldAssignsAndRefuses) {
    // Two buttons already hold the same combination. The refusal below names button 9, the later
    // of the two.
    putSettings("[Qim:PA:2]\r\nhk=Ctrl+Alt+J\r\n[Qim:PA:9]\r\nhk=Ctrl+Alt+J\r\n");
    openOnButtons();
    chooseButton(4);
    dialog::ButtonsPage& b = page();
    // The assign button is disabled at first, becomes enabled once a new value has been entered,
    // and is disabled again when that value is accepted.
    EXPECT_FALSE(b.b_hk.enabled());
    b.e_hk.setValue(kCtrlAltK);
    b.e_hkEnter();
    EXPECT_TRUE(b.b_hk.enabled());
    b.b_hk.click();
    EXPECT_EQ(panel.heldKey, kCtrlAltK);
    EXPECT_TRUE(p.messages.shown().empty());
    EXPECT_FALSE(b.b_hk.enabled());
    EXPECT_TRUE(b.b_subsave.enabled());

    // 0xC04A, the combination that is taken. The refusal shows one box and puts the field back to
    // 0xC04B; the key held by the panel does not change.
    b.e_hk.setValue(0x4000 | 0x8000 | 'J');
    b.e_hkEnter();
    p.messages.script(MessageResult::Ok);
    b.b_hk.click();
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].text,
              "Использование комбинации «Ctrl+Alt+J» запрещено.\nОна уже используется кнопкой #9...");
    EXPECT_EQ(p.messages.shown()[0].flags, dialog_test::kOkTopmost);
    EXPECT_EQ(b.e_hk.value(), kCtrlAltK);  // back to the accepted key
    EXPECT_EQ(panel.heldKey, kCtrlAltK);
}

// The save makes the same check as the assign button, so a key typed but not assigned cannot get
// into the file unchecked. A refused key does not stop the save; the last accepted one is written
// in its place.
TEST_F(ButtonsPageTest, SavingStoresOnlyAnAcceptedHotKey) {
    openOnButtons();
    chooseButton(1);
    dialog::ButtonsPage& b = page();
    // Typed, never offered to "НАЗНАЧИТЬ", and refused at the save: the accepted key is stored.
    b.e_hk.setValue(0x7A);  // F11
    b.b_subsave.setEnabled(true);
    p.messages.script(MessageResult::Ok);
    b.b_subsave.click();
    ASSERT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(p.messages.shown()[0].text, "Использование комбинации «F11» запрещено.");
    // Empty and not "<missing>": the section was written, with the accepted key, which was none.
    EXPECT_EQ(buttonKey(1, "hk"), "");
    EXPECT_EQ(b.e_hk.value(), 0);
    // Typed and free: checked at the save and stored.
    b.e_hk.setValue(0x2000 | 0x4000 | 0x7A);
    // Shift 0x2000, Ctrl 0x4000 and F11 0x7A make 0x607A. With modifiers the key that was refused
    // alone is accepted: no second box appears, and the panel holds it after the save.
    b.b_subsave.setEnabled(true);
    b.b_subsave.click();
    EXPECT_EQ(p.messages.shown().size(), 1u);
    EXPECT_EQ(buttonKey(1, "hk"), "Shift+Ctrl+F11");
    EXPECT_EQ(panel.heldKey, 0x2000 | 0x4000 | 0x7A);
}

TEST_F(ButtonsPageTest, DroppedFilesFillTheFieldsTheLastOneWinning) {
    openOnButtons();
    dialog::ButtonsPage& b = page();
    // Chosen before the drop to show that a drop fills the fields without changing the kind of
    // action, unlike what one might expect from a dropped program.
    b.o_mcr.setChecked(true);
    ASSERT_TRUE(b.z_dnd.acceptsFiles());
    // Three items in one drop: a file, a folder name without an extension, and a name with two
    // dots. Each field ends up with the last item's values, and the hint keeps the whole name,
    // both dots included.
    ASSERT_TRUE(ui::headless::dropFiles(p.backend, b.z_dnd,
                                        {"C:\\Data\\one.txt", "C:\\Data\\Photos", "C:\\Data\\report.final.txt"}));
    EXPECT_EQ(b.e_cmdline.text(), "C:\\Data\\report.final.txt");
    EXPECT_EQ(b.e_workdir.text(), "C:\\Data\\");
    EXPECT_EQ(b.e_hint.text(), "report.final.txt");
    EXPECT_EQ(b.e_icon.text(), "C:\\Data\\report.final.txt");
    EXPECT_TRUE(b.o_mcr.checked());  // the action kind stays
}

// ---- The page as the user works it: clicks, typing and the mouse on the controls ----

class ButtonsPageUserTest : public ButtonsPageTest {
protected:
    // The dialog is opened before the two files exist, so they do not affect what the page first
    // shows; a test has to type or browse to them. The tool has three icons for the index tests,
    // and the picture is a single .ico.
    void SetUp() override {
        openOnButtons();
        p.files.setFile(kTool, std::string("MZ"));
        p.icons.setModuleIcons(kTool, {fixtureIcon("rgb24.ico"), fixtureIcon("pal4.ico"), fixtureIcon("mono.ico")});
        p.files.setFile(kPicture, fixtureIcon("full32.ico"));
    }
    // The form's own peer, for input that goes to a point or to the focused control and not to a
    // control named by the test.
    ui::headless::HeadlessFormPeer& peer() { return p.peerOf(dlg()); }
    // The middle in the same coordinates as the control's left and top, halves rounded down. Used
    // for the convert arrow, which is clicked by position.
    static ui::Point centre(const ui::Control& c) { return {c.left() + c.width() / 2, c.top() + c.height() / 2}; }
    void click(ui::WindowedControl& c) { ui::headless::clickControl(p.backend, c); }
    // Types a text into the picture field as a user does (the field has the focus) and leaves
    // it for the hint field.
    void typeSource(const std::string& text, bool leave = true) {
        dialog::ButtonsPage& b = page();
        click(b.e_icon);
        // Cleared after the click has given the field the focus; otherwise the typed text would be
        // added to the path already there.
        b.e_icon.setText("");
        peer().type(text);
        // Leaving the field is what makes the page read the new source, so a test of the Enter key
        // passes false to keep the focus in it.
        if (leave) click(b.e_hint);
    }

    static constexpr const char* kTool = "C:\\Apps\\tool.exe";
    static constexpr const char* kPicture = "C:\\Pics\\full.ico";
};

// Every edit the page offers makes "СОХРАНИТЬ" available: the fields, the action kind and
// each of the converter's triggers.
TEST_F(ButtonsPageUserTest, EveryEditAndEveryConverterTriggerEnablesSaving) {
    dialog::ButtonsPage& b = page();
    // Some rows need a preparation because the control is already in the state the action would
    // set. A click on the program option, for example, changes nothing unless another kind was
    // chosen first, and the three dependent corner boxes are disabled until the first is checked.
    const struct {
        const char* what;
        std::function<void()> prepare;  // run before saving is disabled
        std::function<void()> act;
        // clang-format off
    } rows[] = {
        {"typing a working folder", [] {}, [&] { click(b.e_workdir); peer().type("D:\\W\\"); }},
        {"typing a command", [] {}, [&] { click(b.e_cmdline); peer().type("x"); }},
        {"typing a hint", [] {}, [&] { click(b.e_hint); peer().type("h"); }},
        {"choosing the command line", [] {}, [&] { click(b.o_cmd); }},
        {"choosing a macro", [] {}, [&] { click(b.o_mcr); }},
        {"choosing a program again", [&] { click(b.o_cmd); }, [&] { click(b.o_exe); }},
        {"the fuchsia key", [] {}, [&] { click(b.o_z); }},
        {"the lime key", [&] { click(b.o_z); }, [&] { click(b.o_a); }},
        {"HIGH", [] {}, [&] { click(b.o_tru); }},
        {"SKIN", [] {}, [&] { click(b.o_skn); }},
        {"VGA", [&] { click(b.o_tru); }, [&] { click(b.o_vga); }},
        {"the top-left corner", [] {}, [&] { click(b.o_oa); }},
        {"the top-right corner", [&] { click(b.o_oa); }, [&] { click(b.o_ob); }},
        {"the bottom-left corner", [&] { click(b.o_oa); }, [&] { click(b.o_oc); }},
        {"the bottom-right corner", [&] { click(b.o_oa); }, [&] { click(b.o_od); }},
        {"another icon index", [&] { typeSource(kTool); }, [&] { b.u_index.setPosition(1); }},
        {"the convert arrow", [] {}, [&] { peer().click(centre(b.i_cvt)); }},
        {"Enter in the picture field", [&] { click(b.e_icon); }, [&] { peer().keyPress(U'\r'); }},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Disabled before the switch, so that no unsaved-changes question appears, for which no
        // answer is queued.
        b.b_subsave.setEnabled(false);
        // Going to button 2 and back reloads button 1; choosing the button already selected would
        // not be a change.
        chooseButton(2);
        chooseButton(1);
        // The dependent boxes are unchecked first and the one they depend on last, since
        // unchecking that one clears and disables the rest.
        for (ui::CheckBox* corner : {&b.o_od, &b.o_oc, &b.o_ob, &b.o_oa}) corner->setChecked(false);
        b.o_a.setChecked(true);
        b.o_vga.setChecked(true);
        b.o_exe.setChecked(true);
        row.prepare();
        // The reset and the preparation may themselves enable saving. Disabling it right before
        // the action leaves the action as the only thing that can turn it on.
        b.b_subsave.setEnabled(false);
        row.act();
        EXPECT_TRUE(b.b_subsave.enabled());
    }
}

TEST_F(ButtonsPageUserTest, ThePictureBrowseAsksForPicturesAndConvertsThePickedOne) {
    dialog::ButtonsPage& b = page();
    const gfx::Bitmap before = b.i_dst.picture();
    p.backend.dialogs().answerOpen(kPicture);
    // So that the enabled state checked at the end can only come from the browse.
    b.b_subsave.setEnabled(false);
    click(b.b_icon);
    ASSERT_EQ(p.backend.dialogs().openRequests().size(), 1u);
    EXPECT_EQ(p.backend.dialogs().openRequests()[0].title, "Укажите изображение для кнопки…");
    EXPECT_EQ(p.backend.dialogs().openRequests()[0].filter,
              "Программы, изображения и библиотеки|*.ico;*.bmp;*.cur;*.ani;*.exe;*.dll;*.icl");
    EXPECT_EQ(b.e_icon.text(), kPicture);
    EXPECT_FALSE(b.i_dst.picture().samePixels(before));
    // The icon itself: red where the picture is, blue in its middle.
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(6, 6), gfx::rgb(255, 0, 0)));
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(16, 16), gfx::rgb(0, 0, 255)));
    EXPECT_TRUE(b.b_subsave.enabled());
    // A cancelled browse changes nothing.
    p.backend.dialogs().answerOpen(std::nullopt);
    const gfx::Bitmap converted = b.i_dst.picture();
    click(b.b_icon);
    EXPECT_EQ(b.e_icon.text(), kPicture);
    EXPECT_TRUE(b.i_dst.picture().samePixels(converted));
}

TEST_F(ButtonsPageUserTest, EnterInThePictureFieldConvertsAndIsSwallowed) {
    dialog::ButtonsPage& b = page();
    // The focus stays in the field, so the picture taken next is still the one from before the
    // typed path was converted. The difference after Enter then shows that the key did the work.
    typeSource(kPicture, false);
    const gfx::Bitmap typed = b.i_dst.picture();
    EXPECT_TRUE(peer().keyPress(U'\r'));
    EXPECT_EQ(b.e_icon.text(), kPicture);
    EXPECT_FALSE(b.i_dst.picture().samePixels(typed));
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(16, 16), gfx::rgb(0, 0, 255)));
    EXPECT_TRUE(dlg().visible());  // the Enter reached no default button
}

// Leaving the field resets the index even when its text has not changed: the index goes from 2
// back to 0 and the picture becomes the first icon's again.
TEST_F(ButtonsPageUserTest, LeavingThePictureFieldResetsTheIconIndex) {
    dialog::ButtonsPage& b = page();
    typeSource(kTool);
    ASSERT_EQ(b.u_index.max(), 2);
    const gfx::Bitmap first = b.i_dst.picture();
    b.u_index.setPosition(2);
    ASSERT_EQ(b.e_index.text(), "2");
    ASSERT_FALSE(b.i_dst.picture().samePixels(first));
    click(b.e_icon);
    click(b.e_hint);
    EXPECT_EQ(b.u_index.position(), 0);
    EXPECT_EQ(b.e_index.text(), "0");
    EXPECT_TRUE(b.i_dst.picture().samePixels(first));
}

// With the theme's button behind the picture, each corner box puts the key colour at its own
// corner of both results, the top-left box too.
TEST_F(ButtonsPageUserTest, EachCornerBoxMarksItsOwnCorner) {
    // A flat colour far from both key colours, so a pixel that is not a marked corner can be
    // recognised by it.
    panel.idleButton = gfx::Bitmap(24, 20, gfx::rgb(90, 80, 70));
    dialog::ButtonsPage& b = page();
    click(b.o_skn);
    const gfx::Pixel theme = gfx::rgb(90, 80, 70);
    const auto at = [&](int x, int y) { return gfx::opaque(b.i_dst.picture().pixel(x, y)); };
    const auto small = [&](int x, int y) { return gfx::opaque(b.i_dzt.picture().pixel(x, y)); };
    ASSERT_EQ(at(0, 0), theme);
    // Has to come first, since the other boxes are disabled until it is checked. The mark covers
    // at least a 2 x 2 block: pixels 0 and 1 of the large picture fall on pixel 0 of the half-size
    // one, as 30 and 31 fall on 15.
    click(b.o_oa);
    EXPECT_EQ(at(0, 0), dialog::kKeyLime);
    EXPECT_EQ(at(1, 1), dialog::kKeyLime);
    EXPECT_EQ(small(0, 0), dialog::kKeyLime);
    // The corners not chosen still show the theme's button, so a box that marked more than its own
    // corner would fail here.
    EXPECT_EQ(at(30, 0), theme);
    EXPECT_EQ(at(0, 30), theme);
    click(b.o_ob);  // top right
    EXPECT_EQ(at(30, 0), dialog::kKeyLime);
    EXPECT_EQ(at(31, 1), dialog::kKeyLime);
    EXPECT_EQ(small(15, 0), dialog::kKeyLime);
    EXPECT_EQ(at(0, 30), theme);
    EXPECT_EQ(at(30, 30), theme);
    click(b.o_oc);  // bottom left
    EXPECT_EQ(at(0, 30), dialog::kKeyLime);
    EXPECT_EQ(at(1, 31), dialog::kKeyLime);
    EXPECT_EQ(small(0, 15), dialog::kKeyLime);
    EXPECT_EQ(at(30, 30), theme);
    click(b.o_oa);  // unchecking the master clears the others and rebuilds
    EXPECT_EQ(at(0, 0), theme);
    EXPECT_EQ(at(30, 0), theme);
    EXPECT_EQ(at(0, 30), theme);
}

// The key colours as the page gives them: red 0 green 255 blue 0, and red 255 green 0 blue 255.
TEST_F(ButtonsPageUserTest, TheKeyColoursAreExactlyLimeAndFuchsia) {
    dialog::ButtonsPage& b = page();
    // Written out as numbers and not as the dialog's constants: a comparison with the constant
    // would still pass if the constant itself were changed.
    EXPECT_EQ(gfx::opaque(b.i_dst.picture().pixel(0, 0)), gfx::rgb(0, 255, 0));
    EXPECT_EQ(gfx::opaque(b.i_dzt.picture().pixel(15, 15)), gfx::rgb(0, 255, 0));
    click(b.o_z);
    EXPECT_EQ(gfx::opaque(b.i_dst.picture().pixel(0, 0)), gfx::rgb(255, 0, 255));
    EXPECT_EQ(gfx::opaque(b.i_dzt.picture().pixel(15, 15)), gfx::rgb(255, 0, 255));
    click(b.o_a);
    EXPECT_EQ(gfx::opaque(b.i_dst.picture().pixel(0, 0)), gfx::rgb(0, 255, 0));
}

TEST_F(ButtonsPageUserTest, TheMacroChoiceDisablesTheCommandAndFolderControls) {
    dialog::ButtonsPage& b = page();
    // Held as pointers to the common control type so that edits, buttons and a label can be
    // checked in one loop, each with its name for the failure message.
    const std::vector<std::pair<const char*, ui::ChildControl*>> commandControls = {{"e_cmdline", &b.e_cmdline},
                                                                                    {"b_cmdline", &b.b_cmdline},
                                                                                    {"e_workdir", &b.e_workdir},
                                                                                    {"s_workdir", &b.s_workdir},
                                                                                    {"b_workdir", &b.b_workdir}};
    // These do not depend on the action kind: a macro button still has a hint, a picture and a
    // test run.
    const std::vector<std::pair<const char*, ui::ChildControl*>> alwaysOn = {
        {"e_hint", &b.e_hint}, {"e_icon", &b.e_icon}, {"b_icon", &b.b_icon}, {"b_test", &b.b_test}};
    // The macro option comes up twice, so both the command and the program option are reached from
    // the disabled state and each has to enable the controls again.
    for (ui::RadioButton* kind : {&b.o_mcr, &b.o_cmd, &b.o_mcr, &b.o_exe}) {
        click(*kind);
        const bool macro = kind == &b.o_mcr;
        SCOPED_TRACE(macro ? "macro" : "program or command");
        EXPECT_EQ(b.o_macros.visible(), macro);
        for (const auto& [name, control] : commandControls) EXPECT_EQ(control->enabled(), !macro) << name;
        for (const auto& [name, control] : alwaysOn) EXPECT_TRUE(control->enabled()) << name;
    }
}

TEST_F(ButtonsPageUserTest, TheConvertArrowPressesWithTheLeftButtonAndConvertsOnItsClick) {
    dialog::ButtonsPage& b = page();
    const gfx::Bitmap released = dialog::dialogPicture(p.platform, "cvt_of");
    const gfx::Bitmap pressed = dialog::dialogPicture(p.platform, "cvt_on");
    // Goes through the form, so the press has to find the image at that point. With the right
    // button the look stays released; the left button shows the pressed one until it is let go.
    peer().mouseDown(ui::MouseButton::Right, centre(b.i_cvt));
    EXPECT_TRUE(b.i_cvt.picture().samePixels(released));
    peer().mouseUp(ui::MouseButton::Right, centre(b.i_cvt));
    peer().mouseDown(ui::MouseButton::Left, centre(b.i_cvt));
    EXPECT_TRUE(b.i_cvt.picture().samePixels(pressed));
    peer().mouseUp(ui::MouseButton::Left, centre(b.i_cvt));
    EXPECT_TRUE(b.i_cvt.picture().samePixels(released));
    // The picture field changed without leaving it: the arrow converts what it names.
    b.e_icon.setText(kPicture);
    // The new text was set without leaving the field, so nothing has converted it yet. The click
    // must add exactly one conversion, counted as two passes, and the blue middle shows that it
    // read the new path.
    const int before = b.conversions();
    peer().click(centre(b.i_cvt));
    EXPECT_EQ(b.conversions(), before + 2);
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(16, 16), gfx::rgb(0, 0, 255)));
}

// Every caption the page shows, as the program's texts give them.
TEST_F(ButtonsPageUserTest, EveryCaptionOfThePage) {
    dialog::ButtonsPage& b = page();
    // The captions are compared as stored, not as drawn: "drag && drop" keeps its doubled
    // ampersand, which Windows captions show as a single one. The list items are read with at(),
    // which throws on a list that is too short.
    const struct {
        const char* control;
        std::string caption;
        const char* text;
    } rows[] = {
        {"z_button", b.z_button.caption(), " и н д и в и д у а л ь н ы е    н а с т р о й к и    к н о п к и "},
        {"b_subsave", b.b_subsave.caption(), "СОХРАНИТЬ"},
        {"z_hk", b.z_hk.caption(), " « г о р я ч а я    к л а в и ш а » "},
        {"b_hk", b.b_hk.caption(), "НАЗНАЧИТЬ"},
        {"z_icon", b.z_icon.caption(), " и з о б р а ж е н и е    д л я    к н о п к и "},
        {"o_vga", b.o_vga.caption(), "VGA  COLOR  ico"},
        {"o_tru", b.o_tru.caption(), "HIGH  COLOR  ico"},
        {"o_skn", b.o_skn.caption(), "SKIN¤  COLOR  ico"},
        {"o_a", b.o_a.caption(), ""},
        {"o_z", b.o_z.caption(), ""},
        {"z_dnd", b.z_dnd.caption(), "drag && drop"},
        {"o_exe", b.o_exe.caption(), "ЗАПУСК  ПРОГРАММЬI  или  ФАЙЛА     (без возможности использования аргументов)"},
        {"o_cmd", b.o_cmd.caption(), "ЗАПУСК  КОМАНДНОЙ  СТРОКОЙ       (с возможностью использования аргументов)"},
        {"o_mcr", b.o_mcr.caption(), "ЗАПУСК  ВСТРОЕННОГО  ПРОГРАММНОГО  МАКРОСА"},
        {"s_cmdline", b.s_cmdline.caption(), "ЗАПУСК:"},
        {"b_test", b.b_test.caption(), "ТЕСТ"},
        {"b_cmdline", b.b_cmdline.caption(), "..."},
        {"s_workdir", b.s_workdir.caption(), "КАТАЛОГ:"},
        {"b_workdir", b.b_workdir.caption(), "..."},
        {"s_hint", b.s_hint.caption(), "ПОДСКАЗКА:"},
        {"s_icon", b.s_icon.caption(), "ИЗОБРАЖЕНИЕ:"},
        {"b_icon", b.b_icon.caption(), "..."},
        {"o_macros 0", b.o_macros.items().at(0), "ОТКРЬIТЬ  НАСТРОЙКИ  ПРОГРАММЬI"},
        {"o_macros 1", b.o_macros.items().at(1), "СКРЬIТЬ  ПАНЕЛЬ  НА  10  СЕКУНД"},
        {"o_macros 2", b.o_macros.items().at(2), "СКРЬIТЬ  ПАНЕЛЬ"},
        {"o_macros 3", b.o_macros.items().at(3), "ЗАКРЬIТЬ  ПРОГРАММУ"},
        {"o_macros 4", b.o_macros.items().at(4), "ПЕРЕЗАПУСТИТЬ  ПРОГРАММУ"},
        {"o_macros 5", b.o_macros.items().at(5), "КОПИРОВАТЬ  ПОДСКАЗКУ  В  БУФФЕР  ОБМЕНА"},
        {"o_button 1", b.o_button.items().at(0), "КНОПКА  #  1"},
        {"o_button 15", b.o_button.items().at(14), "КНОПКА  #  15"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.caption, row.text) << row.control;
    // The rows above check six macros by position; the count makes sure there is no further one.
    EXPECT_EQ(b.o_macros.itemCount(), 6);
    EXPECT_EQ(b.e_index.text(), "0");
}

}  // namespace
