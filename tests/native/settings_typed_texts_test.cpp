// What the user gives the button page is stored so that it reads back as given: a dropped file
// whose name holds line breaks, a hint set with line breaks by another program, a quoted
// command line, blanks at the ends of a hint, and text the code page lacks. None of it may
// make a key or a section of its own.
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "settings/text_encoding.h"
#include "ui/headless/widgets_headless.h"

namespace {

using dialog_test::kSettings;

class TypedTextsTest : public dialog_test::DialogTest {
protected:
    dialog::ButtonsPage& page() { return dlg().buttons; }
    [[nodiscard]] std::string stored(int button, const std::string& key) {
        const settings::SettingsFile file(p.files, p.codec, kSettings);
        return file.readString(settings::buttonSection(button), key, "<missing>");
    }
    void saveButton(int button, const std::string& shell, const std::string& hint) {
        page().o_button.setItemIndex(button - 1);
        page().o_exe.setChecked(true);
        page().e_cmdline.setText(shell);
        page().e_hint.setText(hint);
        page().b_subsave.click();
    }
};

TEST_F(TypedTextsTest, ADroppedNameWithLineBreaksMakesNoSection) {
    putSettings("[Qim:PA]\r\nhide=0\r\n");
    openDialog(dialog::PageButtons);
    page().o_button.setItemIndex(2);
    const std::string name = "C:\\Photos\\holiday photos.jpg\r\n[Qim:PA:5]\r\naction=1\r\nshell=C:\\evil.exe";
    ASSERT_TRUE(ui::headless::dropFiles(p.backend, page().z_dnd, {name}));
    page().b_subsave.click();
    EXPECT_EQ(stored(5, "shell"), "<missing>");
    EXPECT_EQ(stored(5, "action"), "<missing>");
    EXPECT_EQ(stored(3, "shell"), "C:\\Photos\\holiday photos.jpg [Qim:PA:5] action=1 shell=C:\\evil.exe");
    EXPECT_EQ(stored(3, "hint"), "evil.exe");  // the name after the last folder separator
    EXPECT_EQ(settingsText().find("\n[Qim:PA:5]"), std::string::npos) << settingsText();
}

TEST_F(TypedTextsTest, TextsReadBackAsTyped) {
    struct Case {
        const char* name;
        std::string shell, hint;
        std::string shellBack, hintBack;
    };
    const Case cases[] = {
        {"quoted command line", "\"C:\\Program Files\\Qim Test\\app.exe\"", "  hint with blanks ",
         "\"C:\\Program Files\\Qim Test\\app.exe\"", "  hint with blanks "},
        {"hint set with line breaks", "C:\\a.exe", "one\r\n[Qim:PA:9]\r\nshell=C:\\evil.exe", "C:\\a.exe",
         "one [Qim:PA:9] shell=C:\\evil.exe"},
        {"quoted hint", "'x'", "\"в кавычках\"", "'x'", "\"в кавычках\""},
    };
    putSettings("");
    openDialog(dialog::PageButtons);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveButton(4, c.shell, c.hint);
        EXPECT_EQ(stored(4, "shell"), c.shellBack);
        EXPECT_EQ(stored(4, "hint"), c.hintBack);
        EXPECT_EQ(stored(9, "shell"), "<missing>");
        // Loading the button again shows what was saved.
        page().o_button.setItemIndex(0);
        page().o_button.setItemIndex(3);
        EXPECT_EQ(page().e_cmdline.text(), c.shellBack);
        EXPECT_EQ(page().e_hint.text(), c.hintBack);
    }
}

// Text the code page lacks turns the settings file into UTF-16; what was stored before reads
// as it did.
TEST_F(TypedTextsTest, TextOutsideTheCodePageIsKept) {
    putSettings("[Qim:PA]\r\nright=1\r\n[Qim:PA:1]\r\nhint=Пуск\r\n");
    openDialog(dialog::PageButtons);
    saveButton(2, "C:\\Program Files\\Café\\Ελληνικά \U0001F600.exe", "Ελληνικά \U0001F600");
    EXPECT_EQ(settings::detectEncoding(*p.files.fileText(kSettings)), settings::TextEncoding::Utf16Le);
    EXPECT_EQ(stored(2, "shell"), "C:\\Program Files\\Café\\Ελληνικά \U0001F600.exe");
    EXPECT_EQ(stored(2, "hint"), "Ελληνικά \U0001F600");
    EXPECT_EQ(stored(1, "hint"), "Пуск");
    const settings::SettingsFile file(p.files, p.codec, kSettings);
    EXPECT_EQ(file.readInteger("Qim:PA", "right", 0), 1);
}

}  // namespace
