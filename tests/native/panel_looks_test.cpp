// The buttons' idle, hover and pressed looks as the pointer moves, presses and leaves, the
// highlight cleared by `t_out`, what a move repaints, and the hints on the icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_test_support.h"

namespace {

using qim_test::PanelEnv;

class LooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.settings("[Qim:PA]\nhide=0\n[Qim:PA:2]\nhint=Проводник\n");
        q = &env.start();
        // The show handler's repeat at 100 ms rebuilds the panel; the tests start after it.
        env.p.backend.advance(100);
        ASSERT_FALSE(q->t_offset.enabled());
    }
    // 'o' idle, 'h' hover, 'd' pressed, '?' anything else.
    char look(int n) const {
        const gfx::Bitmap& p = q->b(n).picture();
        if (p.samePixels(q->i_of.picture())) return 'o';
        if (p.samePixels(q->i_on.picture())) return 'h';
        if (p.samePixels(q->i_dn.picture())) return 'd';
        return '?';
    }
    char hideLook() const {
        const gfx::Bitmap& p = q->i_hide.picture();
        if (p.samePixels(q->j_of.picture())) return 'o';
        if (p.samePixels(q->j_on.picture())) return 'h';
        if (p.samePixels(q->j_dn.picture())) return 'd';
        return '?';
    }
    // The looks of buttons 1 to 15 and then the hide button.
    std::string looks() const {
        std::string s;
        for (int n = 1; n <= 15; ++n) s += look(n);
        return s + hideLook();
    }
    void moveTo(ui::Point client) { env.p.pointTo(*q, client); }
    static ui::Point onButton(int n) { return PanelEnv::iconCentre(n); }
    static constexpr ui::Point kHide{12, 333};
    static constexpr ui::Point kFace{12, 10};

    PanelEnv env;
    panel::Tqimpa* q = nullptr;
};

constexpr const char* kAllIdle = "oooooooooooooooo";

TEST_F(LooksTest, TheThreeLooksDiffer) {
    ASSERT_FALSE(q->i_of.picture().samePixels(q->i_on.picture()));
    ASSERT_FALSE(q->i_of.picture().samePixels(q->i_dn.picture()));
    ASSERT_FALSE(q->j_of.picture().samePixels(q->j_on.picture()));
    EXPECT_EQ(looks(), kAllIdle);
    EXPECT_EQ(q->hoverItem, -1);
    EXPECT_FALSE(q->buttonPressed);
}

TEST_F(LooksTest, StraightFromOneButtonToTheNext) {
    moveTo(onButton(3));
    EXPECT_EQ(looks(), "oohooooooooooooo");
    EXPECT_EQ(q->hoverItem, 3);
    EXPECT_TRUE(q->t_out.enabled());
    moveTo(PanelEnv::buttonRim(4));
    EXPECT_EQ(looks(), "ooohoooooooooooo");
    EXPECT_EQ(q->hoverItem, 4);
    // The rendered picture shows the hover look on button 4 only.
    const gfx::Bitmap picture = env.render();
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(0, 27 + 60), q->i_on.picture().pixel(0, 0)));
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(0, 27 + 40), q->i_of.picture().pixel(0, 0)));
}

TEST_F(LooksTest, FromAButtonOntoTheHideButtonAndTheTexture) {
    moveTo(onButton(15));
    moveTo(kHide);
    EXPECT_EQ(looks(), "oooooooooooooooh");
    EXPECT_EQ(q->hoverItem, 0);
    moveTo(onButton(1));
    EXPECT_EQ(looks(), "hooooooooooooooo");
    moveTo(kFace);
    EXPECT_EQ(looks(), kAllIdle);
    EXPECT_EQ(q->hoverItem, -1);
    EXPECT_FALSE(q->t_out.enabled());
}

TEST_F(LooksTest, LeavingSidewaysClearsWithinAQuarterSecond) {
    moveTo(onButton(5));
    env.p.backend.advance(100);
    env.p.leaveTo(*q, {30, 310});  // beyond the panel's right edge (0 + 24)
    EXPECT_EQ(look(5), 'h');
    env.p.backend.advance(150);  // the tick 250 ms after the move
    EXPECT_EQ(looks(), kAllIdle);
    EXPECT_EQ(q->hoverItem, -1);
    EXPECT_FALSE(q->t_out.enabled());
}

TEST_F(LooksTest, OutTimerBoundsAreInclusive) {
    struct Case {
        ui::Point screen;
        bool cleared;
    };
    // The panel stands at 0,207 with 24x355.
    for (const Case& c : {Case{{24, 300}, false}, Case{{25, 300}, true}, Case{{10, 207 + 355}, false},
                          Case{{10, 207 + 356}, true}, Case{{10, 206}, true}, Case{{-1, 300}, true}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        moveTo(onButton(6));
        env.p.screen.setCursor(c.screen);
        env.p.backend.advance(250);
        EXPECT_EQ(look(6), c.cleared ? 'o' : 'h');
        moveTo(kFace);
    }
}

TEST_F(LooksTest, OutTimerDoesNothingWhenThePointerCannotBeRead) {
    moveTo(onButton(6));
    env.p.screen.failCursor();
    env.p.backend.advance(1000);
    EXPECT_EQ(look(6), 'h');
    EXPECT_TRUE(q->t_out.enabled());
}

TEST_F(LooksTest, LeftPressShowsPressedAndReleaseResetsAll) {
    moveTo(onButton(2));
    env.peer().mouseDown(ui::MouseButton::Left, onButton(2));
    EXPECT_EQ(look(2), 'd');
    EXPECT_TRUE(q->buttonPressed);
    EXPECT_FALSE(q->t_out.enabled());
    EXPECT_EQ(q->hoverItem, 2);
    env.peer().mouseUp(ui::MouseButton::Left, onButton(2));
    EXPECT_EQ(looks(), kAllIdle);
    EXPECT_FALSE(q->buttonPressed);
    // The next move lights it again without a reset, as hoverItem still names it.
    moveTo(onButton(2));
    EXPECT_EQ(look(2), 'h');
}

TEST_F(LooksTest, RightPressShowsNoPressedLookButTheReleaseResets) {
    moveTo(onButton(7));
    env.peer().mouseDown(ui::MouseButton::Right, onButton(7));
    EXPECT_EQ(look(7), 'h');
    EXPECT_FALSE(q->buttonPressed);
    EXPECT_TRUE(q->t_out.enabled());
    env.p.backend.scriptMenuChoice("");
    env.peer().mouseUp(ui::MouseButton::Right, onButton(7));
    EXPECT_EQ(looks(), kAllIdle);
    EXPECT_EQ(env.p.backend.menusShown().size(), 1u);
}

TEST_F(LooksTest, HeldLeftButtonFreezesTheLooks) {
    moveTo(onButton(5));
    env.peer().mouseDown(ui::MouseButton::Left, onButton(5));
    for (ui::Point p : {onButton(6), onButton(9), kFace, PanelEnv::buttonRim(1)}) {
        moveTo(p);
        EXPECT_EQ(looks(), "oooodooooooooooo");
    }
    EXPECT_EQ(q->hoverItem, 5);
    env.peer().mouseUp(ui::MouseButton::Left, PanelEnv::buttonRim(1));
    EXPECT_EQ(looks(), kAllIdle);
}

TEST_F(LooksTest, HideButtonPressAndRelease) {
    moveTo(kHide);
    env.peer().mouseDown(ui::MouseButton::Left, kHide);
    EXPECT_EQ(hideLook(), 'd');
    EXPECT_FALSE(q->t_out.enabled());
    env.peer().mouseUp(ui::MouseButton::Left, kHide);
    EXPECT_EQ(hideLook(), 'o');
    // The right button presses it too.
    env.peer().mouseDown(ui::MouseButton::Right, kHide);
    EXPECT_EQ(hideLook(), 'd');
    env.p.backend.scriptMenuChoice("");
    env.peer().mouseUp(ui::MouseButton::Right, kHide);
    EXPECT_EQ(hideLook(), 'o');
}

TEST_F(LooksTest, AMoveOverAButtonRepaintsThatButtonOnly) {
    // The first move after start-up resets item -1, which touches nothing else.
    env.peer().clearInvalidated();
    moveTo(onButton(1));
    const ui::Rect button1{0, 27, 24, 20};
    ASSERT_FALSE(env.peer().invalidated().empty());
    for (const ui::Rect& r : env.peer().invalidated()) EXPECT_EQ(r, button1);
    EXPECT_EQ(looks(), "hooooooooooooooo");

    // Moving on over the same button repaints it again, and only it.
    env.peer().clearInvalidated();
    moveTo(PanelEnv::buttonRim(1));
    ASSERT_FALSE(env.peer().invalidated().empty());
    for (const ui::Rect& r : env.peer().invalidated()) EXPECT_EQ(r, button1);

    // Onto button 3: button 1 goes idle and button 3 lights; nothing else is repainted.
    env.peer().clearInvalidated();
    moveTo(onButton(3));
    for (const ui::Rect& r : env.peer().invalidated()) {
        EXPECT_TRUE(r == button1 || r == (ui::Rect{0, 67, 24, 20})) << r.left << "," << r.top;
    }
}

TEST_F(LooksTest, HintsShowOnIconsOnly) {
    // Resting on the rim of button 2 shows nothing.
    moveTo(PanelEnv::buttonRim(2));
    env.p.backend.advance(3000);
    EXPECT_FALSE(env.p.backend.currentHint().has_value());
    // Resting on its icon shows the hint after the pause, on the info-tip colour.
    moveTo(onButton(2));
    env.p.backend.advance(999);
    EXPECT_FALSE(env.p.backend.currentHint().has_value());
    env.p.backend.advance(1);
    ASSERT_TRUE(env.p.backend.currentHint().has_value());
    EXPECT_EQ(env.p.backend.currentHint()->text, "Проводник");
    EXPECT_EQ(env.p.backend.currentHint()->background, ui::kClInfoBk);
    // It goes after the hint time.
    env.p.backend.advance(5000);
    EXPECT_FALSE(env.p.backend.currentHint().has_value());
    // A button without a hint and the hide button show none.
    moveTo(onButton(3));
    env.p.backend.advance(2000);
    moveTo(kHide);
    env.p.backend.advance(2000);
    EXPECT_FALSE(env.p.backend.currentHint().has_value());
}

TEST(LooksSensorTest, TheSensorOfAHiddenPanelTakesTheMoves) {
    PanelEnv env;
    env.settings("[Qim:PA]\nshow=0\n");
    panel::Tqimpa& q = env.start();
    env.p.pointTo(q, {0, 100});
    for (int n = 1; n <= 15; ++n) EXPECT_TRUE(q.b(n).picture().samePixels(q.i_of.picture())) << n;
    EXPECT_EQ(q.hoverItem, -1);
    EXPECT_FALSE(q.t_out.enabled());
}

}  // namespace
