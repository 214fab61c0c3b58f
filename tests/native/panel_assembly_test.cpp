// The panel's assembly from the settings file: the picture it renders (built-in theme, icons
// composed onto the idle button), hints, hot keys, delays, hint behaviour, transparency,
// automatic hiding, help items, and what the three modes leave alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/compose.h"
#include "panel_test_support.h"
#include "themes/theme_apply.h"

namespace {

using panel::AssemblyMode;
using qim_test::kProgramFolder;
using qim_test::PanelEnv;

// Fetches the expected picture through the theme's own resource loader. A missing one is recorded
// as a failure and returned as an empty bitmap, whose size then stops expectArea before it
// compares pixels.
gfx::Bitmap builtin(PanelEnv& env, const char* name) {
    std::optional<gfx::Bitmap> b = themes::loadResourceBitmap(env.p.resources, name);
    EXPECT_TRUE(b.has_value()) << name;
    return b ? *b : gfx::Bitmap();
}

std::string iconPath(int n) { return kProgramFolder + "ico" + std::to_string(n) + ".bmp"; }

// The part of the panel's picture at `area`.
void expectArea(const gfx::Bitmap& picture, const ui::Rect& area, const gfx::Bitmap& expected, const char* what) {
    // The ASSERTs below leave this helper, not the test that called it. They come first because
    // the loop takes its range from `area` and would read outside an `expected` of another size.
    SCOPED_TRACE(what);
    ASSERT_EQ(expected.width(), area.width);
    ASSERT_EQ(expected.height(), area.height);
    int wrong = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // The order of the conditions matters: `wrong` grows for each differing pixel, but
            // just the first three are printed. With 50 wrong pixels there are three messages, and
            // the final check still reports 50. Alpha is ignored, as sameRgb compares colours.
            if (!gfx::sameRgb(picture.pixel(area.left + x, area.top + y), expected.pixel(x, y)) && wrong++ < 3) {
                ADD_FAILURE() << "pixel " << area.left + x << "," << area.top + y << " is " << std::hex
                              << picture.pixel(area.left + x, area.top + y) << ", expected " << expected.pixel(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(AssemblyPictureTest, BuiltInThemeInAnEmptyFolder) {
    PanelEnv env;
    env.start();
    const gfx::Bitmap picture = env.render();

    // The texture's columns, above the first button and below the hide button.
    const int columns[24] = {120, 133, 142, 142, 142, 142, 142, 142, 142, 142, 142, 142,
                             142, 142, 142, 142, 142, 142, 142, 142, 142, 142, 133, 120};
    // Rows 0, 10 and 26 lie above the first button, which begins at row 27. The hide button takes
    // rows 328 to 337, so 340 and 354 lie below it; 354 is the last row of the 355-pixel panel.
    for (int y : {0, 10, 26, 340, 354}) {
        for (int x = 0; x < 24; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFFu, gfx::rgb(columns[x], columns[x], columns[x]) & 0xFFFFFFu);
        }
    }
    // Every button shows the idle picture, and the blank icons let it show through whole.
    const gfx::Bitmap idle = builtin(env, "btn_of");
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        expectArea(picture, {0, PanelEnv::buttonTop(n), panel::kPanelWidth, panel::kButtonHeight}, idle, "button");
    }
    // The hide button is 10 pixels wide in a 24-pixel panel, so column 7 centres it.
    expectArea(picture, {7, 328, 10, 10}, builtin(env, "bhd_of"), "hide button");
}

TEST(AssemblyPictureTest, IconPixelsOfTheMaskColourShowTheIdleButton) {
    PanelEnv env;
    // Red fills the icon and acts as its mask colour. The blue square tests pixels in the middle,
    // and the green one at 15,15 shows that the last row and column are not cut off.
    gfx::Bitmap icon(16, 16, gfx::rgb(255, 0, 0));
    for (int y = 6; y < 10; ++y) {
        for (int x = 6; x < 10; ++x) icon.setPixel(x, y, gfx::rgb(0, 0, 255));
    }
    icon.setPixel(15, 15, gfx::rgb(0, 255, 0));
    env.putBitmap(iconPath(3), icon);
    env.start();

    const gfx::Bitmap idle = builtin(env, "btn_of");
    const gfx::Bitmap picture = env.render();
    // Buttons are 20 pixels high and the first starts at row 27, so button 3 starts at 27 + 2 * 20
    // = 67. Its icon lies 4 to the right and 2 down inside it, which is where the offsets below
    // come from.
    const int top = 27 + 40;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const gfx::Pixel shown = picture.pixel(4 + x, top + 2 + y);
            const gfx::Pixel own = icon.pixel(x, y);
            // Icon pixel 0,0 is red, so the panel must show pixel 4,2 of the idle button there;
            // pixel 6,6 is blue and must come through unchanged.
            if (own == gfx::rgb(255, 0, 0)) {
                EXPECT_TRUE(gfx::sameRgb(shown, idle.pixel(x + 4, y + 2)));
            } else {
                EXPECT_TRUE(gfx::sameRgb(shown, own));
            }
        }
    }
    // The other buttons keep their blank icons.
    expectArea(picture, {0, 27, 24, 20}, idle, "button 1");
}

TEST(AssemblyPictureTest, BlankIconWhenTheFileIsMissingOrNoBitmap) {
    PanelEnv env;
    // Three ways to have no usable icon: text instead of a bitmap for button 1, an empty file for
    // button 2, and no file at all for buttons 4 and 15.
    env.p.files.setFile(iconPath(1), std::string("this is no bitmap"));
    env.p.files.setFile(iconPath(2), std::string());
    // The grey fill is this icon's mask colour, as red is in the test above: the mask follows the
    // icon and is not one fixed colour. That is why the expected picture below differs from the
    // blank one in the blue pixel alone.
    gfx::Bitmap small(8, 8, gfx::rgb(9, 9, 9));
    small.setPixel(3, 3, gfx::rgb(0, 0, 255));
    env.putBitmap(iconPath(5), small);
    panel::Tqimpa& q = env.start();

    // A blank icon is the part of the idle button that lies under it, 16x16 from 4,2, so the panel
    // looks as if no icon were there.
    const gfx::Bitmap blank = q.i_of.picture().copy({4, 2, 16, 16});
    for (int n : {1, 2, 4, 15}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(q.icon(n).picture().samePixels(blank));
    }
    // An icon smaller than 16x16 is transparent where it has no pixels.
    gfx::Bitmap expected = blank;
    expected.setPixel(3, 3, gfx::rgb(0, 0, 255));
    EXPECT_TRUE(q.icon(5).picture().samePixels(expected));
    EXPECT_TRUE(q.i_buf.picture().empty());
}

TEST(IconCompositionTest, UsesTheIdleButtonUnscaledAtPlusFourPlusTwo) {
    // The colour of each button pixel tells its position: red is 5 * x and green 5 * y, at most
    // 235 and 195, so nothing overflows a channel. A shifted or scaled copy would therefore show
    // up as a wrong colour.
    gfx::Bitmap button(48, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) button.setPixel(x, y, gfx::rgb(x * 5, y * 5, 77));
    }
    gfx::Bitmap icon(16, 16, gfx::rgb(255, 0, 0));
    icon.setPixel(0, 5, gfx::rgb(1, 1, 1));
    // An icon pixel of the list's background colour shows the button as well.
    icon.setPixel(7, 7, gfx::kIconListBackground);
    const gfx::Bitmap composed = gfx::composeIcon(icon, button);
    ASSERT_EQ(composed.width(), 16);
    ASSERT_EQ(composed.height(), 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Icon pixel 0,0 must show button pixel 4,2, which is rgb(20, 10, 77). Pixel 7,7, set
            // to the list's background colour above, falls under the same formula and gives
            // rgb(55, 45, 77).
            const gfx::Pixel expected = (x == 0 && y == 5) ? gfx::rgb(1, 1, 1) : gfx::rgb((x + 4) * 5, (y + 2) * 5, 77);
            EXPECT_TRUE(gfx::sameRgb(composed.pixel(x, y), expected));
        }
    }
    // A button smaller than the icon's place reads black beyond its edge.
    const gfx::Bitmap tiny = gfx::composeIcon(icon, gfx::Bitmap(6, 4, gfx::rgb(50, 50, 50)));
    // Icon pixel 0,0 reads 4,2 of the 6x4 button, which is still inside. Pixel 2,2 reads 6,4, one
    // past the last column and the last row.
    EXPECT_TRUE(gfx::sameRgb(tiny.pixel(0, 0), gfx::rgb(50, 50, 50)));
    EXPECT_TRUE(gfx::sameRgb(tiny.pixel(2, 2), gfx::rgb(0, 0, 0)));
}

TEST(AssemblyPictureTest, NonStandardIdleButtonComposesFromItsOwnPixels) {
    PanelEnv env;
    qim_test::writeTheme(env, qim_test::kThemePath, qim_test::kThemeDir, "[info]\nname=Big\n");
    gfx::Bitmap button(48, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) button.setPixel(x, y, gfx::rgb(x * 5, y * 5, 77));
    }
    env.putBitmap(qim_test::kThemeDir + "btn_of.bmp", button);
    // The theme is read during the assembly, so its files and the two settings that select it must
    // be in place before start().
    env.settings("[Qim:PA]\nskin_ext=1\nskin_qif=" + qim_test::kThemePath + "\n");
    panel::Tqimpa& q = env.start();

    // Fatal, because the icon comparison below proves nothing unless the theme's large button was
    // really loaded.
    ASSERT_TRUE(q.i_of.picture().samePixels(button));
    EXPECT_TRUE(q.icon(7).picture().samePixels(button.copy({4, 2, 16, 16})));
    // The button itself is shown stretched (halved) and so differs from the icon's pixels.
    const gfx::Bitmap picture = env.render();
    // The 48x40 button is shown at 24x20, so shown pixel 23,19 comes from source pixel 46,38. At
    // 4,2 inside the button the icon begins: the stretched button would give source pixel 8,4
    // there, but the icon was composed from the unscaled one and shows 4,2.
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(0, 27), button.pixel(0, 0)));
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(23, 27 + 19), button.pixel(46, 38)));
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(4, 29), button.pixel(4, 2)));
}

TEST(AssemblyHotKeyTest, ClearedAndAddedAgainInButtonOrderWithDuplicatesAndRefusalsDropped) {
    PanelEnv env;
    // Of six lines three survive. Button 5 names no key, button 9 repeats button 2 in lower case,
    // and button 11 asks for a combination that is held elsewhere. The caret in button 4 stands
    // for Ctrl.
    env.settings(
        "[Qim:PA:2]\nhk=Ctrl+Alt+A\n"
        "[Qim:PA:4]\nhk=^Q\n"
        "[Qim:PA:5]\nhk=Ctrl+\n"
        "[Qim:PA:6]\nhk=Shift+F5\n"
        "[Qim:PA:9]\nhk=ctrl+alt+a\n"
        "[Qim:PA:11]\nhk=Alt+Z\n");
    // This must precede start(), which already tries to register the combinations.
    env.p.hotKeys.holdElsewhere(ui::kModAlt, 'Z');
    panel::Tqimpa& q = env.start();

    auto activeCombos = [&] {
        std::vector<std::pair<unsigned, unsigned>> combos;
        for (const auto& r : env.p.hotKeys.active()) combos.emplace_back(r.modifiers, r.virtualKey);
        return combos;
    };
    // Compared as a vector, so the order of registration counts too: buttons 2, 4, 6. The virtual
    // key 0x74 is F5.
    const std::vector<std::pair<unsigned, unsigned>> expected = {
        {ui::kModControl | ui::kModAlt, 'A'}, {ui::kModControl, 'Q'}, {ui::kModShift, 0x74}};
    EXPECT_EQ(activeCombos(), expected);
    EXPECT_EQ(q.hkmng.count(), 3u);
    // The component's codes put the modifiers above the virtual key: 0x4000 is Ctrl and 0x8000 is
    // Alt, so Ctrl+Alt+A is 0xC041.
    EXPECT_EQ(q.hkmng.holds(0x4000 | 0x8000 | 'A'), true);

    // The next assembly lets every one go and registers them again, so a changed file counts.
    env.settings("[Qim:PA:3]\nhk=Ctrl+B\n[Qim:PA:6]\nhk=Shift+F5\n");
    // The log of attempts keeps growing across assemblies, so the difference is what counts. Two
    // new attempts mean that the second assembly tried the two lines of the new file and nothing
    // left over from the first.
    const std::size_t attemptsBefore = env.p.hotKeys.attempts().size();
    q.FormShow();
    EXPECT_EQ(activeCombos(),
              (std::vector<std::pair<unsigned, unsigned>>{{ui::kModControl, 'B'}, {ui::kModShift, 0x74}}));
    EXPECT_EQ(env.p.hotKeys.attempts().size(), attemptsBefore + 2);

    // A press of a held combination reaches the component's event with its code.
    std::vector<std::uint32_t> pressed;
    q.hkmng.OnHotKeyPressed = [&](std::uint32_t code, std::uint16_t) { pressed.push_back(code); };
    EXPECT_TRUE(env.p.hotKeys.press(ui::kModControl, 'B'));
    EXPECT_EQ(pressed, std::vector<std::uint32_t>{0x4000 | 'B'});
}

TEST(AssemblyHotKeyTest, VerticalOnlyLeavesTheHotKeysAlone) {
    PanelEnv env;
    env.settings("[Qim:PA:1]\nhk=Ctrl+B\n");
    panel::Tqimpa& q = env.start();
    const std::size_t attempts = env.p.hotKeys.attempts().size();
    // With the file emptied, an assembly that reread the hot keys would end with none active. One
    // active key and an unchanged number of attempts show that they were neither released nor
    // registered again.
    env.settings("");
    q.assemblePanel(AssemblyMode::VerticalOnly, 0, 50);
    EXPECT_EQ(env.p.hotKeys.attempts().size(), attempts);
    EXPECT_EQ(env.p.hotKeys.active().size(), 1u);
}

struct DelayCase {
    const char* settings;
    unsigned reactor;
    unsigned useless;
};

TEST(AssemblySettingsTest, DelaysAreRaisedToTenMilliseconds) {
    // Values below 10 are raised to 10, so 0, 5 and 9 all become 10 while 11 stays. Text that is
    // no number and an empty value count as missing and give the defaults, 500 to show and 1000 to
    // hide.
    for (const DelayCase& c :
         {DelayCase{"", 500, 1000}, DelayCase{"react_show=0\nreact_hide=5\n", 10, 10},
          DelayCase{"react_show=10\nreact_hide=9\n", 10, 10}, DelayCase{"react_show=2500\nreact_hide=11\n", 2500, 11},
          DelayCase{"react_show=abc\nreact_hide=\n", 500, 1000}}) {
        SCOPED_TRACE(c.settings);
        PanelEnv env;
        env.settings(std::string("[Qim:PA]\n") + c.settings);
        panel::Tqimpa& q = env.start();
        EXPECT_EQ(q.t_reactor.interval(), c.reactor);
        EXPECT_EQ(q.t_useless.interval(), c.useless);
        // Intervals only: neither delay runs after an assembly.
        EXPECT_FALSE(q.t_reactor.enabled());
        EXPECT_FALSE(q.t_useless.enabled());
    }
}

struct AlphaCase {
    const char* settings;
    std::uint8_t alpha;
};

TEST(AssemblySettingsTest, TransparencyFormula) {
    // The results fit 255 * (100 - opacity) / 100, cut to a whole number and then to its low byte.
    // Opacity 25 gives 191.25, so 191; -100 gives 510, so 254; the lowest 32-bit number gives
    // 5476083557, so 101. Any nonzero `transparent` switches it on, a missing one leaves 255, and
    // a missing opacity counts as 25.
    for (const AlphaCase& c :
         {AlphaCase{"transparent=1\nopacity=25\n", 191}, AlphaCase{"transparent=1\nopacity=50\n", 127},
          AlphaCase{"transparent=1\nopacity=0\n", 255}, AlphaCase{"transparent=1\n", 191},
          AlphaCase{"transparent=0\nopacity=25\n", 255}, AlphaCase{"transparent=0\nopacity=50\n", 255},
          AlphaCase{"opacity=50\n", 255}, AlphaCase{"transparent=2\nopacity=100\n", 0},
          AlphaCase{"transparent=1\nopacity=-100\n", 254}, AlphaCase{"transparent=1\nopacity=0x19\n", 191},
          AlphaCase{"transparent=1\nopacity=-2147483648\n", 101}}) {
        SCOPED_TRACE(c.settings);
        PanelEnv env;
        env.settings(std::string("[Qim:PA]\n") + c.settings);
        env.start();
        // back() of an empty history is undefined behaviour, so this check has to end the test.
        ASSERT_FALSE(env.peer().alphaHistory().empty());
        EXPECT_EQ(env.peer().alphaHistory().back(), c.alpha);
    }
}

TEST(AssemblySettingsTest, HintsOnIconsOnlyAndTheApplicationsHintBehaviour) {
    PanelEnv env;
    env.settings(
        "[Qim:PA]\nwait=300\nhint=7000\nsystem=0\ncolor=255\n"
        "[Qim:PA:1]\nhint=Блокнот\n[Qim:PA:15]\nhint=Калькулятор и ещё\n");
    panel::Tqimpa& q = env.start();
    EXPECT_EQ(q.icon(1).hint(), "Блокнот");
    EXPECT_EQ(q.icon(15).hint(), "Калькулятор и ещё");
    EXPECT_EQ(q.icon(2).hint(), "");
    // The icons lie on the buttons and carry the hints; the buttons beneath must stay without one.
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(q.b(n).hint(), "") << n;
    EXPECT_EQ(q.i_hide.hint(), "");
    EXPECT_EQ(env.app->hintPause(), 300u);
    EXPECT_EQ(env.app->hintHidePause(), 7000u);
    EXPECT_EQ(env.app->hintColor(), 255);

    // system=1 overrides the stored colour. The pauses and the hint of button 1 are gone from the
    // file, so they must return to 1000, 5000 and empty instead of keeping the values of the
    // previous assembly.
    env.settings("[Qim:PA]\nsystem=1\ncolor=255\n");
    q.FormShow();
    EXPECT_EQ(env.app->hintColor(), ui::kClInfoBk);
    EXPECT_EQ(env.app->hintPause(), 1000u);
    EXPECT_EQ(env.app->hintHidePause(), 5000u);
    EXPECT_EQ(q.icon(1).hint(), "");
    env.settings("[Qim:PA]\nsystem=0\n");
    q.FormShow();
    // With system=0 and no colour stored the default is 16777215, which is 0xFFFFFF, white.
    EXPECT_EQ(env.app->hintColor(), 16777215);
}

struct HideCase {
    const char* settings;
    bool checker;
    bool nohide;
};

TEST(AssemblySettingsTest, AutomaticHidingAndItsMenuMark) {
    // The menu mark follows `hide` alone, while the pointer watch also needs the panel to be
    // shown: with show=0 it stays off even when hide=1. Any nonzero `hide` counts as on, and so
    // does a missing one.
    for (const HideCase& c : {HideCase{"", true, false}, HideCase{"hide=1\n", true, false},
                              HideCase{"hide=0\n", false, true}, HideCase{"hide=3\n", true, false},
                              HideCase{"show=0\nhide=1\n", false, false}, HideCase{"show=0\nhide=0\n", false, true}}) {
        SCOPED_TRACE(c.settings);
        PanelEnv env;
        env.settings(std::string("[Qim:PA]\n") + c.settings);
        panel::Tqimpa& q = env.start();
        EXPECT_EQ(q.t_checker.enabled(), c.checker);
        EXPECT_EQ(q.m_nohide.checked(), c.nohide);
    }
}

TEST(AssemblyHelpTest, HelpItemsFollowTheHelpFileAtEachAssembly) {
    PanelEnv env;
    panel::Tqimpa& q = env.start(true);
    EXPECT_FALSE(q.m_help.visible());
    EXPECT_TRUE(q.m_help_get.visible());
    EXPECT_EQ(env.app->helpFile(), "");
    EXPECT_FALSE(env.dialog->information.w_hlp.visible());
    EXPECT_TRUE(env.dialog->information.w_hlp_get.visible());

    env.p.files.setFile(kProgramFolder + "qimphelp.hlp", std::string("help"));
    EXPECT_FALSE(q.m_help.visible());  // not before the next assembly
    q.FormShow();
    EXPECT_TRUE(q.m_help.visible());
    EXPECT_FALSE(q.m_help_get.visible());
    EXPECT_EQ(env.app->helpFile(), kProgramFolder + "qimphelp.hlp");
    EXPECT_TRUE(env.dialog->information.w_hlp.visible());
    EXPECT_FALSE(env.dialog->information.w_hlp_get.visible());

    env.p.files.removeFile(kProgramFolder + "qimphelp.hlp");
    // The KeepPlace mode looks for the help file again as well, so a removed file swaps the two
    // items back just as a full assembly would.
    q.assemblePanel(AssemblyMode::KeepPlace, 0, 0);
    EXPECT_FALSE(q.m_help.visible());
    EXPECT_TRUE(q.m_help_get.visible());
    EXPECT_EQ(env.app->helpFile(), "");
}

TEST(AssemblyModeTest, VerticalOnlyMovesTheTopAndNothingElse) {
    PanelEnv env;
    env.settings("[Qim:PA]\nright=1\n[Qim:PA:1]\nhint=один\n");
    panel::Tqimpa& q = env.start();
    const ui::Rect before = q.bounds();
    const int regions = env.peer().regionChanges();
    const std::size_t alphas = env.peer().alphaHistory().size();
    // The new file changes what a full reload would pick up: transparency, the show delay and the
    // hint, and it drops right=1. The checks below compare with the values and counters saved
    // above to show that none of it was read.
    env.settings("[Qim:PA]\ntransparent=1\nreact_show=0\n[Qim:PA:1]\nhint=два\n");

    q.assemblePanel(AssemblyMode::VerticalOnly, 0, 100);
    // 384 is the middle row of the screen and 177 is half of the panel's 355 rows, rounded down.
    // The offset of 100 moves the centred top from 207 to 307.
    EXPECT_EQ(q.top(), 384 - 177 + 100);
    EXPECT_EQ(q.left(), before.left);
    EXPECT_EQ(q.width(), before.width);
    EXPECT_TRUE(q.m_r.checked());  // the side marks are not touched
    EXPECT_EQ(env.peer().regionChanges(), regions);
    EXPECT_EQ(env.peer().alphaHistory().size(), alphas);
    EXPECT_EQ(q.icon(1).hint(), "один");
    EXPECT_EQ(q.t_reactor.interval(), 500u);
}

TEST(AssemblyModeTest, KeepPlaceReloadsEverythingButLeftAndRegion) {
    PanelEnv env;
    env.settings("[Qim:PA]\nright=1\n");
    panel::Tqimpa& q = env.start();
    ASSERT_EQ(q.left(), 1000);
    const int regions = env.peer().regionChanges();
    const std::vector<ui::Point> region = env.peer().region();
    // Leaving out right=1 selects the left side. The menu marks must follow that, while the window
    // itself stays at column 1000 with its old region; this is the difference between KeepPlace
    // and a full assembly.
    env.settings("[Qim:PA]\ntransparent=1\nopacity=50\nreact_show=0\nwait=200\n[Qim:PA:2]\nhint=новая\nhk=Ctrl+K\n");

    q.assemblePanel(AssemblyMode::KeepPlace, 0, -20);
    EXPECT_EQ(q.left(), 1000);
    EXPECT_EQ(q.top(), 384 - 177 - 20);
    EXPECT_EQ(env.peer().regionChanges(), regions);
    EXPECT_EQ(env.peer().region(), region);
    EXPECT_TRUE(q.m_l.checked());
    EXPECT_FALSE(q.m_r.checked());
    EXPECT_EQ(env.peer().alphaHistory().back(), 127);
    EXPECT_EQ(q.t_reactor.interval(), 10u);
    EXPECT_EQ(env.app->hintPause(), 200u);
    EXPECT_EQ(q.icon(2).hint(), "новая");
    EXPECT_TRUE(env.p.hotKeys.registered(ui::kModControl, 'K'));
}

TEST(AssemblyModeTest, WidthFollowsTheHiddenState) {
    PanelEnv env;
    env.settings("[Qim:PA]\nright=1\nshow=0\n");
    panel::Tqimpa& q = env.start();
    // A panel that starts hidden is a single column at the very edge of the 1024-pixel screen.
    EXPECT_EQ(q.width(), 1);
    EXPECT_EQ(q.left(), 1023);
    // The flag is set directly, without a slide, so that the assembly alone decides the width. It
    // becomes 24 again, but Left stays at 1023 because KeepPlace does not place the panel
    // horizontally.
    q.panelHidden = false;
    q.assemblePanel(AssemblyMode::KeepPlace, 1, 0);
    EXPECT_EQ(q.width(), 24);
    EXPECT_EQ(q.left(), 1023);
}

TEST(AssemblyLooksTest, EveryItemIdleAfterAnAssembly) {
    PanelEnv env;
    panel::Tqimpa& q = env.start();
    // A pressed button and a highlighted hide button are left behind on purpose; the assembly has
    // to reset both to their idle pictures.
    q.b(4).setPicture(q.i_dn.picture());
    q.i_hide.setPicture(q.j_on.picture());
    q.FormShow();
    for (int n = 1; n <= 15; ++n) EXPECT_TRUE(q.b(n).picture().samePixels(q.i_of.picture())) << n;
    EXPECT_TRUE(q.i_hide.picture().samePixels(q.j_of.picture()));
}

}  // namespace
