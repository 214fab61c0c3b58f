// Auto-hide and the slides on the virtual clock: every row of the visibility state table on
// both sides, the slide positions tick by tick, the hide and show delays, failed pointer
// reads, opposite requests during a slide, and "Не скрывать".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "panel_running_support.h"

namespace {

using qim_test::kAway;
using qim_test::kScreenW;
using qim_test::RunningPanelEnv;
using qim_test::Vis;

// Ends in a newline so that tests can append further settings lines to it.
std::string side(bool right) { return right ? "right=1\n" : "right=0\n"; }

// --- The state table ---

struct Transition {
    const char* name;
    Vis from;
    // Runs on a panel already brought to `from`, and may advance the virtual clock itself.
    std::function<void(RunningPanelEnv&)> event;
    Vis to;
    // When set, `to` is expected on the side opposite to the one the run started on.
    bool switchesSide = false;
    // Runs after the state check, for timers and settings that the state alone does not cover.
    std::function<void(RunningPanelEnv&)> alsoCheck = nullptr;
    bool takesOver = false;  // a slide-in taking over from a slide-out runs without the sensor
};

ui::Point sensorPoint(RunningPanelEnv& env) {
    // The sensor's client point in the panel's last column on the screen.
    const ui::Point screen = env.overPanel();
    // Client coordinates depend on where the panel stands at this moment, so the point must be
    // computed after the panel has reached its state. With Left at -22, screen column 1 is client
    // column 23.
    return {screen.x - env.q().left(), screen.y - env.q().top()};
}

const std::vector<Transition>& transitions() {
    // clang-format off
    static const std::vector<Transition> rows = {
        {"pointer away, then the hide delay", Vis::Shown,
         [](RunningPanelEnv& e) {
             e.p.screen.setCursor(kAway);
             e.advance(150);  // the watch's tick at 250 ms finds the pointer away
             // The row starts with the clock at 100 ms, so the 150 above end exactly on the
             // watch's tick at 250. The default hide delay of 1000 ms starts there, and the next
             // advance ends on the moment it fires, before the slide has moved.
             EXPECT_TRUE(e.running(e.q().t_useless));
             e.advance(1000);
         },
         Vis::Hiding, false,
         [](RunningPanelEnv& e) {
             EXPECT_FALSE(e.running(e.q().t_useless));
             EXPECT_FALSE(e.running(e.q().t_checker));
         }},
        {"menu Скрыть", Vis::Shown, [](RunningPanelEnv& e) { e.q().m_hide.click(); }, Vis::Hiding, false,
         [](RunningPanelEnv& e) { EXPECT_TRUE(e.running(e.q().t_checker)) << "the pointer watch is left running"; }},
        {"hide button clicked", Vis::Shown,
         [](RunningPanelEnv& e) {
             // The bounds are relative to the panel, as is the point that click() takes, so no
             // conversion to screen coordinates is needed.
             const ui::Rect b = e.q().i_hide.bounds();
             e.peer().click({b.left + b.width / 2, b.top + b.height / 2});
         },
         Vis::Hiding},
        {"macro HidePanel", Vis::Shown, [](RunningPanelEnv& e) { e.q().runPanelMacro(qim_test::number(settings::PanelMacro::HidePanel), ""); }, Vis::Hiding},
        {"macro HideTenSeconds", Vis::Shown, [](RunningPanelEnv& e) { e.q().runPanelMacro(qim_test::number(settings::PanelMacro::HideTenSeconds), ""); }, Vis::Hiding, false,
         [](RunningPanelEnv& e) { EXPECT_TRUE(e.running(e.q().t_tensec)); }},
        {"slide-out reaches its end", Vis::Hiding, [](RunningPanelEnv& e) { e.advance(220); }, Vis::Hidden},
        {"pointer moves over the sensor", Vis::Hidden, [](RunningPanelEnv& e) { e.p.pointTo(e.q(), sensorPoint(e)); },
         Vis::Hidden, false, [](RunningPanelEnv& e) { EXPECT_TRUE(e.running(e.q().t_reactor)); }},
        {"show delay with the pointer on the edge", Vis::Hidden,
         [](RunningPanelEnv& e) {
             e.p.pointTo(e.q(), sensorPoint(e));
             // The default show delay is 500 ms. Splitting it into 499 and 1 pins the moment:
             // still hidden one millisecond before, sliding in exactly on time.
             e.advance(499);
             EXPECT_TRUE(e.q().panelHidden) << "shown before the delay";
             e.advance(1);
         },
         Vis::Showing, false, [](RunningPanelEnv& e) { EXPECT_FALSE(e.running(e.q().t_reactor)); }},
        {"click on the sensor", Vis::Hidden, [](RunningPanelEnv& e) { e.peer().click(sensorPoint(e)); }, Vis::Showing, false,
         [](RunningPanelEnv& e) { EXPECT_FALSE(e.running(e.q().t_reactor)); }},
        {"parked: show delay with the pointer on the edge", Vis::Parked,
         [](RunningPanelEnv& e) {
             e.p.pointTo(e.q(), sensorPoint(e));
             e.advance(500);
         },
         Vis::Showing},
        {"parked: click on the sensor", Vis::Parked, [](RunningPanelEnv& e) { e.peer().click(sensorPoint(e)); }, Vis::Showing},
        {"hiding: menu Показать", Vis::Hiding, [](RunningPanelEnv& e) { e.q().m_show.click(); }, Vis::Showing, false, nullptr,
         true},
        {"hidden: menu Показать", Vis::Hidden, [](RunningPanelEnv& e) { e.q().m_show.click(); }, Vis::Showing},
        {"parked: menu Показать", Vis::Parked, [](RunningPanelEnv& e) { e.q().m_show.click(); }, Vis::Showing},
        {"hidden: t_tensec fires", Vis::Hidden,
         [](RunningPanelEnv& e) {
             // The timer is started by hand, so its full ten seconds run from the hidden state and
             // do not overlap a slide-out as they would with the macro.
             e.q().t_tensec.setEnabled(true);
             e.advance(10000);
         },
         Vis::Showing, false, [](RunningPanelEnv& e) { EXPECT_FALSE(e.running(e.q().t_tensec)); }},
        {"slide-in reaches its end", Vis::Showing,
         [](RunningPanelEnv& e) { e.advance(e.q().m_r.checked() ? 230 : 10); }, Vis::Shown},
        {"hidden: Full assembly as the dialog's OK", Vis::Hidden, [](RunningPanelEnv& e) { e.q().FormShow(); }, Vis::Parked},
        {"hidden: side switched from the menu", Vis::Hidden, [](RunningPanelEnv& e) { e.q().m_r.click(); }, Vis::Parked, true},
        {"shown: Не скрывать", Vis::Shown, [](RunningPanelEnv& e) { e.q().m_nohide.click(); }, Vis::Shown, false,
         [](RunningPanelEnv& e) {
             EXPECT_TRUE(e.q().m_nohide.checked());
             EXPECT_EQ(e.settingsValue("Qim:PA", "hide"), "0");
         }},
        {"hidden: Не скрывать", Vis::Hidden, [](RunningPanelEnv& e) { e.q().m_nohide.click(); }, Vis::Hidden, false,
         [](RunningPanelEnv& e) {
             EXPECT_TRUE(e.q().m_nohide.checked());
             EXPECT_EQ(e.settingsValue("Qim:PA", "hide"), "0");
         }},
    };
    // clang-format on
    return rows;
}

TEST(AutoHideStateTableTest, EveryTransitionOnBothSides) {
    for (const bool right : {false, true}) {
        for (const Transition& row : transitions()) {
            SCOPED_TRACE(std::string(row.name) + (right ? " (right)" : " (left)"));
            // A new environment for each row and side, so no timer, setting or clock position
            // carries over from the row before.
            RunningPanelEnv env(side(right));
            env.begin();
            env.goTo(row.from);
            // A fatal failure inside goTo leaves that helper and not this test. Without the check
            // the event would be applied to a panel in the wrong state and cause misleading
            // failures.
            if (HasFatalFailure()) return;
            env.expectState(row.from, right);
            row.event(env);
            env.expectState(row.to, row.switchesSide ? !right : right,
                            row.takesOver ? std::optional<bool>(false) : std::nullopt);
            if (row.alsoCheck) row.alsoCheck(env);
        }
    }
}

TEST(AutoHideStateTableTest, StartedHiddenTheEdgeColumnWakesThePanel) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        RunningPanelEnv env(side(right) + "show=0\n");
        env.begin();
        env.expectState(Vis::Parked, right);
        // A panel that starts hidden has nothing to watch, so the pointer watch waits until the
        // panel has been shown.
        EXPECT_FALSE(env.running(env.q().t_checker));
        env.p.pointTo(env.q(), sensorPoint(env));
        env.advance(500);
        // On the right the panel slides from column 1023 to 1000, one pixel every 10 ms, which
        // takes 230 ms. On the left it starts at column 0, already its final place, and the first
        // tick ends the slide.
        env.advance(right ? 230 : 10);
        env.expectState(Vis::Shown, right);
        EXPECT_TRUE(env.running(env.q().t_checker)) << "the pointer watch starts once the panel shows";
    }
}

// --- Slide positions ---

struct SlideRow {
    const char* name;
    bool right;
    bool quick;  // "/quick": four pixels a tick
    bool slideIn;
    std::vector<int> lefts;  // after each tick; the last one ends the slide
};

TEST(SlidePositionsTest, TickByTick) {
    const int sw = kScreenW;
    // The last step of a slide is cut short at its end position. Going out on the right by four,
    // sw - 4 is followed by sw - 2 so that two columns stay visible; coming in, sw - 21 is
    // followed by sw - 24. The empty lists are the long one-pixel slides, filled in below.
    const std::vector<SlideRow> rows = {
        {"out, right, step 1", true, false, false, {}},
        {"out, left, step 1", false, false, false, {}},
        {"out, right, step 4", true, true, false, {sw - 20, sw - 16, sw - 12, sw - 8, sw - 4, sw - 2}},
        {"out, left, step 4", false, true, false, {-4, -8, -12, -16, -20, -22}},
        {"in, right, step 1", true, false, true, {}},
        {"in, right, step 4", true, true, true, {sw - 5, sw - 9, sw - 13, sw - 17, sw - 21, sw - 24}},
        {"in, left, step 1", false, false, true, {0}},
        {"in, left, step 4", false, true, true, {0}},
    };
    // Taken by value, because an empty list of positions is filled in on the copy.
    for (SlideRow row : rows) {
        SCOPED_TRACE(row.name);
        if (row.lefts.empty() && !row.slideIn) {
            // Going out takes 22 ticks: the 24-pixel panel leaves two columns on the screen, at sw
            // - 2 on the right and -22 on the left.
            for (int i = 1; i <= 22; ++i) row.lefts.push_back(row.right ? sw - 24 + i : -i);
        } else if (row.lefts.empty()) {
            // Coming in on the right takes 23 ticks, from the parked column sw - 1 to sw - 24.
            for (int i = 1; i <= 23; ++i) row.lefts.push_back(sw - 1 - i);
        }
        // hide=0 keeps the pointer watch off, so nothing but the slide under test moves the panel.
        RunningPanelEnv env(side(row.right) + "hide=0\n");
        // The arguments have to be set before begin(), since the step is already expected to be
        // fixed when it returns.
        if (row.quick) env.arguments({"/quick"});
        panel::Tqimpa& q = env.begin();
        EXPECT_EQ(q.slideStep, row.quick ? 4 : 1);
        ui::Timer& slide = row.slideIn ? q.t_slide_in : q.t_slide_out;
        if (row.slideIn) {
            env.goTo(Vis::Hidden);
            q.m_show.click();
            EXPECT_EQ(q.left(), row.right ? sw - 1 : 0) << "the slide-in starts from the parked place";
            EXPECT_EQ(q.width(), 24);
        } else {
            q.m_hide.click();
        }
        for (std::size_t i = 0; i < row.lefts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "tick " << i + 1);
            // Checked before each tick, the last one included, so a slide that stops early is
            // noticed even if its position happens to be right.
            EXPECT_TRUE(env.running(slide));
            env.advance(10);
            EXPECT_EQ(q.left(), row.lefts[i]);
            EXPECT_EQ(q.width(), 24);
        }
        EXPECT_FALSE(env.running(slide)) << "the slide ends on tick " << row.lefts.size();
        env.expectState(row.slideIn ? Vis::Shown : Vis::Hidden, row.right);
        env.advance(100);
        EXPECT_EQ(q.left(), row.lefts.back()) << "nothing moves after the end";
    }
}

TEST(SlidePositionsTest, SlideOutFromTheParkedColumnKeepsTwoColumnsOnTheScreen) {
    // Parked one pixel wide (a rebuild while hidden) and then hidden again by a hot key: the
    // hidden panel must still leave its two columns on the screen, on the left too.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        RunningPanelEnv env(side(right));
        env.begin();
        env.goTo(Vis::Parked);
        env.q().runPanelMacro(qim_test::number(settings::PanelMacro::HidePanel), "");
        // A full slide-out takes 220 ms, so 300 ms leave the panel at rest.
        env.advance(300);
        env.expectState(Vis::Hidden, right);
    }
}

// --- Delays and the pointer ---

TEST(AutoHideDelayTest, PointerBackBeforeTheDelayEndsCancelsIt) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin();
    const ui::Point over = env.overPanel();
    env.p.screen.setCursor(kAway);
    env.advance(150);  // 250: the watch finds the pointer away
    EXPECT_TRUE(env.running(q.t_useless));
    // The delay started at 250 and would end at 1250. The pointer returns at 750, but this is not
    // noticed until the watch ticks at 1000, still in time to cancel it.
    env.advance(500);
    env.p.screen.setCursor(over);
    env.advance(250);  // 1000: found back
    EXPECT_FALSE(env.running(q.t_useless));
    // Long enough for twelve more watch ticks and for three whole delays, so a delay that was
    // started again would have hidden the panel.
    env.advance(3000);
    env.expectState(Vis::Shown, false);
}

// The watch counts the panel's rectangle with its bounds: a pointer exactly on Left + Width
// or Top + Height (and on Left or Top) is over the panel; one pixel further it is away.
TEST(AutoHideDelayTest, TheWatchTakesThePanelRectangleWithItsBoundsIncluded) {
    struct Row {
        bool right;
        int dx;  // from the shown panel's Left
        int dy;  // from its Top
        bool away;
    };
    // The panel is 24 wide and 355 high, so 24 and 355 are the last offsets that count as over it,
    // and 25 and 356 the first that count as away. On the near sides 0 is still over the panel and
    // -1 is away.
    const Row rows[] = {
        {false, 24, 100, false}, {false, 25, 100, true}, {false, 12, 355, false},
        {false, 12, 356, true},  {false, 12, 0, false},  {false, 12, -1, true},
        {true, 0, 100, false},   {true, -1, 100, true},  {true, 24, 355, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.right ? "right" : "left") << " dx=" << row.dx << " dy=" << row.dy);
        RunningPanelEnv env(side(row.right));
        panel::Tqimpa& q = env.begin();
        ASSERT_TRUE(env.running(q.t_checker));
        env.p.screen.setCursor({q.left() + row.dx, q.top() + row.dy});
        // 250 ms contain one tick of the watch and are much shorter than the hide delay, so a
        // delay that was started is still seen running here.
        env.advance(250);
        EXPECT_EQ(env.running(q.t_useless), row.away);
    }
}

TEST(AutoHideDelayTest, ZeroHideDelayHidesTenMillisecondsAfterTheWatch) {
    RunningPanelEnv env("react_hide=0\n");
    panel::Tqimpa& q = env.begin();
    // The stored zero is raised to the minimum of 10 ms, which the steps of 9 and 1 below then
    // measure.
    EXPECT_EQ(q.t_useless.interval(), 10u);
    env.p.screen.setCursor(kAway);
    env.advance(150);  // 250
    EXPECT_TRUE(env.running(q.t_useless));
    env.advance(9);
    EXPECT_FALSE(q.panelHidden);
    env.advance(1);
    env.expectState(Vis::Hiding, false);
}

TEST(AutoHideDelayTest, HidingByMenuThenTheWatchHidesOnceMoreAndStops) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin();
    q.m_hide.click();
    env.p.screen.setCursor(kAway);
    env.advance(220);
    env.expectState(Vis::Hidden, false);
    // A hide from the menu leaves the watch running, although the panel is hidden by now.
    EXPECT_TRUE(env.running(q.t_checker));
    // Enough for a watch tick, at most 250 ms away, and the hide delay of 1000 ms that it starts.
    // When that delay ends, it hides a panel that is already hidden, which must change nothing
    // except to stop the watch.
    env.advance(2000);
    EXPECT_FALSE(env.running(q.t_checker)) << "the second hide stops the watch";
    env.expectState(Vis::Hidden, false);
}

TEST(AutoHidePointerTest, FailedCursorReadsChangeNothing) {
    {
        SCOPED_TRACE("the watch with the delay counting: it goes on counting");
        RunningPanelEnv env;
        panel::Tqimpa& q = env.begin();
        env.p.screen.setCursor(kAway);
        env.advance(150);
        ASSERT_TRUE(env.running(q.t_useless));
        env.p.screen.failCursor();
        // The watch's tick at 500 falls into this span and cannot read the pointer.
        env.advance(250);
        EXPECT_TRUE(env.running(q.t_useless));
        EXPECT_TRUE(env.running(q.t_checker));
        // This ends at 1250, exactly 1000 ms after the delay began at 250. The panel is hidden by
        // then, so the failed reads neither cancelled the delay nor started it afresh.
        env.advance(750);
        EXPECT_TRUE(q.panelHidden);
    }
    {
        SCOPED_TRACE("the watch with no delay counting: none starts");
        RunningPanelEnv env;
        panel::Tqimpa& q = env.begin();
        env.p.screen.failCursor();
        // About twelve ticks of the watch pass, each without a pointer position; an unknown
        // position must not be taken for a pointer that is away.
        env.advance(3000);
        EXPECT_FALSE(env.running(q.t_useless));
        env.expectState(Vis::Shown, false);
    }
    {
        SCOPED_TRACE("the show delay: the panel stays hidden");
        RunningPanelEnv env;
        panel::Tqimpa& q = env.begin();
        env.goTo(Vis::Hidden);
        env.p.pointTo(q, sensorPoint(env));
        ASSERT_TRUE(env.running(q.t_reactor));
        env.p.screen.failCursor();
        // The delay runs out while the position is unknown. It ends without showing the panel and
        // is not started again.
        env.advance(500);
        EXPECT_FALSE(env.running(q.t_reactor));
        env.expectState(Vis::Hidden, false);
    }
}

TEST(AutoHidePointerTest, ShowDelayAfterThePointerLeftDoesNothing) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin();
    env.goTo(Vis::Hidden);
    env.p.pointTo(q, sensorPoint(env));
    env.p.leaveTo(q, {3, 300});
    // Leaving the sensor is not expected to stop the delay at once. What matters is that when the
    // 500 ms are over the pointer is no longer on the panel, so nothing is shown.
    env.advance(500);
    EXPECT_FALSE(env.running(q.t_reactor));
    env.expectState(Vis::Hidden, false);
    // Without a new move over the sensor the delay must not start again by itself.
    env.advance(5000);
    env.expectState(Vis::Hidden, false);
}

TEST(AutoHidePointerTest, ShowDelayTakesThePanelRectangleWithItsBoundsIncluded) {
    struct Row {
        bool right;
        int x;  // screen column of the pointer when the show delay ends
        bool shows;
    };
    // A hidden panel on the right stands at sw - 2, so that column and the last one count and sw -
    // 3 does not. On the left it stands at -22 and is 24 wide, which makes column 2 the last that
    // counts.
    const Row rows[] = {
        {true, kScreenW - 2, true}, {true, kScreenW - 1, true}, {true, kScreenW - 3, false}, {false, 0, true},
        {false, 1, true},           {false, 2, true},  // Left + Width of a panel at -22: the bounds count as over it
        {false, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << (row.right ? "right" : "left") << " x=" << row.x);
        RunningPanelEnv env(side(row.right));
        panel::Tqimpa& q = env.begin();
        env.goTo(Vis::Hidden);
        env.p.pointTo(q, sensorPoint(env));
        // pointTo has armed the delay; this moves the pointer without telling the panel. The
        // result therefore depends on the position read when the delay ends and not on the earlier
        // move.
        env.p.screen.setCursor({row.x, q.top() + 100});
        env.advance(500);
        env.expectState(row.shows ? Vis::Showing : Vis::Hidden, row.right);
    }
}

TEST(AutoHidePointerTest, SensorMovesDuringASlideDoNotArmTheShowDelay) {
    {
        SCOPED_TRACE("during a slide-in");
        RunningPanelEnv env("right=1\n");
        panel::Tqimpa& q = env.begin();
        env.goTo(Vis::Showing);
        // Five ticks into a slide of 23, so the panel is still moving when the pointer passes over
        // it.
        env.advance(50);
        env.p.pointTo(q, {5, 100});
        EXPECT_FALSE(env.running(q.t_reactor));
    }
    {
        SCOPED_TRACE("during a slide-out started while parked");
        RunningPanelEnv env;
        panel::Tqimpa& q = env.begin();
        env.goTo(Vis::Parked);
        q.runPanelMacro(qim_test::number(settings::PanelMacro::HidePanel), "");
        env.advance(50);
        // Fatal, since the check below would say nothing about a slide if the panel had already
        // come to rest.
        ASSERT_TRUE(env.running(q.t_slide_out));
        env.p.pointTo(q, {0, 100});
        EXPECT_FALSE(env.running(q.t_reactor));
    }
}

TEST(AutoHidePointerTest, ClickDuringTheSlideInShowsThePanelAtOnce) {
    RunningPanelEnv env("right=1\n");
    panel::Tqimpa& q = env.begin();
    env.goTo(Vis::Showing);
    env.advance(50);
    env.peer().click({5, 100});
    // Five ticks would have brought the panel to about sw - 6. The click puts it in its final
    // place instead, and the slide's next tick finds nothing left to do and ends it.
    EXPECT_EQ(q.left(), kScreenW - 24) << "the Full assembly of a shown panel places it at once";
    env.advance(10);
    env.expectState(Vis::Shown, true);
}

// --- Opposite requests during a slide ---

TEST(SlideTakeOverTest, ShowDuringASlideOutEndsShownAndNeverDimmed) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        // With automatic hiding off, the watch cannot ask for another slide-out while the two
        // requests are being tested.
        RunningPanelEnv env(side(right) + "hide=0\n");
        panel::Tqimpa& q = env.begin();
        q.m_hide.click();
        env.advance(50);
        q.m_show.click();
        EXPECT_FALSE(env.running(q.t_slide_out));
        // Read after the click, so a jump to the slide-in's starting place does not count as a
        // move in the wrong direction.
        int last = q.left();
        // 30 ticks are 300 ms, more than the 230 that the longest slide-in needs.
        for (int tick = 0; tick < 30; ++tick) {
            env.advance(10);
            // On the left Left grows as the panel comes back, from a negative value to 0, so this
            // comparison holds for the right side alone.
            if (right) {
                EXPECT_LE(q.left(), last) << "the panel only moves back in";
            }
            last = q.left();
        }
        env.expectState(Vis::Shown, right);
        // Looks at the whole history of opacities: the hidden look must not appear even for one
        // tick if the slide-out was given up before its end.
        EXPECT_FALSE(env.alphaEverWas(qim_test::kHiddenAlpha));
    }
}

TEST(SlideTakeOverTest, HideDuringASlideInEndsHiddenWithItsSensorAndOpacity) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        RunningPanelEnv env(side(right));
        panel::Tqimpa& q = env.begin();
        env.goTo(Vis::Showing);
        if (right) env.advance(50);  // on the left the slide-in has not ticked yet
        q.m_hide.click();
        EXPECT_FALSE(env.running(q.t_slide_in));
        // More than a whole slide-out from any position needs, so the panel is at rest when its
        // state is checked.
        env.advance(400);
        env.expectState(Vis::Hidden, right);
    }
}

TEST(SlideTakeOverTest, AutomaticHideDuringASlideInTakesOver) {
    // The pointer watch runs during the slide-in: with the pointer gone and a short delay it
    // asks for the slide-out while the panel still slides in.
    RunningPanelEnv env("right=1\nreact_hide=0\n");
    panel::Tqimpa& q = env.begin();
    env.goTo(Vis::Hidden);
    q.m_show.click();
    // The watch then ticks after 20 ms and the shortest hide delay adds 10, so the slide-out is
    // asked for at 30 ms, while a slide-in on the right needs 230.
    q.t_checker.setInterval(20);  // a watch tick while the slide runs
    env.advance(30);
    EXPECT_TRUE(q.panelHidden);
    EXPECT_FALSE(env.running(q.t_slide_in));
    env.advance(400);
    env.expectState(Vis::Hidden, true);
}

// --- Не скрывать ---

TEST(NoHideTest, TogglesTheWatchAndTheStoredSetting) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin();
    env.p.screen.setCursor(kAway);
    env.advance(150);
    // The delay must really be counting, or the check that the menu drops it would pass for the
    // wrong reason.
    ASSERT_TRUE(env.running(q.t_useless));
    q.m_nohide.click();
    EXPECT_TRUE(q.m_nohide.checked());
    EXPECT_FALSE(env.running(q.t_checker));
    EXPECT_FALSE(env.running(q.t_useless)) << "a counting hide delay is dropped";
    EXPECT_EQ(env.settingsValue("Qim:PA", "hide"), "0");
    // Longer than the watch's interval and the hide delay together, with the pointer still away:
    // the panel would have been hidden if either timer had survived.
    env.advance(5000);
    env.expectState(Vis::Shown, false);

    q.m_nohide.click();
    EXPECT_FALSE(q.m_nohide.checked());
    EXPECT_TRUE(env.running(q.t_checker));
    EXPECT_EQ(env.settingsValue("Qim:PA", "hide"), "1");
    // One interval of the watch, the whole hide delay and one slide tick. The pointer has been
    // away since the start, so the first tick of the restarted watch already begins the delay.
    env.advance(250 + 1000 + 10);
    EXPECT_TRUE(q.panelHidden);
}

TEST(NoHideTest, WhileHiddenStoredButTheWatchStaysOff) {
    RunningPanelEnv env("hide=0\n");
    panel::Tqimpa& q = env.begin();
    EXPECT_TRUE(q.m_nohide.checked());
    env.goTo(Vis::Hiding);
    env.advance(220);
    // Switching automatic hiding back on is stored at once, but the watch is not started for a
    // hidden panel, as it would only ask to hide it again.
    q.m_nohide.click();
    EXPECT_FALSE(q.m_nohide.checked());
    EXPECT_EQ(env.settingsValue("Qim:PA", "hide"), "1");
    EXPECT_FALSE(env.running(q.t_checker));
    env.advance(3000);
    env.expectState(Vis::Hidden, false);
}

TEST(NoHideTest, ReadOnlySettingsFileChangesMenuAndTimersWithoutAMessage) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin();
    const std::string before = env.settingsText();
    // Set after begin(), so the panel has loaded its settings normally and just the later write is
    // refused.
    env.p.files.setReadOnly(qim_test::kSettingsPath, true);
    q.m_nohide.click();  // an unscripted message box would fail the test
    EXPECT_TRUE(q.m_nohide.checked());
    EXPECT_FALSE(env.running(q.t_checker));
    EXPECT_EQ(env.settingsText(), before);
    // The second click turns the mark off although the file never took the first change, so the
    // toggle goes by the menu's own state and not by the stored value.
    q.m_nohide.click();
    EXPECT_FALSE(q.m_nohide.checked());
    EXPECT_TRUE(env.running(q.t_checker));
    EXPECT_TRUE(env.p.messages.shown().empty());
}

TEST(NoHideTest, TheOpenDialogFollows) {
    RunningPanelEnv env;
    panel::Tqimpa& q = env.begin(true);
    q.m_settingsClick();
    ASSERT_TRUE(env.dialog->visible());
    // The dialog's box says the opposite of the menu item: it is checked while automatic hiding is
    // on. Each click on the menu must therefore flip both, in opposite directions.
    EXPECT_TRUE(env.dialog->options.o_hide.checked());
    q.m_nohide.click();
    EXPECT_FALSE(env.dialog->options.o_hide.checked());
    q.m_nohide.click();
    EXPECT_TRUE(env.dialog->options.o_hide.checked());
}

// --- HideTenSeconds ---

TEST(HideTenSecondsTest, ComesBackAfterTenSecondsAlsoWhenShownEarlier) {
    {
        SCOPED_TRACE("left alone");
        RunningPanelEnv env("hide=0\n");
        panel::Tqimpa& q = env.begin();
        q.runPanelMacro(qim_test::number(settings::PanelMacro::HideTenSeconds), "");
        // The ten seconds count from the macro itself, so the slide-out takes place within them.
        // The panel is still hidden at 9999 ms and starts to slide in at 10000.
        env.advance(9999);
        env.expectState(Vis::Hidden, false);
        env.advance(1);
        env.expectState(Vis::Showing, false);
        env.advance(10);
        env.expectState(Vis::Shown, false);
        EXPECT_FALSE(env.running(q.t_tensec));
    }
    {
        SCOPED_TRACE("shown by hand after three seconds");
        RunningPanelEnv env("right=1\nhide=0\n");
        panel::Tqimpa& q = env.begin();
        q.runPanelMacro(qim_test::number(settings::PanelMacro::HideTenSeconds), "");
        // Showing the panel by hand at 3000 ms does not cancel the ten-second timer. The slide-in
        // is over by 3230, the check at 4000 finds the panel shown, and the timer still fires at
        // 10000.
        env.advance(3000);
        q.m_show.click();
        env.advance(1000);
        env.expectState(Vis::Shown, true);
        env.advance(6000);  // t_tensec: a show of a shown panel, ending on its first tick
        EXPECT_EQ(q.left(), kScreenW - 24);
        env.advance(10);
        env.expectState(Vis::Shown, true);
        EXPECT_FALSE(env.running(q.t_tensec));
        // Two more periods of ten seconds, to show that the timer fires once and does not repeat.
        env.advance(20000);
        env.expectState(Vis::Shown, true);
    }
}

}  // namespace
