// Files dropped on the panel, through the real panel and dialog on the headless system: a
// program button starts its program with the files as quoted arguments in its folder; any
// other button opens the dialog's button page with the files filled in and nothing stored;
// the hide button, the face and a parked panel's sensor take nothing. And the quoting itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/drop_arguments.h"
#include "panel_running_support.h"
#include "ui/headless/widgets_headless.h"

namespace {

using qim_test::PanelEnv;
using Paths = std::vector<std::string>;

// Three paths that each test something else: blanks, letters outside ASCII with an emoji, and a
// drive root whose final backslash stands right before the closing quote.
const Paths kThree = {"C:\\My Files\\a b.txt", "C:\\Данные\\отчёт 😀.txt", "D:\\"};
const char* const kThreeQuoted = "\"C:\\My Files\\a b.txt\" \"C:\\Данные\\отчёт 😀.txt\" \"D:\\\\\"";

// The point is in the panel's client coordinates. The result tells only that the window took the
// drop, not that a button acted on it, so callers check the shell and the dialog separately.
bool dropOn(PanelEnv& env, ui::Point client, const Paths& paths) {
    return ui::headless::dropFiles(env.p.backend, *env.qimpa, client, paths);
}

TEST(PanelDropArguments, EachPathIsOneQuotedArgumentThatReadsBackAsItWas) {
    // Backslashes count only before a quote. In the share row the two leading ones stay two, while
    // the last is doubled because the closing quote follows. In a\"b the one backslash becomes two
    // and the quote gets its own, which makes three before the quote.
    const struct {
        const char* path;
        const char* quoted;
    } rows[] = {
        {"C:\\plain.txt", "\"C:\\plain.txt\""},
        {"C:\\with blanks\\a  b.txt", "\"C:\\with blanks\\a  b.txt\""},
        {"C:\\", "\"C:\\\\\""},  // a closing quote is never escaped
        {"\\\\server\\share\\", "\"\\\\server\\share\\\\\""},
        {"a\"b", "\"a\\\"b\""},                      // a quote of the text is escaped
        {"a\\\"b", "\"a\\\\\\\"b\""},                // and the backslashes before it doubled
        {"x\" /evil \"y", "\"x\\\" /evil \\\"y\""},  // no name adds an argument
        {"", "\"\""},
        {"C:\\Café\\Ελλάδα.txt", "\"C:\\Café\\Ελλάδα.txt\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(panel::quoteArgument(row.path), row.quoted);
    }
    // The list form must agree with the single one: the same quoting per path, joined in the order
    // of the drop.
    EXPECT_EQ(panel::droppedArguments(kThree), kThreeQuoted);
}

TEST(PanelDropArguments, ProgramFilesAreKnownByTheirExtensionInAnyCase) {
    // The false rows fix where the extension is looked for: a dot in a folder name does not count,
    // a bare "exe" without a dot is no extension, only the last of two extensions matters, and a
    // trailing blank makes it a different one.
    const struct {
        const char* path;
        bool program;
    } rows[] = {
        {"C:\\t\\a.exe", true},  {"C:\\t\\a.COM", true},   {"C:\\t\\a.Bat", true},      {"C:\\t\\a.cmd", true},
        {"C:\\t\\a.txt", false}, {"C:\\t\\a.lnk", false},  {"C:\\t.exe\\a", false},     {"C:\\t\\exe", false},
        {"a.exe", true},         {"C:\\t\\a.exe ", false}, {"C:\\t\\a.exe.txt", false}, {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(panel::isProgramFile(row.path), row.program);
    }
}

class PanelDropTest : public ::testing::Test {
protected:
    // The settings must be written before the start, which reads them. The argument true asks for
    // the dialog too, which the tests then reach through env.dialog.
    void start(const std::string& settings) {
        env.settings(settings);
        env.start(true);
    }
    PanelEnv env;
};

TEST_F(PanelDropTest, AProgramButtonStartsItsProgramWithTheDroppedFilesInItsFolder) {
    // Both buttons have action=0 and a program file, the pair that makes a drop start something.
    // The extension in capitals shows that its case does not matter here either.
    start(
        "[Qim:PA]\r\nhide=0\r\n"
        "[Qim:PA:3]\r\naction=0\r\nshell=C:\\Tools\\Viewer.EXE\r\nworkdir=C:\\Work\\\r\n"
        "[Qim:PA:4]\r\naction=0\r\nshell=C:\\Tools\\run.bat\r\nworkdir=C:\\Batch\\\r\n");
    const std::string before = env.settingsText();
    // The icon and the rim are both tried because the whole button takes the drop, not just its
    // picture.
    for (const ui::Point at : {PanelEnv::iconCentre(3), PanelEnv::buttonRim(3)}) {
        ASSERT_TRUE(dropOn(env, at, kThree));
    }
    ASSERT_TRUE(dropOn(env, PanelEnv::iconCentre(4), {"C:\\one.txt"}));
    using ui::headless::ShellOpen;
    // The recorder keeps every start in order, so button 3 appears twice, once for each point,
    // before button 4.
    EXPECT_EQ(env.p.shell.opened(),
              (std::vector<ShellOpen>{{"C:\\Tools\\Viewer.EXE", kThreeQuoted, "C:\\Work\\", ""},
                                      {"C:\\Tools\\Viewer.EXE", kThreeQuoted, "C:\\Work\\", ""},
                                      {"C:\\Tools\\run.bat", "\"C:\\one.txt\"", "C:\\Batch\\", ""}}));
    EXPECT_FALSE(env.dialog->visible());
    EXPECT_EQ(env.settingsText(), before);
}

TEST_F(PanelDropTest, AnyOtherButtonOpensTheButtonPageWithTheFilesFilledInAndNothingStored) {
    // Each row lacks one half of what starts a program: the stored action=0 or a file with a
    // program's extension. The first and third have no action at all, and the last has no section
    // to read.
    const struct {
        const char* name;
        const char* section;  // button 5's
    } rows[] = {
        {"a document", "[Qim:PA:5]\r\nshell=C:\\Docs\\readme.txt\r\n"},
        {"a command line of a program", "[Qim:PA:5]\r\naction=1\r\nshell=C:\\Tools\\Viewer.exe /x\r\n"},
        // Without "action" the panel runs the text as a command line.
        {"a program without an action", "[Qim:PA:5]\r\nshell=C:\\Tools\\Viewer.exe\r\n"},
        {"a macro", "[Qim:PA:5]\r\naction=2\r\nmacros=3\r\n"},
        {"no section", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh panel and dialog for each row, so that neither an open page nor a recorded start
        // is carried over from the row before.
        PanelEnv local;
        local.settings(std::string("[Qim:PA]\r\nhide=0\r\n") + row.section);
        local.start(true);
        const std::string before = local.settingsText();
        // The two files differ in folder, name and kind, so a field filled from the first would
        // show. The first being a program changes nothing: the button decides, not the file.
        ASSERT_TRUE(dropOn(local, PanelEnv::iconCentre(5), {"C:\\First\\one.exe", "C:\\Мои файлы\\два файла.txt"}));
        EXPECT_TRUE(local.p.shell.opened().empty());
        dialog::Tsettings& dlg = *local.dialog;
        ASSERT_TRUE(dlg.visible());
        EXPECT_EQ(dlg.tabber.pageIndex(), dialog::PageButtons);
        dialog::ButtonsPage& page = dlg.buttons;
        EXPECT_EQ(page.shownButton(), 5);
        // The last file wins, as on the drop box.
        EXPECT_EQ(page.e_cmdline.text(), "C:\\Мои файлы\\два файла.txt");
        // The folder keeps its closing backslash, and the hint below is the file name with its
        // extension.
        EXPECT_EQ(page.e_workdir.text(), "C:\\Мои файлы\\");
        EXPECT_EQ(page.e_hint.text(), "два файла.txt");
        EXPECT_EQ(page.e_icon.text(), "C:\\Мои файлы\\два файла.txt");
        EXPECT_TRUE(page.b_subsave.enabled()) << "offered for saving";
        EXPECT_EQ(local.settingsText(), before) << "nothing stored before the user saves";
    }
}

TEST_F(PanelDropTest, ADropOnAnotherButtonOffersThePendingEditsFirst) {
    start("[Qim:PA]\r\nhide=0\r\n");
    env.qimpa->m_settingsClick();
    dialog::ButtonsPage& page = env.dialog->buttons;
    env.dialog->tabber.setPageIndex(dialog::PageButtons);
    // The list counts from 0 and the buttons from 1, so index 1 is button 2, the number the
    // question names further down.
    page.o_button.setItemIndex(1);
    page.e_hint.setText("edited");
    // Without a pending edit there would be no question, and the test would prove nothing.
    ASSERT_TRUE(page.b_subsave.enabled());
    // The answer has to be scripted before the drop, because the question comes up while the drop
    // is handled. No gives up the edit and lets the page move on to button 9.
    env.p.messages.script(ui::MessageResult::No);
    ASSERT_TRUE(dropOn(env, PanelEnv::iconCentre(9), {"C:\\x.txt"}));
    ASSERT_EQ(env.p.messages.shown().size(), 1u);
    EXPECT_EQ(env.p.messages.shown()[0].text, "Настройки для кнопки # 2 не были сохранены.\nСохранить их сейчас?");
    EXPECT_EQ(page.shownButton(), 9);
    EXPECT_EQ(page.e_cmdline.text(), "C:\\x.txt");
}

TEST_F(PanelDropTest, TheHideButtonTheFaceAndAParkedPanelTakeNothing) {
    start("[Qim:PA]\r\nhide=0\r\n[Qim:PA:1]\r\nshell=C:\\a.exe\r\n");
    const ui::Point places[] = {{12, 333}, {12, 5}, {12, 350}};
    for (const ui::Point at : places) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
        // Taking the drop and acting on it are separate: the window accepts the files at these
        // points, and the checks after the loop show that nothing came of it.
        EXPECT_TRUE(dropOn(env, at, {"C:\\x.txt"})) << "the window takes the drop";
    }
    EXPECT_TRUE(env.p.shell.opened().empty());
    EXPECT_FALSE(env.dialog->visible());

    qim_test::RunningPanelEnv parked("hide=1\n", "[Qim:PA:1]\nshell=C:\\a.exe\n");
    parked.begin();
    parked.goTo(qim_test::Vis::Parked);
    // The sensor must be up, or the drop would reach an ordinary shown panel. The point used next
    // is where button 1's icon lies when the panel is out.
    ASSERT_TRUE(parked.q().s_feel.visible());
    EXPECT_TRUE(dropOn(parked, PanelEnv::iconCentre(1), {"C:\\x.txt"}));
    EXPECT_TRUE(parked.p.shell.opened().empty());
}

}  // namespace

namespace {

using qim_test::RunningPanelEnv;
using qim_test::Vis;

TEST(PanelDragOverSensorTest, FilesDraggedOverTheSensorShowTheHiddenPanelAsThePointerDoes) {
    for (const bool right : {false, true}) {
        for (const Vis state : {Vis::Hidden, Vis::Parked}) {
            SCOPED_TRACE(::testing::Message() << qim_test::visName(state) << (right ? " right" : " left"));
            RunningPanelEnv env(right ? "right=1\nhide=1\n" : "hide=1\n");
            env.begin();
            // Drags are watched only while the panel is away; the same query turns true once it is
            // hidden or parked.
            EXPECT_FALSE(env.q().watchesFileDrags()) << "a shown start watches no drags";
            env.goTo(state);
            ASSERT_TRUE(env.q().s_feel.visible());
            EXPECT_TRUE(env.q().watchesFileDrags());
            // The drag is at the edge; the pointer's own moves do not come meanwhile.
            env.p.screen.setCursor(env.overPanel());
            // The drag only arms the delay. The cursor was put over the panel first because its
            // place counts when the delay ends, as the test with the drag gone elsewhere shows.
            ASSERT_TRUE(ui::headless::dragFilesOver(env.p.backend, env.q(), {0, 100}));
            EXPECT_TRUE(env.running(env.q().t_reactor)) << "the show delay armed";
            // This covers the show delay, after which the panel no longer counts as hidden but is
            // still sliding; the 400 that follow let the slide finish.
            env.advance(500);
            EXPECT_FALSE(env.q().panelHidden);
            EXPECT_TRUE(env.running(env.q().t_slide_in));
            env.advance(400);
            env.expectState(Vis::Shown, right, false);
        }
    }
}

TEST(PanelDragOverSensorTest, APanelThatStartsHiddenWatchesDragsFromItsSecondPlacementOn) {
    RunningPanelEnv env("show=0\nhide=1\n");
    env.start();
    EXPECT_FALSE(env.q().watchesFileDrags()) << "nothing for it at the start itself";
    env.p.screen.setCursor(env.overPanel());
    // The sensor is not there right after a hidden start; it appears within this time, and the
    // watching of drags comes with it.
    env.advance(100);
    ASSERT_TRUE(env.q().s_feel.visible());
    EXPECT_TRUE(env.q().watchesFileDrags());
    ASSERT_TRUE(ui::headless::dragFilesOver(env.p.backend, env.q(), {0, 100}));
    env.advance(500);
    EXPECT_FALSE(env.q().panelHidden);
}

TEST(PanelDragOverSensorTest, ADragGoneFromTheEdgeOrOverAShownPanelShowsNothing) {
    RunningPanelEnv env("hide=1\n");
    env.begin();
    env.goTo(Vis::Hidden);
    env.p.screen.setCursor(env.overPanel());
    ASSERT_TRUE(ui::headless::dragFilesOver(env.p.backend, env.q(), {0, 100}));
    // The cursor leaves after the delay is armed and before it ends, so the pending show has to be
    // dropped at its end.
    env.p.screen.setCursor(qim_test::kAway);  // the drag went on elsewhere
    // Longer than the 500 that is enough to start the slide in the tests above, so a show still
    // pending would have happened by now.
    env.advance(600);
    EXPECT_TRUE(env.q().panelHidden);
    EXPECT_FALSE(env.running(env.q().t_slide_in));

    env.p.screen.setCursor(env.overPanel());
    // Brings the panel out by command. Once the slide is over the sensor is gone, and a drag over
    // the shown panel must not arm the show delay again.
    env.q().m_show.click();
    env.advance(400);
    ASSERT_FALSE(env.q().s_feel.visible());
    ASSERT_TRUE(ui::headless::dragFilesOver(env.p.backend, env.q(), {12, 100}));
    EXPECT_FALSE(env.running(env.q().t_reactor));
}

}  // namespace
