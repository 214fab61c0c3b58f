// The form's graphic controls: hit testing with overlapping controls and a sensor label over
// everything, mouse routing with capture, click and double-click synthesis, the popup menu on
// a right release, paint order, and invalidation of only the changed control's rectangle.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"
#include "ui/menu.h"

namespace {

using ui::MouseButton;
using ui::Point;
using ui::Rect;

// Feeds mouse input to a form through its headless peer and compares three records: the log of
// handler calls, the list of invalidated rectangles and the painted bitmap. The log is shared by
// all watched controls, so it shows order between them as well as within one. Invalidated
// rectangles pile up until cleared, which is why tests clear them before each change they measure.
// Message boxes and menu choices have to be scripted before the input that opens them. The window
// tests build their own platform and forms, to follow showing, closing and stacking without the
// fixture's controls.
constexpr gfx::Pixel kRed = gfx::rgb(200, 0, 0);
constexpr gfx::Pixel kGreen = gfx::rgb(0, 200, 0);
constexpr gfx::Pixel kBlue = gfx::rgb(0, 0, 200);

// Any value other than Left and Right comes out as "M".
[[nodiscard]] const char* buttonName(MouseButton b) {
    return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M";
}

// A 40×60 borderless form at (100, 50): a red background image over the whole client area,
// a green image a at (5,5) 20×20, a blue image b at (15,15) 20×20 overlapping it, and a hidden
// transparent sensor label over everything, each logging its events.
class FormTest : public ::testing::Test {
protected:
    FormTest() {
        form.setBounds({100, 50, 40, 60});
        back.setBounds({0, 0, 40, 60});
        // Stretching lets the 4×4 picture cover the whole 40×60 client area.
        back.setStretch(true);
        back.setPicture(gfx::Bitmap(4, 4, kRed));
        a.setBounds({5, 5, 20, 20});
        a.setPicture(gfx::Bitmap(20, 20, kGreen));
        b.setBounds({15, 15, 20, 20});
        b.setPicture(gfx::Bitmap(20, 20, kBlue));
        sensor.setBounds({0, 0, 40, 60});
        sensor.setTransparent(true);
        // Hidden from the start, since it was created last and would otherwise take the pointer
        // from every control below it.
        sensor.setVisible(false);
        // The list type is spelled out because Image and Label pointers have no common type to
        // deduce.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&back, &a, &b, &sensor}) watch(*c);
        form.show();
        // Drops what the setup and the first showing invalidated, so that a test sees only its own
        // rectangles.
        peer().clearInvalidated();
    }

    // Each entry is the control's name and the event, with the button's letter and the coordinates
    // the handler was given, such as "b.downL(1,2)". A test that assigns one of these handlers
    // anew loses its log entry.
    void watch(ui::Control& c) {
        c.onClick = [this](ui::Control& s) { log.push_back(s.name() + ".click"); };
        c.onDblClick = [this](ui::Control& s) { log.push_back(s.name() + ".dblclick"); };
        c.onMouseDown = [this](ui::Control& s, MouseButton btn, ui::ShiftState, int x, int y) {
            log.push_back(s.name() + ".down" + buttonName(btn) + "(" + std::to_string(x) + "," + std::to_string(y) +
                          ")");
        };
        c.onMouseUp = [this](ui::Control& s, MouseButton btn, ui::ShiftState, int x, int y) {
            log.push_back(s.name() + ".up" + buttonName(btn) + "(" + std::to_string(x) + "," + std::to_string(y) + ")");
        };
        c.onMouseMove = [this](ui::Control& s, ui::ShiftState, int x, int y) {
            log.push_back(s.name() + ".move(" + std::to_string(x) + "," + std::to_string(y) + ")");
        };
    }

    ui::headless::HeadlessFormPeer& peer() { return p.peerOf(form); }
    // controlAt gives null where no control is hit, which becomes "none" so that rows can compare
    // plain text.
    [[nodiscard]] std::string nameAt(Point pt) const {
        const ui::Control* c = form.controlAt(pt);
        return c == nullptr ? "none" : c->name();
    }

    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    // Creation order is stacking order: back lies lowest, then a, then b, with sensor on top. Both
    // hit testing and painting depend on it.
    ui::Image& back = form.create<ui::Image>("back");
    ui::Image& a = form.create<ui::Image>("a");
    ui::Image& b = form.create<ui::Image>("b");
    ui::Label& sensor = form.create<ui::Label>("sensor");
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(FormTest, TheTopmostVisibleEnabledControlUnderThePointerIsHit) {
    struct Row {
        const char* what;
        Point point;
        const char* expected;
    };
    // Rectangles include their left and top edges but not the right and bottom ones. With x 5 and
    // width 20, a covers 5 to 24, so (24,14) hits a and (25,6) falls through to back; likewise x
    // 40 is already outside a form 40 wide.
    const Row rows[] = {
        {"background only", {2, 2}, "back"},
        {"a alone", {7, 7}, "a"},
        {"overlap goes to the later control", {16, 16}, "b"},
        {"b alone", {30, 30}, "b"},
        {"right edge of a is outside it", {25, 6}, "back"},
        {"last pixel of a", {24, 14}, "a"},
        {"last pixel of b", {34, 34}, "b"},
        {"left of the client area", {-1, 10}, "none"},
        {"right of the client area", {40, 10}, "none"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(nameAt(row.point), row.expected);
    }
}

TEST_F(FormTest, HiddenAndDisabledControlsLetThePointerThroughToTheOnesBelow) {
    b.setVisible(false);
    EXPECT_EQ(nameAt({16, 16}), "a");
    b.setVisible(true);
    // A disabled control stays visible but is skipped in the search, so the pointer reaches a in
    // the overlap and back where only b lay.
    b.setEnabled(false);
    EXPECT_EQ(nameAt({16, 16}), "a");
    EXPECT_EQ(nameAt({30, 30}), "back");
}

// Being transparent affects only painting, not hit testing. The label starts at (0,0), so its
// logged coordinates equal the form's.
TEST_F(FormTest, AVisibleSensorLabelTakesEveryEventOverThePanel) {
    sensor.setVisible(true);
    for (Point pt : {Point{2, 2}, Point{7, 7}, Point{16, 16}, Point{39, 59}}) {
        SCOPED_TRACE(std::to_string(pt.x) + "," + std::to_string(pt.y));
        EXPECT_EQ(nameAt(pt), "sensor");
    }
    peer().click({16, 17});
    EXPECT_EQ(log, (Log{"sensor.move(16,17)", "sensor.downL(16,17)", "sensor.click", "sensor.upL(16,17)"}));
}

TEST_F(FormTest, AClickGivesMoveDownClickUpInTheControlsOwnCoordinates) {
    peer().click({16, 17});
    // b starts at (15,15), so the form's (16,17) becomes (1,2). The click is sent before the
    // mouse-up, and handlers can rely on that order.
    EXPECT_EQ(log, (Log{"b.move(1,2)", "b.downL(1,2)", "b.click", "b.upL(1,2)"}));
}

// The press at (7,7) captures the mouse for a. The later points are still counted from a's corner
// at (5,5), so (30,30) becomes (25,25), beyond a's 20×20.
TEST_F(FormTest, APressedControlKeepsTheMouseUntilTheRelease) {
    peer().mouseDown(MouseButton::Left, {7, 7});
    peer().mouseMove({30, 30});
    peer().mouseUp(MouseButton::Left, {30, 30});
    // All to a, in a's coordinates; no click, the release was outside it; b saw nothing.
    EXPECT_EQ(log, (Log{"a.downL(2,2)", "a.move(25,25)", "a.upL(25,25)"}));
}

TEST_F(FormTest, AReleaseBackInsideThePressedControlClicksIt) {
    peer().mouseDown(MouseButton::Left, {7, 7});
    peer().mouseMove({30, 30});
    // (16, 16) is inside a although b lies on top there: the press decides.
    peer().mouseUp(MouseButton::Left, {16, 16});
    // The release point (16,16) becomes (11,11) in a, which is inside its 20×20, so the click
    // follows even though the pointer had left in between.
    EXPECT_EQ(log, (Log{"a.downL(2,2)", "a.move(25,25)", "a.click", "a.upL(11,11)"}));
}

// The mouse-up still goes to the control under the pointer; only the click needs an earlier press
// on it.
TEST_F(FormTest, AReleaseWithoutAPressMakesNoClick) {
    peer().mouseUp(MouseButton::Left, {7, 7});
    EXPECT_EQ(log, (Log{"a.upL(2,2)"}));
}

// The second press gives a double click ahead of its mouse-down, and its release gives a mouse-up
// but no second click.
TEST_F(FormTest, ADoubleClickClicksOnceThenDoubleClicks) {
    peer().doubleClick({7, 8});
    EXPECT_EQ(
        log, (Log{"a.move(2,3)", "a.downL(2,3)", "a.click", "a.upL(2,3)", "a.dblclick", "a.downL(2,3)", "a.upL(2,3)"}));
}

TEST_F(FormTest, ADoubleClickOffEveryControlGoesToTheForm) {
    int formDoubleClicks = 0;
    form.onDblClick = [&](ui::Form&) { ++formDoubleClicks; };
    // With back hidden, (38,2) lies on no control: b ends at x 34 and starts lower down. The
    // form's own handler gets the double click and the log stays empty.
    back.setVisible(false);
    peer().doubleClick({38, 2});
    EXPECT_EQ(formDoubleClicks, 1);
    EXPECT_TRUE(log.empty());
    back.setVisible(true);
    peer().doubleClick({38, 2});
    // Once back is visible again it takes the double click, so the form's count stays at one.
    EXPECT_EQ(formDoubleClicks, 1);
    EXPECT_EQ(log.back(), "back.upL(38,2)");
}

class FormMenuTest : public FormTest {
protected:
    // The item logs to the same vector as the controls, which lets a test see whether the choice
    // came before or after the mouse events.
    FormMenuTest() {
        menu.root().add("m_one", "One").onClick = [this](ui::MenuItem& item) { log.push_back(item.name() + ".click"); };
        form.popupMenu = &menu;
    }
    ui::PopupMenu menu{p.backend, "m_popup"};
};

TEST_F(FormMenuTest, ARightReleaseOpensTheFormsMenuAtThePointerAfterTheControlsMouseUp) {
    // The answer is queued first because the menu opens and is answered within the click call
    // below.
    p.backend.scriptMenuChoice("m_one");
    peer().click({16, 17}, MouseButton::Right);
    // The right button gives a down and an up but no click event. The menu's item runs only after
    // the control's mouse-up.
    EXPECT_EQ(log, (Log{"b.move(1,2)", "b.downR(1,2)", "b.upR(1,2)", "m_one.click"}));
    ASSERT_EQ(p.backend.menusShown().size(), 1u);
    // The form is borderless at (100,50), so the client point (16,17) is (116,67) on the screen.
    EXPECT_EQ(p.backend.menusShown()[0].screen, (Point{116, 67}));
    EXPECT_EQ(p.backend.menusShown()[0].menu, "m_popup");
}

TEST_F(FormMenuTest, TheMenuOpensOverTheSensorAndOverBareFormToo) {
    sensor.setVisible(true);
    p.backend.scriptMenuChoice("");
    peer().click({3, 40}, MouseButton::Right);
    back.setVisible(false);
    sensor.setVisible(false);
    p.backend.scriptMenuChoice("");
    peer().click({38, 2}, MouseButton::Right);
    ASSERT_EQ(p.backend.menusShown().size(), 2u);
    EXPECT_EQ(p.backend.menusShown()[1].screen, (Point{138, 52}));
    // Only the first right click left entries; the second met no control, since back and sensor
    // were hidden, yet it opened the menu at (100+38, 50+2).
    EXPECT_EQ(log, (Log{"sensor.move(3,40)", "sensor.downR(3,40)", "sensor.upR(3,40)"}));
}

TEST_F(FormMenuTest, ALeftClickOpensNoMenu) {
    peer().click({16, 17});
    EXPECT_TRUE(p.backend.menusShown().empty());
}

TEST_F(FormTest, ControlsPaintInCreationOrderOverTheBackgroundColour) {
    // The background image would cover the form's colour, which is checked here at (2,2) and
    // (35,35).
    back.setVisible(false);
    form.setColor(ui::rgbColor(1, 2, 3));
    const gfx::Bitmap picture = peer().paint();
    ASSERT_EQ(picture.width(), 40);
    ASSERT_EQ(picture.height(), 60);
    EXPECT_EQ(picture.pixel(2, 2), gfx::rgb(1, 2, 3));
    EXPECT_EQ(picture.pixel(7, 7), kGreen);
    EXPECT_EQ(picture.pixel(16, 16), kBlue);  // the overlap shows the later control
    EXPECT_EQ(picture.pixel(34, 34), kBlue);
    // b covers 15 to 34 in both directions, so (35,35) is the first pixel past its corner and
    // shows the form's colour.
    EXPECT_EQ(picture.pixel(35, 35), gfx::rgb(1, 2, 3));
}

TEST_F(FormTest, ATransparentSensorPaintsNothingAndAnOpaqueLabelPaintsItsColour) {
    const gfx::Bitmap before = peer().paint();
    sensor.setVisible(true);
    EXPECT_TRUE(peer().paint().samePixels(before));
    sensor.setTransparent(false);
    sensor.setColor(ui::rgbColor(9, 8, 7));
    // The point lies in b, so the label's colour there shows that sensor is painted after it.
    EXPECT_EQ(peer().paint().pixel(16, 16), gfx::rgb(9, 8, 7));
}

TEST_F(FormTest, AStretchedImageFillsItsBoundsAndAPlainOneIsCutAtThem) {
    EXPECT_EQ(peer().paint().pixel(39, 59), kRed);  // 4×4 stretched over 40×60
    // Unstretched, a 30×30 picture placed at 15 would reach pixel 44. The bounds cut it after 34,
    // and the red background shows from 35 on.
    b.setPicture(gfx::Bitmap(30, 30, kBlue));
    b.setStretch(false);
    const gfx::Bitmap picture = peer().paint();
    EXPECT_EQ(picture.pixel(34, 34), kBlue);
    EXPECT_EQ(picture.pixel(35, 35), kRed);
    EXPECT_EQ(picture.pixel(36, 20), kRed);
}

// A new picture, hiding and showing each mark just the control's own bounds. The list is cleared
// between steps because it accumulates.
TEST_F(FormTest, AChangedControlInvalidatesOnlyItsOwnRectangle) {
    b.setPicture(gfx::Bitmap(20, 20, kGreen));
    EXPECT_EQ(peer().invalidated(), (std::vector<Rect>{{15, 15, 20, 20}}));
    peer().clearInvalidated();
    a.setVisible(false);
    EXPECT_EQ(peer().invalidated(), (std::vector<Rect>{{5, 5, 20, 20}}));
    peer().clearInvalidated();
    a.setVisible(true);
    EXPECT_EQ(peer().invalidated(), (std::vector<Rect>{{5, 5, 20, 20}}));
}

TEST_F(FormTest, AMovedControlInvalidatesItsOldAndNewPlace) {
    a.setBounds({10, 30, 8, 8});
    // The old place comes first, as what lay under the control has to be painted again there, then
    // the new one.
    EXPECT_EQ(peer().invalidated(), (std::vector<Rect>{{5, 5, 20, 20}, {10, 30, 8, 8}}));
    peer().clearInvalidated();
    a.setBounds({10, 30, 8, 8});
    // Setting the bounds it already has marks nothing.
    EXPECT_TRUE(peer().invalidated().empty());
}

// The fixture leaves sensor hidden, so a new caption, colour or position has no visible effect and
// needs no repaint.
TEST_F(FormTest, AHiddenControlChangesNothingOnTheScreen) {
    sensor.setCaption("x");
    sensor.setColor(ui::rgbColor(1, 1, 1));
    sensor.setBounds({1, 1, 2, 2});
    EXPECT_TRUE(peer().invalidated().empty());
}

TEST_F(FormTest, InvalidationIsClippedToTheClientArea) {
    b.setBounds({30, 50, 20, 20});
    // The move itself marked b's places, so they are dropped before the picture change is
    // measured.
    peer().clearInvalidated();
    b.setPicture(gfx::Bitmap(1, 1, kRed));
    // From (30,50) only 10 columns and 10 rows are left inside the 40×60 client area.
    EXPECT_EQ(peer().invalidated(), (std::vector<Rect>{{30, 50, 10, 10}}));
    peer().clearInvalidated();
    b.setBounds({50, 70, 5, 5});  // wholly off: only the old place counts
    EXPECT_EQ(peer().invalidated(), (std::vector<Rect>{{30, 50, 10, 10}}));
}

TEST_F(FormTest, AnExceptionInAHandlerIsShownByTheApplicationAndInputGoesOn) {
    app.setTitle("Qim Panel");
    // This replaces the logging handler of a, so the expected log has no "a.click".
    a.onClick = [](ui::Control&) { throw ui::Error("Нет файла"); };
    // The answer must be waiting before the click, since a box without a scripted answer fails the
    // test.
    p.messages.script(ui::MessageResult::Ok);
    peer().click({7, 7});
    ASSERT_EQ(p.messages.shown().size(), 1u);
    // The application adds a full stop to the message and uses its title as the caption.
    EXPECT_EQ(p.messages.shown()[0].text, "Нет файла.");
    EXPECT_EQ(p.messages.shown()[0].caption, "Qim Panel");
    EXPECT_EQ(p.messages.shown()[0].flags, ui::kMbOk | ui::kMbIconError);
    // The press was taken; the release that followed the throw went through as usual.
    EXPECT_EQ(log, (Log{"a.move(2,2)", "a.downL(2,2)", "a.upL(2,2)"}));
}

TEST_F(FormTest, ATextEndingInPunctuationBelowTheFullStopGetsNoSecondOne) {
    struct Row {
        const char* message;
        const char* shown;
    };
    // The rows fit a comparison of the last character's code with that of the full stop: '!' is
    // 0x21, below 0x2E, and is left alone, while '?' is 0x3F, above it, and gets a stop. An empty
    // message stays empty.
    const Row rows[] = {{"Done.", "Done."}, {"Really!", "Really!"}, {"Why?", "Why?."}, {"", ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        p.messages.script(ui::MessageResult::Ok);
        app.showException(ui::Error(row.message));
        EXPECT_EQ(p.messages.shown().back().text, row.shown);
    }
}

// The failures a user can meet are said in the program's language, those of the standard
// library included.
TEST_F(FormTest, FailuresAreShownInRussian) {
    struct Row {
        std::function<void()> fail;
        const char* shown;
    };
    // The standard exception is given a translated text, and the bitmap's size limit refuses
    // 16384×16384, or 268435456 pixels. Both messages end in one full stop when shown.
    const Row rows[] = {
        {[] { throw std::bad_alloc(); }, "Недостаточно памяти."},
        {[] { (void)gfx::Bitmap(1 << 14, 1 << 14); }, "Изображение слишком велико."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        p.messages.script(ui::MessageResult::Ok);
        try {
            row.fail();
            // Reached only when the call returns normally, so that a row which stops throwing
            // cannot pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            app.showException(e);
        }
        EXPECT_EQ(p.messages.shown().back().text, row.shown);
    }
}

TEST_F(FormTest, AnExceptionInATimerHandlerIsShownAndTheTimerGoesOn) {
    ui::Timer timer(p.backend, "t", 100);
    int ticks = 0;
    timer.onTimer = [&](ui::Timer&) {
        ++ticks;
        throw ui::Error("tick");
    };
    // One answer for each of the two expected ticks, as each throw opens its own box.
    p.messages.script(ui::MessageResult::Ok);
    p.messages.script(ui::MessageResult::Ok);
    // 200 on the backend's clock holds two periods of 100. The second tick shows that the first
    // throw did not stop the timer.
    p.backend.advance(200);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(p.messages.shown().size(), 2u);
}

TEST(FormWindowTest, AFramedFormsClientAreaAndScreenPointsLeaveOutTheFrame) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::FormStyle style;
    style.borderless = false;
    ui::Form form{app, "dialog", style};
    form.setBounds({10, 20, 300, 200});
    // This sets the inner size, so the outer width comes out above 400 while the left edge stays
    // at 10.
    form.setClientSize(400, 300);
    EXPECT_EQ(form.clientWidth(), 400);
    EXPECT_EQ(form.clientHeight(), 300);
    EXPECT_EQ(form.left(), 10);
    EXPECT_GT(form.width(), 400);
    // The client origin is the window's corner moved in by the side frame and down by the top one.
    EXPECT_EQ(p.peerOf(form).clientToScreen({0, 0}),
              (Point{10 + ui::headless::HeadlessFormPeer::kFrameSide, 20 + ui::headless::HeadlessFormPeer::kFrameTop}));
}

TEST(FormWindowTest, ShowRunsOnShowOnceBeforeTheWindowAppearsAndBringsItOnTop) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form first{app, "first", ui::FormStyle{}};
    ui::Form second{app, "second", ui::FormStyle{}};
    std::vector<bool> visibleAtShow;
    second.onShow = [&](ui::Form& f) {
        // The peer's window is still hidden while the form already reports itself visible, so the
        // two checks look at different states on purpose.
        visibleAtShow.push_back(p.peerOf(f).visible());
        EXPECT_TRUE(f.visible()) << "the form counts as shown inside its OnShow";
        f.setBounds({700, 40, 24, 355});
    };
    second.show();
    // A second show of a visible form does not run OnShow again, so visibleAtShow keeps its single
    // entry.
    second.show();
    first.show();
    EXPECT_EQ(visibleAtShow, std::vector<bool>{false});
    // The window appears only after OnShow has returned, so the bounds set in there are the first
    // ones ever seen.
    EXPECT_EQ(p.peerOf(second).shownAt(), std::vector<Rect>{(Rect{700, 40, 24, 355})})
        << "first seen where OnShow put it";
    ASSERT_EQ(p.backend.zOrder().size(), 2u);
    // The last entry is the topmost window: first, because it was shown last.
    EXPECT_EQ(p.backend.zOrder().back(), &p.peerOf(first));
    second.bringToFront();
    EXPECT_EQ(p.backend.zOrder().back(), &p.peerOf(second));
    EXPECT_EQ(p.peerOf(second).bringToFrontCount(), 1);
}

TEST(FormWindowTest, AnOnShowThatHidesTheFormKeepsItsWindowHiddenAndAFailingOneStillShowsIt) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    form.onShow = [](ui::Form& f) { f.hide(); };
    form.show();
    EXPECT_FALSE(form.visible());
    // The empty list shows that the window did not appear even for a moment.
    EXPECT_TRUE(p.peerOf(form).shownAt().empty());

    // The form is hidden again at this point, so the next show runs the new OnShow. Its exception
    // reaches the caller, but form and window are both visible afterwards.
    form.onShow = [](ui::Form&) { throw ui::Error("Нет файла."); };
    EXPECT_THROW(form.show(), ui::Error);
    EXPECT_TRUE(form.visible());
    EXPECT_TRUE(p.peerOf(form).visible());
}

TEST(FormWindowTest, ClosingHidesAFormEndsTheProgramFromTheMainFormAndCanBeRefused) {
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form main{app, "main", ui::FormStyle{}};
    ui::Form other{app, "other", ui::FormStyle{}};
    app.setMainForm(&main);
    main.show();
    other.show();

    bool allow = false;
    // The answer is captured by reference, so changing allow later lets the same handler agree to
    // the second attempt.
    other.onCloseQuery = [&](ui::Form&) { return allow; };
    p.peerOf(other).userCloses();
    EXPECT_TRUE(other.visible()) << "a refusing form stays";
    allow = true;
    p.peerOf(other).userCloses();
    EXPECT_FALSE(other.visible());
    EXPECT_FALSE(p.peerOf(other).visible()) << "the form and its window agree";
    // Closing a form that is not the main one only hides it; the program ends when main is closed
    // below, with exit code 0.
    EXPECT_FALSE(app.terminated());

    p.peerOf(main).userCloses();
    EXPECT_TRUE(app.terminated());
    EXPECT_EQ(p.backend.quitCode(), 0);
}

}  // namespace

namespace {

// The window's shape is cut at the form's own pixels, in blocks of its scale: a change of
// scale cuts it again at the new one, and a form without a shape gets none.
TEST_F(FormTest, TheRegionFollowsThePixelScale) {
    const std::vector<Point> triangle = {{0, 0}, {40, 0}, {0, 60}};
    form.setRegion(triangle);
    EXPECT_EQ(peer().region(), triangle);
    EXPECT_EQ(peer().regionScale(), 1);
    form.setPixelScale(3);
    EXPECT_EQ(peer().region(), triangle) << "still in the form's own pixels";
    EXPECT_EQ(peer().regionScale(), 3);
    // The peer's point (57,5) falls in the form's pixel (19,1) at scale 3, and 19/40 + 1/60 is
    // below 1, so it lies inside the slanted edge.
    EXPECT_TRUE(peer().regionContains({3 * 19, 3 * 1 + 2}));
    // Here the form's pixel is (21,30), and 21/40 + 30/60 is 1.025, just beyond the edge.
    EXPECT_FALSE(peer().regionContains({3 * 21, 3 * 30}));
    form.setPixelScale(1);
    EXPECT_EQ(peer().regionScale(), 1);

    form.setRegion({});
    // Counted after the shape is removed, so that only a cut made by the new scale would change
    // the number.
    const int changes = peer().regionChanges();
    form.setPixelScale(2);
    EXPECT_EQ(peer().regionChanges(), changes) << "no shape to cut";
    // At scale 2 the form is 80×120, which makes (79,119) its last pixel; without a shape the
    // whole window counts as inside.
    EXPECT_TRUE(peer().regionContains({79, 119}));
}

}  // namespace
