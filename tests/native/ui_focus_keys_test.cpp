// The focus and key route of a form on the headless backend: which control has the focus,
// OnEnter and OnExit as it moves, the focus given up by a control that is disabled or hidden,
// keys reaching the form's shortcuts first and then the focused control, which may swallow
// them, and what the controls themselves do with keys and typed characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui/headless/widgets_headless.h"
#include "ui/keys.h"
#include "ui/widgets.h"

namespace {

// Drives a shown form through its headless peer, which delivers key presses and typed characters
// as a window would, and reads the outcome from the focused control, the controls' texts and a
// shared log. The three fixture controls write their enter and exit events to that log, so one
// vector gives the order across all of them. Tests that add key or click handlers write to the
// same log, and clear it first where the setup itself moves the focus. The return value of a key
// call tells whether the key was taken.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() {
        // The casts give the braced list a single element type; pointers to Edit and Button side
        // by side would not deduce one.
        for (ui::WindowedControl* c :
             {static_cast<ui::WindowedControl*>(&first), static_cast<ui::WindowedControl*>(&second),
              static_cast<ui::WindowedControl*>(&button)}) {
            c->onEnter = [this](ui::Control& s) { log.push_back("enter " + s.name()); };
            c->onExit = [this](ui::Control& s) { log.push_back("exit " + s.name()); };
        }
        // Placing is part of the setup because a control that was never placed refuses the focus,
        // as the unplaced edit in a later test shows.
        first.place(nullptr, {0, 0, 50, 20});
        second.place(nullptr, {0, 30, 50, 20});
        button.place(nullptr, {0, 60, 50, 20});
        form.show();
    }
    // Declaration order matters here: app is built from the platform, form from app, and the three
    // references from form.
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    ui::Edit& first = form.create<ui::Edit>("first");
    ui::Edit& second = form.create<ui::Edit>("second");
    ui::Button& button = form.create<ui::Button>("button");
    std::vector<std::string> log;
    ui::headless::HeadlessFormPeer& peer() { return p.peerOf(form); }
};

TEST_F(FocusTest, SetFocusMovesItWithExitBeforeEnterAndOnlyOnAChange) {
    EXPECT_EQ(form.focused(), nullptr);
    EXPECT_TRUE(first.setFocus());
    EXPECT_TRUE(first.focused());
    // Focusing the control that already has the focus still returns true, but adds neither an exit
    // nor an enter to the log.
    EXPECT_TRUE(first.setFocus());
    EXPECT_TRUE(form.setFocus(&second));
    EXPECT_EQ(form.focused(), &second);
    // Null takes the focus away from every control: second logs its exit and no enter follows.
    EXPECT_TRUE(form.setFocus(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second", "exit second"}));
}

// Each refusal returns false and leaves first focused. The log ending at "enter first" shows that
// no exit is sent before a refused move.
TEST_F(FocusTest, AControlThatCannotTakeTheFocusDoesNotGetIt) {
    first.setFocus();
    second.setEnabled(false);
    EXPECT_FALSE(second.setFocus());
    button.setVisible(false);
    EXPECT_FALSE(button.setFocus());
    auto& unplaced = form.create<ui::Edit>("unplaced");
    EXPECT_FALSE(unplaced.setFocus());
    EXPECT_EQ(form.focused(), &first);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first"}));
}

TEST_F(FocusTest, DisablingOrHidingTheFocusedControlGivesTheFocusToTheForm) {
    struct Case {
        const char* what;
        std::function<void(ui::Edit&)> take;
    };
    const Case cases[] = {
        {"disabled", [](ui::Edit& e) { e.setEnabled(false); }},
        {"hidden", [](ui::Edit& e) { e.setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left first disabled or hidden, and in that state it could not take the
        // focus again.
        first.setEnabled(true);
        first.setVisible(true);
        first.setFocus();
        // Cleared after setFocus so that only the events caused by the change itself remain.
        log.clear();
        c.take(first);
        EXPECT_EQ(form.focused(), nullptr);
        // Only an exit is logged: the focus is not passed on to second or button, though both
        // could take it.
        EXPECT_EQ(log, (std::vector<std::string>{"exit first"}));
    }
}

TEST_F(FocusTest, AClickOnAControlFocusesItBeforeItsClick) {
    first.setFocus();
    // The handler reads the focused control while the click is running, so the logged name proves
    // that the focus had moved by then.
    button.onClick = [this](ui::Control&) { log.push_back(std::string("click, focus on ") + form.focused()->name()); };
    ui::headless::clickControl(p.backend, button);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter button", "click, focus on button"}));
}

// With nothing focused, Tab starts at first. Two more presses pass second and reach button, the
// next wraps round to first, and Shift+Tab from there wraps back to button.
TEST_F(FocusTest, TabWalksTheStopsFromTheFocusedControlAndShiftTabBack) {
    EXPECT_TRUE(peer().keyDown(ui::kVkTab));
    EXPECT_EQ(form.focused(), &first);
    peer().keyDown(ui::kVkTab);
    peer().keyDown(ui::kVkTab);
    EXPECT_EQ(form.focused(), &button);
    peer().keyDown(ui::kVkTab);
    EXPECT_EQ(form.focused(), &first);
    peer().keyDown(ui::kVkTab, {.shift = true});
    EXPECT_EQ(form.focused(), &button);
}

TEST_F(FocusTest, TheFormsShortcutsComeFirstThenTheFocusedControlWhichMaySwallowTheKey) {
    // Returning true ends the route, so 'S' (83) is logged by the form and never by first.
    form.onKeyDown = [this](ui::Form&, int key, ui::ShiftState) {
        log.push_back("form " + std::to_string(key));
        return key == 'S';
    };
    // The key comes by reference, and setting it to zero swallows it. 'X' (88) is therefore logged
    // by both handlers and still reported as taken, while 'A' (65) passes both and gives false.
    first.onKeyDown = [this](ui::Control& s, int& key, ui::ShiftState) {
        log.push_back(s.name() + " " + std::to_string(key));
        if (key == 'X') key = 0;
    };
    first.setFocus();
    log.clear();
    EXPECT_TRUE(peer().keyDown('S'));
    EXPECT_TRUE(peer().keyDown('X'));
    EXPECT_FALSE(peer().keyDown('A'));
    // Tab after the form's shortcuts, and before the control: it does not see it.
    EXPECT_TRUE(peer().keyDown(ui::kVkTab));
    EXPECT_EQ(log, (std::vector<std::string>{"form 83", "form 88", "first 88", "form 65", "first 65", "form 9",
                                             "exit first", "enter second"}));
    EXPECT_EQ(form.focused(), &second);
}

TEST_F(FocusTest, TypedCharactersReachTheFocusedEditThroughItsKeyPress) {
    // The limit counts characters, not bytes: "ab" makes two, the x replaced by ж is the third, ц
    // the fourth and d the fifth, so e and f are dropped.
    first.setMaxLength(5);
    first.onKeyPress = [](ui::Control&, char32_t& key) {
        if (key == U'\r') key = 0;    // Enter swallowed
        if (key == U'x') key = U'ж';  // replaced
    };
    first.setFocus();
    peer().type("ab");
    // A character swallowed by the handler still counts as taken; false comes back at the end of
    // this test, where no control has the focus.
    EXPECT_TRUE(peer().keyPress(U'\r'));
    peer().type("xцdef");
    EXPECT_EQ(first.text(), "abжцd");
    // Two backspaces remove d and then the whole of ц, although a Cyrillic letter takes more than
    // one byte in UTF-8.
    peer().keyPress(U'\b');
    peer().keyPress(U'\b');
    EXPECT_EQ(first.text(), "abж");
    second.setFocus();
    second.setReadOnly(true);
    peer().type("q");
    EXPECT_EQ(second.text(), "");
    form.setFocus(nullptr);
    EXPECT_FALSE(peer().keyPress(U'q'));
}

TEST_F(FocusTest, AMemoTakesEnterAsALineBreakAndBackspaceTakesItAwayWhole) {
    auto& memo = form.create<ui::Memo>("memo");
    memo.place(nullptr, {60, 0, 50, 50});
    memo.setFocus();
    // The typed carriage return is stored as a CR LF pair. The first backspace below removes b,
    // and the second removes both characters of the pair, leaving no stray CR.
    peer().type("a\rb");
    EXPECT_EQ(memo.text(), "a\r\nb");
    peer().keyPress(U'\b');
    peer().keyPress(U'\b');
    EXPECT_EQ(memo.text(), "a");
}

// The character alone is enough, with no mouse event: the button's onClick runs once, and the
// check box ends up checked.
TEST_F(FocusTest, SpaceOnAFocusedButtonOrCheckBoxActsAsAClick) {
    int clicks = 0;
    button.onClick = [&](ui::Control&) { ++clicks; };
    button.setFocus();
    peer().keyPress(U' ');
    EXPECT_EQ(clicks, 1);
    auto& box = form.create<ui::CheckBox>("box");
    box.place(nullptr, {60, 60, 50, 20});
    box.setFocus();
    peer().keyPress(U' ');
    EXPECT_TRUE(box.checked());
}

TEST_F(FocusTest, DestroyingTheFocusedControlLeavesTheFormWithoutOne) {
    auto form2 = std::make_unique<ui::Form>(app, "other", ui::FormStyle{});
    // The pointer is only good until form2 is reset, as the edit goes with its form.
    auto* edit = &form2->create<ui::Edit>("edit");
    edit->place(nullptr, {0, 0, 10, 10});
    form2->show();
    edit->setFocus();
    EXPECT_EQ(form2->focused(), edit);
    form2.reset();  // no dangling focus is touched on the way
}

// The label covers x 10 to 39 and y 10 to 19, so (15,15) is on it and (50,50) is not. Once
// disabled it no longer supplies its cursor, and the same point gives the default.
TEST(FocusCursor, TheFormTellsTheCursorOfTheGraphicControlUnderThePointer) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    form.setClientSize(100, 100);
    auto& link = form.create<ui::Label>("link");
    link.setBounds({10, 10, 30, 10});
    link.setCursor(ui::Cursor::Hand);
    EXPECT_EQ(form.cursorAt({15, 15}), ui::Cursor::Hand);
    EXPECT_EQ(form.cursorAt({50, 50}), ui::Cursor::Default);
    link.setEnabled(false);
    EXPECT_EQ(form.cursorAt({15, 15}), ui::Cursor::Default);
}

}  // namespace
