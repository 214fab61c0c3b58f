// The panel at the display's scale: the whole-number scale chosen for a DPI, the places and
// sizes at each scale, the picture and the region enlarged block by block, the pointer found
// on the same button at its scaled place, the slides taking as many ticks at every scale, the
// hint's distance below the pointer, and a change of scale rebuilding the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_test_support.h"
#include "ui/dpi.h"

namespace {

using qim_test::PanelEnv;

struct ScaleRuleCase {
    int dpi;
    int screenHeight;
    int scale;
};

TEST(PanelScaleRuleTest, NearestWholeNumberThatLetsThePanelFitTheScreen) {
    const std::vector<ScaleRuleCase> cases = {
        {96, 768, 1},   {120, 768, 1},  {143, 768, 1},  {144, 1080, 2}, {168, 1080, 2}, {192, 1536, 2},
        {239, 1536, 2}, {240, 1536, 3}, {288, 1536, 3}, {72, 768, 1},   {0, 768, 1},  // below 96, and a system that reports nothing
        {192, 709, 1},  {192, 710, 2},  // 710 pixels high at 2: it must fit the screen
        {288, 1064, 2}, {288, 1065, 3},
    };
    for (const ScaleRuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI, screen " << c.screenHeight << " high");
        EXPECT_EQ(panel::panelScaleFor(c.dpi, c.screenHeight), c.scale);
    }
    EXPECT_EQ(ui::wholeScale(96), 1);
    EXPECT_EQ(ui::wholeScale(144), 2);
}

struct ScaledPlaceCase {
    const char* name;
    int dpi;
    int screenWidth;
    int screenHeight;
    const char* settings;
    ui::Rect bounds;
};

class ScaledPlacementTest : public ::testing::TestWithParam<ScaledPlaceCase> {};

TEST_P(ScaledPlacementTest, ShowHandlerPlacesThePanelAtTheScale) {
    const ScaledPlaceCase& c = GetParam();
    PanelEnv env;
    env.p.screen.setSize(c.screenWidth, c.screenHeight);
    env.p.screen.setDpi(c.dpi);
    env.settings(c.settings);
    panel::Tqimpa& q = env.start();
    EXPECT_EQ(q.bounds(), c.bounds);
    ASSERT_FALSE(env.peer().shownAt().empty());
    EXPECT_EQ(env.peer().shownAt().front(), c.bounds) << "the panel is first seen at its place";
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledPlacementTest,
    ::testing::Values(
        ScaledPlaceCase{"dpi96_left", 96, 1024, 768, "", {0, 207, 24, 355}},
        ScaledPlaceCase{"dpi120_right", 120, 1280, 1024, "[Qim:PA]\nright=1\n", {1256, 335, 24, 355}},
        ScaledPlaceCase{"dpi144_right", 144, 1920, 1080, "[Qim:PA]\nright=1\n", {1872, 185, 48, 710}},
        ScaledPlaceCase{"dpi192_left", 192, 2048, 1536, "", {0, 413, 48, 710}},
        ScaledPlaceCase{"dpi192_right", 192, 2048, 1536, "[Qim:PA]\nright=1\n", {2000, 413, 48, 710}},
        // The stored offset is in the panel's own pixels: 100 moves it 200 screen pixels.
        ScaledPlaceCase{"dpi192_offset", 192, 2048, 1536, "[Qim:PA]\noffset=100\n", {0, 613, 48, 710}},
        ScaledPlaceCase{"dpi192_offset_up", 192, 2048, 1536, "[Qim:PA]\noffset=-7\n", {0, 399, 48, 710}},
        ScaledPlaceCase{"dpi192_parked_right", 192, 2048, 1536, "[Qim:PA]\nright=1\nshow=0\n", {2046, 413, 2, 710}},
        ScaledPlaceCase{"dpi192_parked_left", 192, 2048, 1536, "[Qim:PA]\nshow=0\n", {0, 413, 2, 710}},
        ScaledPlaceCase{"dpi192_screen_too_low", 192, 1024, 700, "[Qim:PA]\nright=1\n", {1000, 173, 24, 355}},
        ScaledPlaceCase{"dpi288_right", 288, 3840, 2160, "[Qim:PA]\nright=1\n", {3768, 548, 72, 1065}}),
    [](const ::testing::TestParamInfo<ScaledPlaceCase>& paramInfo) { return paramInfo.param.name; });

// One panel at 96 DPI and one at 192 on the same screen with the same settings.
struct TwoScales {
    // With `theme`, the text of an external theme's file, the panel loads that theme.
    explicit TwoScales(const std::string& settings, const std::string& theme = "") {
        for (PanelEnv* env : {&at96, &at192}) {
            env->p.screen.setSize(2048, 1536);
            if (theme.empty()) {
                env->settings(settings);
            } else {
                env->settings(settings + "skin_ext=1\nskin_qif=" + qim_test::kThemePath + "\n");
                qim_test::writeTheme(*env, qim_test::kThemePath, qim_test::kThemeDir, theme);
            }
        }
        at192.p.screen.setDpi(192);
        at96.start();
        at192.start();
        at96.p.backend.advance(100);
        at192.p.backend.advance(100);
    }
    PanelEnv at96;
    PanelEnv at192;
};

// Every pixel of `big` is the pixel of `small` it covers: blocks of `scale` x `scale`.
void expectBlocks(const gfx::Bitmap& small, const gfx::Bitmap& big, int scale) {
    ASSERT_EQ(big.width(), small.width() * scale);
    ASSERT_EQ(big.height(), small.height() * scale);
    int wrong = 0;
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            if (big.pixel(x, y) != small.pixel(x / scale, y / scale) && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is not the block of " << x / scale << "," << y / scale;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PanelScaleTest, PictureIsTheNinetySixDpiPictureInSquareBlocks) {
    for (const char* side : {"right=0\n", "right=1\n"}) {
        SCOPED_TRACE(side);
        TwoScales panels(std::string("[Qim:PA]\nhide=0\n") + side);
        const gfx::Bitmap small = panels.at96.peer().paint();
        ASSERT_EQ(small.width(), 24);
        // The built-in theme is not one colour: the comparison sees the blocks' places.
        bool varied = false;
        for (int y = 0; y < small.height() && !varied; ++y) varied = small.pixel(0, y) != small.pixel(12, 100);
        EXPECT_TRUE(varied);
        expectBlocks(small, panels.at192.peer().paint(), 2);
    }
}

// The window's shape at 192 DPI is the 96-DPI shape with every pixel a 2 x 2 block, for each
// theme shape and side: the same polygon, cut at the panel's own pixels, its cut or rounded
// corners going down in stairs two pixels wide and two high.
TEST(PanelScaleTest, RegionIsTheNinetySixDpiRegionInBlocks) {
    const char* const themes[] = {"", "[skin]\nshape=1\n", "[skin]\nshape=2\n"};
    for (const char* theme : themes) {
        for (const bool right : {false, true}) {
            SCOPED_TRACE(std::string(right ? "right " : "left ") + theme);
            std::string settings = std::string("[Qim:PA]\n") + (right ? "right=1\n" : "");
            TwoScales panels(settings, theme);
            ui::headless::HeadlessFormPeer& small = panels.at96.peer();
            ui::headless::HeadlessFormPeer& big = panels.at192.peer();
            const bool rounded = std::string(theme).find("shape=2") != std::string::npos;
            const bool rectangle = std::string(theme).find("shape=1") != std::string::npos;
            ASSERT_EQ(small.region().size(), rounded ? 10u : 4u) << "the theme's own shape";
            EXPECT_EQ(big.region(), small.region()) << "cut at the panel's own pixels";
            EXPECT_EQ(big.regionScale(), 2);
            EXPECT_EQ(small.regionScale(), 1);
            int wrong = 0;
            int outside = 0;
            for (int y = 0; y < 2 * panel::kPanelHeight; ++y) {
                for (int x = 0; x < 2 * panel::kPanelWidth; ++x) {
                    const bool in = big.regionContains({x, y});
                    if (!in) ++outside;
                    if (in != small.regionContains({x / 2, y / 2}) && wrong++ < 5) {
                        ADD_FAILURE() << "window pixel " << x << "," << y << " is not the block of " << x / 2 << ","
                                      << y / 2;
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
            // Each window row's first and last pixel inside start and end a block, and the
            // rows go in pairs.
            for (int y = 0; y < 2 * panel::kPanelHeight; ++y) {
                int first = -1;
                int last = -1;
                for (int x = 0; x < 2 * panel::kPanelWidth; ++x) {
                    if (!big.regionContains({x, y})) continue;
                    if (first < 0) first = x;
                    last = x;
                }
                if (first < 0) continue;
                EXPECT_EQ(first % 2, 0) << "row " << y;
                EXPECT_EQ(last % 2, 1) << "row " << y;
                for (int x = 0; x < 2 * panel::kPanelWidth; ++x) {
                    EXPECT_EQ(big.regionContains({x, y}), big.regionContains({x, y ^ 1})) << x << "," << y;
                }
            }
            if (rectangle) {
                EXPECT_EQ(outside, 0) << "the whole rectangle";
            } else {
                EXPECT_GT(outside, 0) << "the corners are cut";
            }
        }
    }
}

TEST(PanelScaleTest, PointerFindsTheButtonAtItsScaledPlace) {
    TwoScales panels(
        "[Qim:PA]\nhide=0\n[Qim:PA:15]\naction=1\nshell=tool15.exe\n[Qim:PA:14]\naction=1\nshell=tool14.exe\n");
    PanelEnv& env = panels.at192;
    panel::Tqimpa& q = *env.qimpa;
    const ui::Point icon15 = PanelEnv::iconCentre(15);
    // The last screen pixels of button 14 and the first of button 15, at twice their places.
    const int firstRowOf15 = 2 * (panel::kButtonTop + 20 * 14);
    env.p.pointTo(q, {20, firstRowOf15 - 1});
    EXPECT_EQ(q.hoverItem, 14);
    env.p.pointTo(q, {20, firstRowOf15});
    EXPECT_EQ(q.hoverItem, 15);
    EXPECT_TRUE(q.b(15).picture().samePixels(q.i_on.picture()));
    env.peer().click({icon15.x * 2, icon15.y * 2});
    EXPECT_EQ(env.p.process.winExecs(), std::vector<std::string>{"tool15.exe"});
    // The hide button's screen pixels lead to it, not to the face beside it.
    env.p.pointTo(q, {2 * q.i_hide.left(), 2 * q.i_hide.top()});
    EXPECT_EQ(q.hoverItem, panel::kHideItem);
    env.p.pointTo(q, {2 * q.i_hide.left() - 1, 2 * q.i_hide.top()});
    EXPECT_EQ(q.hoverItem, panel::kNoItem);
}

TEST(PanelScaleTest, HintStandsBelowThePointerByTheScaledMargin) {
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        PanelEnv env;
        env.p.screen.setSize(2048, 1536);
        env.p.screen.setDpi(dpi);
        env.settings("[Qim:PA]\nhide=0\nwait=100\n[Qim:PA:15]\nhint=Пятнадцатая\n");
        panel::Tqimpa& q = env.start();
        env.p.backend.advance(100);
        const int k = dpi / 96;
        const ui::Point icon = PanelEnv::iconCentre(15);
        env.p.pointTo(q, {icon.x * k, icon.y * k});
        env.p.backend.advance(100);
        ASSERT_TRUE(env.p.backend.currentHint().has_value());
        EXPECT_EQ(env.p.backend.currentHint()->text, "Пятнадцатая");
        EXPECT_EQ(env.p.backend.currentHint()->screen, (ui::Point{icon.x * k, q.top() + icon.y * k + 20 * k}));
    }
}

struct SlideCount {
    int ticks = 0;
    int endLeft = 0;
    int endWidth = 0;
};

// Runs a slide to its end tick by tick.
SlideCount runSlide(PanelEnv& env, ui::Timer& slide) {
    SlideCount count;
    while (env.p.backend.timerRunning(slide) && count.ticks < 1000) {
        env.p.backend.advance(10);
        ++count.ticks;
    }
    count.endLeft = env.qimpa->left();
    count.endWidth = env.qimpa->width();
    return count;
}

TEST(PanelScaleTest, SlidesTakeAsManyTicksAtEveryScale) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        TwoScales panels(right ? "[Qim:PA]\nhide=0\nright=1\noffset=37\n" : "[Qim:PA]\nhide=0\noffset=-5\n");
        for (PanelEnv* env : {&panels.at96, &panels.at192}) {
            const int k = env == &panels.at96 ? 1 : 2;
            SCOPED_TRACE(k);
            panel::Tqimpa& q = *env->qimpa;
            const int top = q.top();
            q.m_hide.click();
            const SlideCount out = runSlide(*env, q.t_slide_out);
            EXPECT_EQ(out.ticks, 22);
            EXPECT_EQ(out.endLeft, right ? 2048 - 2 * k : -22 * k) << "two of the panel's columns stay on the screen";
            EXPECT_EQ(out.endWidth, 24 * k);
            // The sensor over the columns left on the screen shows the panel again.
            env->p.screen.setCursor({right ? 2047 : 0, top + 100});
            env->peer().mouseMove({right ? k : 23 * k, 100});
            env->p.backend.advance(500);
            EXPECT_FALSE(q.panelHidden);
            const SlideCount in = runSlide(*env, q.t_slide_in);
            EXPECT_EQ(in.ticks, right ? 23 : 1);
            EXPECT_EQ(in.endLeft, right ? 2048 - 24 * k : 0);
            EXPECT_EQ(in.endWidth, 24 * k);
            EXPECT_EQ(q.top(), top) << "the second assembly keeps the height, in the panel's own pixels";
        }
    }
}

TEST(PanelScaleTest, AChangeOfScaleRebuildsThePanelAndBackAgainIsAsBefore) {
    PanelEnv env;
    env.p.screen.setSize(2048, 1536);
    env.settings("[Qim:PA]\nright=1\noffset=30\n[Qim:PA:15]\nhint=x\n");
    panel::Tqimpa& q = env.start();
    env.p.backend.advance(100);
    const ui::Rect before = q.bounds();
    const std::vector<ui::Point> regionBefore = env.peer().region();
    const gfx::Bitmap pictureBefore = env.peer().paint();
    EXPECT_EQ(before, (ui::Rect{2024, 768 - 177 + 30, 24, 355}));

    env.p.screen.setDpi(192);
    env.peer().dpiChanged(192);
    EXPECT_EQ(q.bounds(), (ui::Rect{2000, 768 - 355 + 60, 48, 710}));
    EXPECT_EQ(env.peer().bounds(), q.bounds());
    expectBlocks(pictureBefore, env.peer().paint(), 2);
    EXPECT_EQ(env.peer().region(), regionBefore);
    EXPECT_EQ(env.peer().regionScale(), 2);

    env.p.screen.setDpi(96);
    env.peer().dpiChanged(96);
    EXPECT_EQ(q.bounds(), before);
    EXPECT_EQ(env.peer().region(), regionBefore);
    EXPECT_TRUE(env.peer().paint().samePixels(pictureBefore));
}

struct DisplayChangeCase {
    const char* name;
    const char* settings;
    bool hide;  // hidden (slid out) before the change
    ui::Rect after;
};

TEST(PanelDisplayChangeTest, PanelIsPlacedAgainOnTheNewScreen) {
    const std::vector<DisplayChangeCase> cases = {
        {"shown right", "[Qim:PA]\nhide=0\nright=1\noffset=20\n", false, {1256, 512 - 177 + 20, 24, 355}},
        {"shown left", "[Qim:PA]\nhide=0\noffset=-20\n", false, {0, 512 - 177 - 20, 24, 355}},
        // A hidden panel comes back parked at the new edge, where the pointer still finds it.
        {"hidden right", "[Qim:PA]\nhide=0\nright=1\n", true, {1279, 512 - 177, 1, 355}},
        {"hidden left", "[Qim:PA]\nhide=0\n", true, {0, 512 - 177, 1, 355}},
    };
    for (const DisplayChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PanelEnv env;
        env.settings(c.settings);
        panel::Tqimpa& q = env.start();
        env.p.backend.advance(100);
        if (c.hide) {
            q.m_hide.click();
            env.p.backend.advance(300);
            ASSERT_FALSE(env.p.backend.timerRunning(q.t_slide_out));
        }
        env.p.screen.setSize(1280, 1024);
        env.peer().displayChanged();
        EXPECT_EQ(q.bounds(), c.after);
        EXPECT_EQ(q.panelHidden, c.hide);
        // Back to the smaller screen: at its right edge again, not off it.
        env.p.screen.setSize(1024, 768);
        env.peer().displayChanged();
        EXPECT_EQ(q.left(), c.after.left == 0 ? 0 : 1024 - c.after.width);
    }
}

TEST(PanelDisplayChangeTest, DialogComesBackOntoASmallerScreen) {
    PanelEnv env;
    env.p.screen.setSize(2048, 1536);
    env.start(true);
    dialog::Tsettings& d = *env.dialog;
    d.show();
    d.setBounds({1500, 1200, d.width(), d.height()});
    const ui::Rect inside{100, 50, d.width(), d.height()};
    d.setBounds(inside);
    env.p.screen.setSize(1024, 768);
    env.p.peerOf(d).displayChanged();
    EXPECT_EQ(d.bounds(), inside) << "a window on the new screen stays where it is";
    d.setBounds({1500, 1200, d.width(), d.height()});
    env.p.peerOf(d).displayChanged();
    EXPECT_EQ(d.bounds(), (ui::Rect{1024 - d.width(), 768 - d.height(), d.width(), d.height()}));
    d.setBounds({-300, -40, d.width(), d.height()});
    env.p.peerOf(d).displayChanged();
    EXPECT_EQ(d.bounds(), (ui::Rect{0, 0, d.width(), d.height()}));
}

TEST(PanelScaleTest, AManagerPushingTheParkedPanelOffTheEdgeLeavesTwoScaledColumns) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        PanelEnv env;
        env.p.screen.setSize(2048, 1536);
        env.p.screen.setDpi(192);
        env.settings(right ? "[Qim:PA]\nright=1\nshow=0\n" : "[Qim:PA]\nshow=0\n");
        panel::Tqimpa& q = env.create();
        // Every parked (two pixels wide) window at the edge is moved wholly off the screen.
        env.peer().setWindowManager([right](const ui::Rect& r) {
            if (r.width != 2) return r;
            if (right && r.left + r.width == 2048) return ui::Rect{r.left + 2, r.top, r.width, r.height};
            if (!right && r.left == 0) return ui::Rect{-2, r.top, r.width, r.height};
            return r;
        });
        q.show();
        env.peer().settleWindowManager();
        EXPECT_EQ(env.peer().bounds(), (ui::Rect{right ? 2048 - 4 : -44, 413, 48, 710}));
    }
}

}  // namespace
