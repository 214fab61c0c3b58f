// The information page: its texts and fonts, the links with what each opens and its colours
// under the mouse, the help links, and the title's Ctrl-click animation tick by tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"

namespace {

using dialog_test::DialogTest;

// The link colours by their names: blue (0, 0, 255) at rest, navy (0, 0, 128) while pressed.
constexpr ui::Color kBlue = ui::rgbColor(0, 0, 255);
constexpr ui::Color kNavy = ui::rgbColor(0, 0, 128);

// The tests drive the dialog through its headless form peer and read the result from the recording
// shell, help, message and file fakes in p. No real browser or mail program is started, and time
// moves only when a test advances the backend.
class InformationPageTest : public DialogTest {
protected:
    // Returns the dialog's own page by reference, so what a test sets here, such as visibility or
    // a click handler, changes the dialog under test.
    dialog::InformationPage& page() { return dlg().information; }
    ui::headless::HeadlessFormPeer& peer() { return p.peerOf(dlg()); }
    // The centre of a control, in the dialog's client coordinates.
    static ui::Point centre(const ui::Control& c) { return {c.left() + c.width() / 2, c.top() + c.height() / 2}; }
    // A press and release on a control with a given button and Ctrl state.
    void press(const ui::Control& c, ui::MouseButton button = ui::MouseButton::Left, bool ctrl = false) {
        ui::ShiftState shift;
        shift.ctrl = ctrl;
        // Both halves go to the same point with the same Ctrl state, so the release lands on the
        // control that took the press and counts as a click on it.
        peer().mouseDown(button, centre(c), shift);
        peer().mouseUp(button, centre(c), shift);
    }
    std::vector<std::string> openedFiles() const {
        std::vector<std::string> files;
        for (const auto& o : p.shell.opened()) files.push_back(o.file);
        return files;
    }
};

// The texts as the dialog's creation leaves them, each in its font.
TEST_F(InformationPageTest, LabelsShowTheirTextsInTheirFonts) {
    openDialog(dialog::PageInformation);
    struct Row {
        ui::TextLabel& label;
        std::string caption;
        const char* face;
        int height;
        bool bold;
        bool underline;
    };
    auto& i = page();
    const Row rows[] = {
        {i.t_title, "Qim Panel", "Arial Black", -32, true, false},
        {i.t_version, "ВЕРСИЯ 3.1.1", "Small Fonts", -9, true, false},
        {i.t_autor, "ABTOP", "Small Fonts", -9, false, false},
        {i.t_qim, settings::kAuthorName, "Arial", -11, true, false},
        {i.t_mirok, "( Mirok )", "Arial", -11, true, false},
        {i.w_mail, settings::kMakerMail, "MS Sans Serif", -11, true, true},
        {i.w_web_a, settings::kHomePage, "MS Sans Serif", -11, true, true},
        {i.w_web_z, settings::kMirrorSite, "MS Sans Serif", -11, true, true},
        {i.w_skn, "[ темы интерфейса ]", "MS Sans Serif", -11, true, false},
        {i.w_upd, "[новости об обновлениях]", "MS Sans Serif", -11, true, false},
        {i.w_hlp_get, "[справка -> скачать]", "MS Sans Serif", -11, true, false},
        {i.w_hlp, "[ справка ]", "MS Sans Serif", -11, true, false},
    };
    for (const Row& row : rows) {
        // The checks below do not stop the test, so the label's name is needed to tell which row a
        // failure belongs to.
        SCOPED_TRACE(row.label.name());
        EXPECT_EQ(row.label.caption(), row.caption);
        EXPECT_EQ(row.label.font().face, row.face);
        EXPECT_EQ(row.label.font().height, row.height);
        EXPECT_EQ(row.label.font().bold, row.bold);
        EXPECT_EQ(row.label.font().underline, row.underline);
    }
    // "ABTOP" is written in Latin letters.
    EXPECT_EQ(i.t_autor.caption(), std::string("\x41\x42\x54\x4F\x50"));
    // The colour is checked on hidden links too. The cursor is asked for only where a link shows,
    // because the centre of a hidden one belongs to whatever else lies there.
    for (ui::TextLabel* link : i.links()) {
        EXPECT_EQ(link->font().color, kBlue) << link->name();
        if (link->showing()) {
            EXPECT_EQ(dlg().cursorAt(centre(*link)), ui::Cursor::Hand) << link->name();
        }
    }
    // The title reacts to Ctrl-clicks, yet the pointer over it gives no sign of that.
    EXPECT_EQ(dlg().cursorAt(centre(i.t_title)), ui::Cursor::Default);
    // The animation's timer is made with its interval already set but idle; Ctrl-clicks on the
    // title start it.
    EXPECT_FALSE(i.t_egg.enabled());
    EXPECT_EQ(i.t_egg.interval(), 50u);
}

TEST_F(InformationPageTest, EachLinkOpensItsAddressThroughTheShellWithTheVerbOpen) {
    openDialog(dialog::PageInformation);
    auto& i = page();
    i.w_hlp_get.setVisible(true);  // what the assembly shows without a help file
    i.w_hlp.setVisible(false);
    const std::string home = settings::kHomePage;
    struct Row {
        ui::TextLabel& link;
        std::string address;
    };
    const Row rows[] = {
        {i.w_mail, std::string("mailto:") + settings::kMakerMail + "?subject=\"" + settings::kMailSubject + "\""},
        {i.w_web_a, home},
        {i.w_web_z, settings::kMirrorSite},
        {i.w_skn, home + "/skins"},
        {i.w_upd, home + "/update"},
        {i.w_hlp_get, home + "/appz/qimphelp.hlp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link.name());
        // The shell's record grows from row to row, so each click is judged by the growth: the
        // first row takes it from 0 to 1, the sixth from 5 to 6.
        const std::size_t before = p.shell.opened().size();
        press(row.link);
        // This has to stop the test on failure, since back() on an empty record is undefined.
        ASSERT_EQ(p.shell.opened().size(), before + 1);
        const auto& opened = p.shell.opened().back();
        // The whole address travels as the file, including the mail link's quoted subject; nothing
        // is split off into the parameters.
        EXPECT_EQ(opened.file, row.address);
        EXPECT_EQ(opened.verb, "open");
        EXPECT_EQ(opened.parameters, "");
        EXPECT_EQ(opened.directory, "");
    }
}

TEST_F(InformationPageTest, ALinkIsNavyWhileHeldAndBlueAfterAndOpensOnlyOnALeftClickOnIt) {
    openDialog(dialog::PageInformation);
    auto& link = page().w_web_a;
    // Pressed: navy, also while the shell is being started by the click.
    std::vector<ui::Color> seenWhileOpening;
    // This replaces the link's own handler, so the click records the colour at that moment and
    // nothing reaches the shell. The captured locals live until the end of the test, which covers
    // the mouse events below.
    link.onClick = [&](ui::Control&) { seenWhileOpening.push_back(link.font().color); };
    peer().mouseDown(ui::MouseButton::Left, centre(link));
    EXPECT_EQ(link.font().color, kNavy);
    peer().mouseUp(ui::MouseButton::Left, centre(link));
    // A single navy entry shows two things: the click ran once, and it ran before the release
    // turned the link blue again.
    EXPECT_EQ(seenWhileOpening, (std::vector<ui::Color>{kNavy}));
    EXPECT_EQ(link.font().color, kBlue);

    auto& mail = page().w_mail;
    // A right click turns it navy and blue again and opens nothing.
    peer().mouseDown(ui::MouseButton::Right, centre(mail));
    EXPECT_EQ(mail.font().color, kNavy);
    peer().mouseUp(ui::MouseButton::Right, centre(mail));
    EXPECT_EQ(mail.font().color, kBlue);
    // Pressed, moved off and released elsewhere: blue again, nothing opened.
    peer().mouseDown(ui::MouseButton::Left, centre(mail));
    // The point (2, 2) lies off the link, so the release is no click on it, but the link must
    // still get its resting colour back.
    peer().mouseMove({2, 2});
    peer().mouseUp(ui::MouseButton::Left, {2, 2});
    EXPECT_EQ(mail.font().color, kBlue);
    // The web link's click went to the replaced handler, so an entry here could only come from the
    // mail link.
    EXPECT_TRUE(p.shell.opened().empty());
}

TEST_F(InformationPageTest, LocalHelpOpensTopic9999AndAMissingFileIsReported) {
    openDialog(dialog::PageInformation);
    // The answer is scripted first because the message box is shown and answered inside the click.
    p.messages.script(ui::MessageResult::Ok);
    press(page().w_hlp);
    EXPECT_TRUE(p.help.calls().empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{dialog::kHelpMissingMessage}));

    // The file appears only after the dialog is open and one click has failed, so the second click
    // passes only if the file is looked for again at that time.
    p.files.setFile(std::string(dialog_test::kFolder) + "qimphelp.hlp", "help");
    press(page().w_hlp);
    ASSERT_EQ(p.help.calls().size(), 1u);
    EXPECT_EQ(p.help.calls()[0].context, 9999);
    EXPECT_TRUE(p.shell.opened().empty()) << "the local help does not go through the shell";
}

TEST_F(InformationPageTest, OnlyTheSecondCtrlClickOnTheTitleStartsTheAnimation) {
    openDialog(dialog::PageInformation);
    auto& i = page();
    // The plain click must not count: if it did, the next Ctrl-click would be the second and would
    // already start the timer.
    press(i.t_title);  // no Ctrl: nothing
    press(i.t_title, ui::MouseButton::Left, true);
    EXPECT_FALSE(i.t_egg.enabled()) << "the first Ctrl-click shows nothing";
    press(i.t_title, ui::MouseButton::Right, true);  // any button counts
    EXPECT_TRUE(i.t_egg.enabled());
    // At 50 ms a tick this is time for 40 ticks, twice the 20 the animation takes, so it has ended
    // by itself before the next clicks. A timer still running would spoil the last check.
    p.backend.advance(2000);
    EXPECT_EQ(i.t_title.caption(), dialog::kRussianTitle);
    // Two more Ctrl-clicks, as many as started it the first time, show that the count does not
    // begin again.
    press(i.t_title, ui::MouseButton::Left, true);
    press(i.t_title, ui::MouseButton::Left, true);
    EXPECT_FALSE(i.t_egg.enabled()) << "later Ctrl-clicks do nothing";
}

TEST_F(InformationPageTest, AnimationStepsTheTitleEvery50MsAndRenamesTheDialogAtTheTwentieth) {
    openDialog(dialog::PageInformation);
    auto& i = page();
    press(i.t_title, ui::MouseButton::Left, true);
    press(i.t_title, ui::MouseButton::Left, true);
    // One entry per tick: steps 1 to 5 take the letters of "Panel" off the end, 6 to 9 hold "Qim
    // ", 10 to 15 add the six letters of "Панель", and 16 to 20 hold the finished title.
    const std::vector<std::string> expected = {"Qim Pane",   "Qim Pan",    "Qim Pa",     "Qim P",      "Qim ",
                                               "Qim ",       "Qim ",       "Qim ",       "Qim ",       "Qim П",
                                               "Qim Па",     "Qim Пан",    "Qim Пане",   "Qim Панел",  "Qim Панель",
                                               "Qim Панель", "Qim Панель", "Qim Панель", "Qim Панель", "Qim Панель"};
    for (std::size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE("step " + std::to_string(step + 1));
        // Checked before the tick, so in the last round the old caption is still there after 19
        // ticks and the renaming must fall in the twentieth.
        EXPECT_EQ(dlg().caption(), "Qim Panel »»» Настройки…");
        // One timer interval, so each round of the loop is exactly one tick.
        p.backend.advance(50);
        EXPECT_EQ(i.t_title.caption(), expected[step]);
    }
    EXPECT_EQ(dlg().caption(), dialog::kRussianDialogCaption);
    EXPECT_FALSE(i.t_egg.enabled());
    // Time for ten more ticks: a timer that had not stopped itself could still change the title.
    p.backend.advance(500);
    EXPECT_EQ(i.t_title.caption(), "Qim Панель");
}

}  // namespace
