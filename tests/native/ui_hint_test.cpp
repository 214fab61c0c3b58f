// Hint tracking on the virtual clock: the pause before a hint shows, the time it stays, and
// what ends it early (another control, leaving the form, a press); controls without a hint
// show none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/platform_headless.h"

namespace {

using ui::Point;

// A hint event in short: "+text@time(x,y)" for shown, "-@time" for hidden.
[[nodiscard]] std::vector<std::string> summary(const std::vector<ui::headless::HintEvent>& log) {
    // Events keep the order in which the backend logged them, so a test that compares the whole
    // vector also checks the order of showing and hiding.
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (e.shown) {
            out.push_back("+" + e.text + "@" + std::to_string(e.time) + "(" + std::to_string(e.screen.x) + "," +
                          std::to_string(e.screen.y) + ")");
        } else {
            out.push_back("-@" + std::to_string(e.time));
        }
    }
    return out;
}

using Log = std::vector<std::string>;

// A form at (100, 50): a rim image with no hint under two icons with hints.
class HintTest : public ::testing::Test {
protected:
    // Both pauses are set here so that the times in the tests follow from numbers in view. The rim
    // covers the whole 40 by 60 client area, so a point on an icon lies in both controls, and the
    // icon created after the rim gets the pointer.
    HintTest() {
        app.setHintPause(1000);
        app.setHintHidePause(5000);
        form.setBounds({100, 50, 40, 60});
        rim.setBounds({0, 0, 40, 60});
        note.setBounds({5, 5, 16, 16});
        note.setHint("Блокнот");
        calc.setBounds({5, 30, 16, 16});
        calc.setHint("Calc");
        form.show();
    }
    // Summarises the whole log since the fixture was built. Nothing clears it, so later
    // expectations in a test repeat the earlier events.
    [[nodiscard]] Log hints() const { return summary(p.backend.hintLog()); }
    void pointTo(Point client) { p.pointTo(form, client); }

    // Declaration order matters: the application is built on the platform, the form on the
    // application, and the images are references to controls created through the form. Destruction
    // runs the other way.
    ui::headless::HeadlessPlatform p;
    ui::Application app{p.platform};
    ui::Form form{app, "form", ui::FormStyle{}};
    ui::Image& rim = form.create<ui::Image>("rim");
    ui::Image& note = form.create<ui::Image>("note");
    ui::Image& calc = form.create<ui::Image>("calc");
};

TEST_F(HintTest, AHintShowsAfterThePauseBelowThePointerAndGoesAfterTheHidePause) {
    // Client (10,10) is screen (110,60) with the form at (100,50). The hint is expected 20 below
    // that, at (110,80).
    pointTo({10, 10});
    p.backend.advance(999);
    EXPECT_TRUE(hints().empty());
    p.backend.advance(1);
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(110,80)"}));
    EXPECT_EQ(app.shownHint(), "Блокнот");
    // The summary leaves the colour out, so it is read from the backend while the hint is still
    // up. No hint colour was set, which makes this the default.
    EXPECT_EQ(p.backend.currentHint()->background, ui::kClInfoBk);
    p.backend.advance(4999);
    EXPECT_EQ(hints().size(), 1u);
    p.backend.advance(1);
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(110,80)", "-@6000"}));
    EXPECT_EQ(app.shownHint(), "");
}

TEST_F(HintTest, MovingWithinTheControlRestartsNeitherThePauseNorTheShownHint) {
    pointTo({10, 10});
    p.backend.advance(500);
    // At 500 the pointer moves inside the same icon. The pause still counts from 0 and ends at
    // 1000, but the position comes from the new point: (100+12, 50+14+20) = (112,84).
    pointTo({12, 14});
    p.backend.advance(500);
    // Shown where the pointer is now, at the time the first arrival set.
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(112,84)"}));
    p.backend.advance(2000);
    // This move comes at 3000 with the hint up. It neither moves the hint nor extends its stay,
    // which still ends at 1000 + 5000 = 6000.
    pointTo({11, 11});
    p.backend.advance(3000);
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(112,84)", "-@6000"}));
}

TEST_F(HintTest, ReachingAnotherControlHidesTheHintAndCountsAgainForTheNewOne) {
    pointTo({10, 10});
    p.backend.advance(2000);
    // The old hint goes at the moment of the move, before the clock advances. The new icon then
    // waits a full pause from 2000 to 3000, with no shortcut for a hint having just been up.
    pointTo({10, 35});
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(110,80)", "-@2000"}));
    p.backend.advance(1000);
    EXPECT_EQ(hints().back(), "+Calc@3000(110,105)");
}

TEST_F(HintTest, AControlWithoutAHintShowsNoneAndEndsTheOneShown) {
    pointTo({30, 50});  // the rim
    p.backend.advance(10000);
    EXPECT_TRUE(hints().empty());
    pointTo({10, 10});
    p.backend.advance(1000);
    // The clock stands at 10000 + 1000 = 11000 and does not move between showing and leaving, so
    // both events carry the same time.
    pointTo({30, 50});
    p.backend.advance(10000);
    EXPECT_EQ(hints(), (Log{"+Блокнот@11000(110,80)", "-@11000"}));
}

TEST_F(HintTest, LeavingTheFormCancelsAPendingHintAndHidesAShownOne) {
    pointTo({10, 10});
    p.backend.advance(500);
    // Leaving at 500 drops the pending hint instead of suspending it. The pointer returns at 5500
    // and waits the whole 1000 again, hence 6500 below.
    p.leaveTo(form, {300, 300});
    p.backend.advance(5000);
    EXPECT_TRUE(hints().empty());
    pointTo({10, 10});
    p.backend.advance(1000);
    p.leaveTo(form, {300, 300});
    EXPECT_EQ(hints(), (Log{"+Блокнот@6500(110,80)", "-@6500"}));
}

TEST_F(HintTest, AnExpiredHintComesBackOnlyAfterThePointerWasElsewhere) {
    pointTo({10, 10});
    // One advance covers both ends: shown at 1000, hidden at 6000. That is why two events are
    // expected after the further move within the icon.
    p.backend.advance(6000);
    pointTo({11, 11});
    p.backend.advance(10000);
    EXPECT_EQ(hints().size(), 2u);
    // Passing over the rim is enough to arm the icon again, even with no time spent there. The
    // clock is at 16000, so the third event comes at 17000.
    pointTo({30, 50});
    pointTo({10, 10});
    p.backend.advance(1000);
    EXPECT_EQ(hints().size(), 3u);
    EXPECT_EQ(hints().back(), "+Блокнот@17000(110,80)");
}

TEST_F(HintTest, APressHidesTheHintForGood) {
    pointTo({10, 10});
    p.backend.advance(1000);
    // The press goes to the form's peer in client coordinates and lands on the icon under the
    // pointer. The hint goes at 1000, and a later move within that icon does not bring it back.
    p.peerOf(form).mouseDown(ui::MouseButton::Left, {10, 10});
    p.peerOf(form).mouseUp(ui::MouseButton::Left, {10, 10});
    pointTo({11, 11});
    p.backend.advance(10000);
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(110,80)", "-@1000"}));
}

TEST_F(HintTest, ASensorOverTheIconsTakesTheirHintsAway) {
    // Created last, the sensor lies above both icons. Being transparent does not let the pointer
    // through, so the control asked for a hint is the sensor, which has none.
    ui::Label& sensor = form.create<ui::Label>("sensor");
    sensor.setBounds({0, 0, 40, 60});
    sensor.setTransparent(true);
    pointTo({10, 10});
    p.backend.advance(10000);
    EXPECT_TRUE(hints().empty());
}

TEST_F(HintTest, AZeroPauseShowsAtOnceAndAZeroHidePauseKeepsTheHint) {
    // Zero means different things for the two pauses: no wait before showing, but no time limit
    // for staying. The hint is therefore logged at 0 during the move itself, without an advance.
    app.setHintPause(0);
    app.setHintHidePause(0);
    app.setHintColor(ui::rgbColor(255, 255, 255));
    pointTo({10, 10});
    EXPECT_EQ(hints(), (Log{"+Блокнот@0(110,80)"}));
    EXPECT_EQ(p.backend.currentHint()->background, ui::rgbColor(255, 255, 255));
    p.backend.advance(60000);
    EXPECT_EQ(hints().size(), 1u);
}

TEST_F(HintTest, TheHintTextIsTakenWhenTheHintShows) {
    pointTo({10, 10});
    p.backend.advance(500);
    // Changing the text halfway does not restart the pause: the hint still shows at 1000.
    note.setHint("Word");
    p.backend.advance(500);
    EXPECT_EQ(hints(), (Log{"+Word@1000(110,80)"}));
}

TEST_F(HintTest, HidingTheFormHidesItsHint) {
    pointTo({10, 10});
    p.backend.advance(1000);
    // Hiding the form takes effect at once, with no pointer event and no advance of the clock, and
    // the application lets go of the control the hint belonged to.
    form.hide();
    EXPECT_EQ(hints(), (Log{"+Блокнот@1000(110,80)", "-@1000"}));
    EXPECT_EQ(app.hintControl(), nullptr);
}

}  // namespace
