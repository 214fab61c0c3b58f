// The theme on the panel: the choice between the built-in and the external theme, the
// right-edge "bxp" variants, the fall-back with its one message per run and the stored
// "skin_ext" = 0, "/safemode", the hide button's geometry, the dialog's active-theme labels,
// and the window's shape for every theme shape and side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel_test_support.h"
#include "settings/keys.h"
#include "themes/regions.h"
#include "themes/theme_apply.h"

namespace {

using qim_test::kThemeDir;
using qim_test::kThemePath;
using qim_test::PanelEnv;
using qim_test::themeColour;
using qim_test::writeTheme;

// Compared as a whole with the text of the message box, line break included.
constexpr const char* kMessage =
    "Произошла ошибка во время загрузки темы.\nСтандартная тема интерфейса будет загружена.";

// Turns the external theme on for the given side. The default path goes with the images that the
// tests write under kThemeDir; a test with another theme path has to place its images to match.
std::string externalSettings(bool right, const std::string& path = kThemePath) {
    return std::string("[Qim:PA]\nskin_ext=1\nright=") + (right ? "1" : "0") + "\nskin_qif=" + path + "\n";
}

// Which file each template image came from, by its solid colour: "bmp", "bxp" or "builtin".
std::string origin(const ui::Image& image, const std::string& base) {
    // One pixel is enough because the test themes are solid, with a colour that depends on the
    // image's base name and extension. "builtin" means no more than that neither colour matched;
    // isBuiltIn makes the full comparison.
    const gfx::Pixel p = image.picture().pixel(0, 0);
    if (gfx::sameRgb(p, themeColour(base, "bmp"))) return "bmp";
    if (gfx::sameRgb(p, themeColour(base, "bxp"))) return "bxp";
    return "builtin";
}

// The order is fixed: the face, then the three btn images, then the three bhd images. Every
// expected list in this file follows it, so a change here has to be made there too.
std::vector<std::string> origins(const panel::Tqimpa& q) {
    return {origin(q.i_face, "face"), origin(q.i_of, "btn_of"), origin(q.i_on, "btn_on"), origin(q.i_dn, "btn_dn"),
            origin(q.j_of, "bhd_of"), origin(q.j_on, "bhd_on"), origin(q.j_dn, "bhd_dn")};
}

// Loads the built-in theme afresh from the same resources and compares all seven pictures pixel by
// pixel, so a single image left over from an external theme makes it false.
bool isBuiltIn(PanelEnv& env, const panel::Tqimpa& q) {
    const themes::PanelTheme builtin = themes::builtinPanelTheme(env.p.resources);
    return q.i_face.picture().samePixels(builtin.images.face) && q.i_of.picture().samePixels(builtin.images.btn_of) &&
           q.i_on.picture().samePixels(builtin.images.btn_on) && q.i_dn.picture().samePixels(builtin.images.btn_dn) &&
           q.j_of.picture().samePixels(builtin.images.bhd_of) && q.j_on.picture().samePixels(builtin.images.bhd_on) &&
           q.j_dn.picture().samePixels(builtin.images.bhd_dn);
}

using Origins = std::vector<std::string>;
const Origins kAllBmp(7, "bmp");

// The skin text becomes the body of the theme's [skin] section. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct ExtensionCase {
    const char* name;
    bool right;
    const char* skin;
    Origins expected;
};

class ThemeExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ThemeExtensionTest, RightEdgeVariantsOnlyOnTheRightAndOnlyForTwo) {
    const ExtensionCase& c = GetParam();
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, std::string("[skin]\n") + c.skin);
    // Both sets of images exist, so a wrong choice of extension shows as a wrong colour and not as
    // a failed load.
    writeTheme(env, kThemePath, kThemeDir, std::string("[skin]\n") + c.skin, "bxp");
    env.settings(externalSettings(c.right));
    panel::Tqimpa& q = env.start();
    EXPECT_EQ(origins(q), c.expected);
    EXPECT_TRUE(env.p.messages.shown().empty());
}

// Each key moves its own group: face the first entry, button the next three, hide the last three.
// With button=2 on the right, entries two to four become "bxp" and the others stay "bmp". The
// values 1 and 3 change nothing, 0x2 counts as 2, and on the left even 2 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Groups, ThemeExtensionTest,
    ::testing::Values(ExtensionCase{"left_ignores_all_twos", false, "face=2\nbutton=2\nhide=2\n", kAllBmp},
                      ExtensionCase{"right_button_two", true, "button=2\n",
                                    Origins{"bmp", "bxp", "bxp", "bxp", "bmp", "bmp", "bmp"}},
                      ExtensionCase{"right_all_twos", true, "face=2\nbutton=2\nhide=2\n", Origins(7, "bxp")},
                      ExtensionCase{"right_face_two_hide_two", true, "face=2\nhide=2\n",
                                    Origins{"bxp", "bmp", "bmp", "bmp", "bxp", "bxp", "bxp"}},
                      ExtensionCase{"right_face_one", true, "face=1\n", kAllBmp},
                      ExtensionCase{"right_face_three", true, "face=3\n", kAllBmp},
                      ExtensionCase{"right_face_hex_two", true, "face=0x2\n",
                                    Origins{"bxp", "bmp", "bmp", "bmp", "bmp", "bmp", "bmp"}},
                      ExtensionCase{"right_no_skin_keys", true, "", kAllBmp}),
    [](const ::testing::TestParamInfo<ExtensionCase>& paramInfo) { return paramInfo.param.name; });

// The same theme is used twice and just the side differs. The left never asks for the "bxp"
// images, so their absence does no harm there.
TEST(ThemeFallbackTest, RightSideWithoutBxpFilesFailsWhereTheLeftSideLoads) {
    PanelEnv left;
    writeTheme(left, kThemePath, kThemeDir, "[skin]\nbutton=2\n");
    left.settings(externalSettings(false));
    EXPECT_EQ(origins(left.start()), kAllBmp);
    EXPECT_TRUE(left.p.messages.shown().empty());

    PanelEnv right;
    writeTheme(right, kThemePath, kThemeDir, "[skin]\nbutton=2\n");
    right.settings(externalSettings(true));
    // The message comes up while the panel starts, so the user's answer has to be scripted before
    // start is called.
    right.p.messages.script(ui::MessageResult::Ok);
    panel::Tqimpa& q = right.start();
    // The face and bhd images were present as "bmp", yet they are built-in too: one missing image
    // gives up the whole theme.
    EXPECT_TRUE(isBuiltIn(right, q));
    EXPECT_EQ(right.p.messages.shown().size(), 1u);
}

TEST(ThemeFallbackTest, MissingHoverBitmapShowsTheMessageOnceAndStoresTheFallback) {
    PanelEnv env;
    // The theme asks for another shape and another place for the hide button than the built-in
    // one, so that anything kept from the failed attempt would show in the checks below.
    writeTheme(env, kThemePath, kThemeDir, "[skin]\nshape=1\n[hide]\na=12\nb=8\nx=6\ny=330\n", "bmp", {"btn_on.bmp"});
    env.settings(externalSettings(false));
    env.p.messages.script(ui::MessageResult::Ok);
    // The dialog is built as well, because the theme's name is checked on its label.
    panel::Tqimpa& q = env.start(true);

    ASSERT_EQ(env.p.messages.shown().size(), 1u);
    EXPECT_EQ(env.p.messages.shown()[0].text, kMessage);
    EXPECT_EQ(env.p.messages.shown()[0].caption, "");
    EXPECT_EQ(env.p.messages.shown()[0].flags, ui::kMbTopmost);
    EXPECT_TRUE(q.themeErrorShown);
    // Nothing of the failed attempt is left: images, geometry, labels and shape are built-in.
    EXPECT_TRUE(isBuiltIn(env, q));
    // The built-in place; the failed theme's own numbers would have given 6, 330, 12, 8.
    EXPECT_EQ(q.i_hide.bounds(), (ui::Rect{7, 328, 10, 10}));
    EXPECT_EQ(env.dialog->skin.as_name.caption(), "Default");
    // The theme's shape=1 would have given a plain rectangle here.
    EXPECT_EQ(env.peer().region(), themes::panelRegion(themes::kShapeCut, false));
    EXPECT_NE(env.settingsText().find("skin_ext=0"), std::string::npos) << env.settingsText();
    EXPECT_EQ(env.settingsText().find("skin_ext=1"), std::string::npos);

    // The same failure later in the run is silent, and stored again.
    env.settings(externalSettings(false));
    q.FormShow();
    EXPECT_EQ(env.p.messages.shown().size(), 1u);
    // The settings were put back to skin_ext=1 above, so this 0 was written by the second failure:
    // the store does not depend on the message being shown.
    EXPECT_NE(env.settingsText().find("skin_ext=0"), std::string::npos);
    // With the file stored as 0 the next assembly does not try the theme at all.
    env.putBitmap(kThemeDir + "btn_on.bmp", qim_test::themeImage("btn_on", "bmp"));
    // The theme is complete now and would load if it were tried, so a built-in picture proves that
    // the stored 0 is obeyed.
    q.FormShow();
    EXPECT_TRUE(isBuiltIn(env, q));
}

TEST(ThemeFallbackTest, ReadOnlySettingsFileKeepsTryingWithoutASecondMessage) {
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, "", "bmp", {"bhd_dn.bmp"});
    env.settings(externalSettings(false));
    // The fall-back cannot store its 0 in a read-only file, so skin_ext=1 stays and the next
    // assembly tries the theme again.
    env.p.files.setReadOnly(qim_test::kSettingsPath, true);
    env.p.messages.script(ui::MessageResult::Ok);
    panel::Tqimpa& q = env.start();
    EXPECT_TRUE(isBuiltIn(env, q));
    EXPECT_NE(env.settingsText().find("skin_ext=1"), std::string::npos);
    // The next assembly tries the external theme again: now complete, it loads.
    env.putBitmap(kThemeDir + "bhd_dn.bmp", qim_test::themeImage("bhd_dn", "bmp"));
    q.FormShow();
    EXPECT_EQ(origins(q), kAllBmp);
    // The one message is from the start; the later load succeeds and adds none.
    EXPECT_EQ(env.p.messages.shown().size(), 1u);
}

TEST(ThemeFallbackTest, BrokenBitmapIsAFailureLikeAMissingOne) {
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, "");
    // Has to come after writeTheme, which puts a good face.bmp in the same place. The file is then
    // found but cannot be read as a bitmap.
    env.p.files.setFile(kThemeDir + "face.bmp", std::string("BM garbage"));
    env.settings(externalSettings(false));
    env.p.messages.script(ui::MessageResult::Ok);
    EXPECT_TRUE(isBuiltIn(env, env.start()));
    EXPECT_EQ(env.p.messages.shown().size(), 1u);
}

TEST(ThemeSelectionTest, SafemodeUsesTheBuiltInThemeSilentlyAndKeepsTheSetting) {
    PanelEnv env;
    // The theme is complete, so nothing but the argument can keep it from loading.
    writeTheme(env, kThemePath, kThemeDir, "");
    env.settings(externalSettings(false));
    env.arguments({"/safemode"});
    panel::Tqimpa& q = env.start();
    EXPECT_TRUE(isBuiltIn(env, q));
    EXPECT_TRUE(env.p.messages.shown().empty());
    // Choosing the built-in theme by argument is not a failure: there is no message, and no 0 is
    // stored over the user's setting.
    EXPECT_NE(env.settingsText().find("skin_ext=1"), std::string::npos);
}

TEST(ThemeSelectionTest, ExternalThemeOffUsesTheBuiltInTheme) {
    // Three ways to be off: no key at all, a plain 0, and a word that does not parse as a number
    // and so takes the default, which is off.
    for (const char* settings : {"", "[Qim:PA]\nskin_ext=0\n", "[Qim:PA]\nskin_ext=yes\n"}) {
        SCOPED_TRACE(settings);
        PanelEnv env;
        // A loadable theme lies under the default name, skin.qif, so it would be found if the
        // setting were misread as on.
        writeTheme(env, "skin.qif", "", "");
        env.settings(settings);
        EXPECT_TRUE(isBuiltIn(env, env.start()));
    }
}

TEST(ThemeSelectionTest, MissingSkinQifMeansTheBareNameAndBareImageNames) {
    PanelEnv env;
    // Without a skin_qif key the default name applies. It has no folder part, so the images are
    // looked for under their bare names as well.
    writeTheme(env, "skin.qif", "", "[info]\nname=Голая\n");
    env.settings("[Qim:PA]\nskin_ext=1\n");
    panel::Tqimpa& q = env.start(true);
    EXPECT_EQ(origins(q), kAllBmp);
    EXPECT_EQ(env.dialog->skin.as_name.caption(), "Голая");

    // Here neither the theme file nor its images exist, and that is an ordinary failure with one
    // message.
    PanelEnv missing;
    missing.settings("[Qim:PA]\nskin_ext=1\n");
    missing.p.messages.script(ui::MessageResult::Ok);
    EXPECT_TRUE(isBuiltIn(missing, missing.start()));
    EXPECT_EQ(missing.p.messages.shown().size(), 1u);
}

TEST(ThemeSelectionTest, MissingThemeFileWithImagesPresentLoadsWithDefaults) {
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, "");
    // Just the theme file goes; the images stay. Its keys then read as their defaults, so no group
    // asks for "bxp" even on the right, and the shape is 0. Missing images are a failure, a
    // missing theme file is not.
    env.p.files.removeFile(kThemePath);
    env.settings(externalSettings(true));
    panel::Tqimpa& q = env.start();
    EXPECT_EQ(origins(q), kAllBmp);
    EXPECT_EQ(env.peer().region(), themes::panelRegion(0, true));
}

TEST(ThemeSelectionTest, HideButtonGeometryFromTheThemeOrItsDefaults) {
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, "[hide]\na=12\nb=8\nx=6\ny=330\n");
    env.settings(externalSettings(false));
    panel::Tqimpa& q = env.start();
    // In the theme a and b are the width and height and x and y the corner, whereas the rectangle
    // takes the corner first: 6, 330, 12, 8.
    EXPECT_EQ(q.i_hide.bounds(), (ui::Rect{6, 330, 12, 8}));
    // The hide button shows its idle picture stretched over the new place.
    const gfx::Bitmap picture = env.render();
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(6, 330), themeColour("bhd_of", "bmp")));
    // The last pixel inside the button: 6 + 12 - 1 = 17 across and 330 + 8 - 1 = 337 down. With
    // the corner checked above, this shows that the picture fills the whole rectangle.
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(17, 337), themeColour("bhd_of", "bmp")));

    // Writing the theme again and showing the form is enough for a change to take effect, since
    // each assembly reads the theme file anew.
    writeTheme(env, kThemePath, kThemeDir, "[info]\nname=x\n");
    q.FormShow();
    EXPECT_EQ(q.i_hide.bounds(), (ui::Rect{7, 328, 10, 10}));
    writeTheme(env, kThemePath, kThemeDir, "[hide]\nx=2\n");
    q.FormShow();
    // Each number has its own default: x comes from the theme, while 328, 10 and 10 are filled in.
    EXPECT_EQ(q.i_hide.bounds(), (ui::Rect{2, 328, 10, 10}));
}

// Numbers from a theme file can be any 32-bit integer, so they are held to -32768..32767 before
// they become window coordinates.
TEST(ThemeSelectionTest, HideButtonNumbersOfBillionsStopAtTheWindowCoordinatesRange) {
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, "[hide]\na=2147483647\nb=-2147483648\nx=2147483647\ny=-5\n");
    env.settings(externalSettings(false));
    panel::Tqimpa& q = env.start();
    // 2147483647 stops at 32767 and -2147483648 at -32768, while -5 is in range and passes
    // unchanged. The negative height is kept, not turned into 0.
    EXPECT_EQ(q.i_hide.bounds(), (ui::Rect{32767, -5, 32767, -32768}));
    // The panel still draws and takes the pointer; the hide button is nowhere on it.
    const gfx::Bitmap picture = env.render();
    // This point lies inside the default place of the hide button, 7..16 by 328..337, so the face
    // colour here shows that the button has really gone from it.
    EXPECT_TRUE(gfx::sameRgb(picture.pixel(8, 330), themeColour("face", "bmp")));
    env.peer().mouseMove({8, 330});
    EXPECT_EQ(q.hoverItem, panel::kNoItem);

    // The same limits with the signs exchanged, so that each of the four numbers meets both ends.
    writeTheme(env, kThemePath, kThemeDir, "[hide]\na=-2147483648\nb=2147483647\nx=-2147483648\ny=2147483647\n");
    q.FormShow();
    EXPECT_EQ(q.i_hide.bounds(), (ui::Rect{-32768, 32767, -32768, 32767}));
    (void)env.render();
}

TEST(ThemeLabelsTest, BuiltInAndExternalIdentificationWithDefaults) {
    PanelEnv env;
    // No settings are stored yet, so this start shows the built-in theme's own labels.
    panel::Tqimpa& q = env.start(true);
    dialog::Tsettings& d = *env.dialog;
    EXPECT_EQ(d.skin.as_name.caption(), "Default");
    EXPECT_EQ(d.skin.as_version.caption(), "версия 1.0");
    EXPECT_EQ(d.skin.as_author.caption(), "Mirok");
    EXPECT_EQ(d.skin.as_mail.caption(), settings::kMakerMail);
    EXPECT_EQ(d.skin.as_web.caption(), settings::kHomePage);

    writeTheme(env, kThemePath, kThemeDir,
               "[info]\nname=Синяя\nversion=2.5\nauthor=Иван\nmail=ivan@example.org\nweb=http://example.org/blue\n");
    env.settings(externalSettings(false));
    q.FormShow();
    EXPECT_EQ(d.skin.as_name.caption(), "Синяя");
    EXPECT_EQ(d.skin.as_version.caption(), "версия 2.5");
    EXPECT_EQ(d.skin.as_author.caption(), "Иван");
    EXPECT_EQ(d.skin.as_mail.caption(), "ivan@example.org");
    EXPECT_EQ(d.skin.as_web.caption(), "http://example.org/blue");

    // A theme without an [info] section. The labels must be replaced by the defaults for an
    // external theme, which differ from the built-in ones in name, author, mail and web, and
    // nothing of the theme before may remain.
    writeTheme(env, kThemePath, kThemeDir, "[skin]\nshape=1\n");
    q.FormShow();
    EXPECT_EQ(d.skin.as_name.caption(), "тема без названия");
    EXPECT_EQ(d.skin.as_version.caption(), "версия 1.0");
    EXPECT_EQ(d.skin.as_author.caption(), "неизвестный");
    EXPECT_EQ(d.skin.as_mail.caption(), "");
    EXPECT_EQ(d.skin.as_web.caption(), "");
}

// The points are compared as a list, so the starting corner and the direction matter as well as
// the outline.
struct RegionCase {
    const char* name;
    int shape;
    bool right;
    std::vector<ui::Point> points;
};

class RegionTest : public ::testing::TestWithParam<RegionCase> {};

// Checks the function by itself first and then the region set on the window, so a failure tells
// whether the polygon or the way from the theme file to the window is wrong.
TEST_P(RegionTest, PolygonForShapeAndSide) {
    const RegionCase& c = GetParam();
    EXPECT_EQ(themes::panelRegion(c.shape, c.right), c.points);

    // And as the panel sets it, for a theme of that shape.
    PanelEnv env;
    // The shape goes through the theme file as text, so the unknown values 3 and -1 also pass
    // through the reading of the theme.
    writeTheme(env, kThemePath, kThemeDir, "[skin]\nshape=" + std::to_string(c.shape) + "\n");
    env.settings(externalSettings(c.right));
    env.start();
    EXPECT_EQ(env.peer().region(), c.points);
}

// The full panel outline, 24 wide and 355 high, from the top left corner clockwise. Shape 1 and
// the unknown shapes share it, and it is the same for both sides.
const std::vector<ui::Point> kRectangle = {{0, 0}, {24, 0}, {24, 355}, {0, 355}};

// For shapes 0 and 2 the left polygon is the right one mirrored, x becoming 24 - x with the points
// in the same order: (9, 0) on the right is (15, 0) on the left, and (2, 3) is (22, 3). A change
// to one side needs the same change to the other.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RegionTest,
    ::testing::Values(
        RegionCase{"rectangle_left", 1, false, kRectangle}, RegionCase{"rectangle_right", 1, true, kRectangle},
        RegionCase{"cut_right", 0, true, {{24, 0}, {0, 24}, {0, 330}, {24, 355}}},
        RegionCase{"cut_left", 0, false, {{0, 0}, {24, 24}, {24, 330}, {0, 355}}},
        RegionCase{"rounded_right",
                   2,
                   true,
                   {{24, 0}, {9, 0}, {5, 1}, {2, 3}, {0, 7}, {0, 347}, {2, 351}, {5, 353}, {9, 354}, {24, 354}}},
        RegionCase{"rounded_left",
                   2,
                   false,
                   {{0, 0}, {15, 0}, {19, 1}, {22, 3}, {24, 7}, {24, 347}, {22, 351}, {19, 353}, {15, 354}, {0, 354}}},
        RegionCase{"unknown_three_is_rectangle", 3, true, kRectangle},
        RegionCase{"unknown_negative_is_rectangle", -1, false, kRectangle}),
    [](const ::testing::TestParamInfo<RegionCase>& paramInfo) { return paramInfo.param.name; });

TEST(RegionPanelTest, BuiltInThemeCutsTheCornersOnTheSideFacingTheCentre) {
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        PanelEnv env;
        // An empty settings text stands for the left side, because right is off by default.
        env.settings(right ? "[Qim:PA]\nright=1\n" : "");
        env.start();
        EXPECT_EQ(env.peer().region(), themes::panelRegion(0, right));
    }
}

TEST(RegionPanelTest, AParkedPanelKeepsItsRegion) {
    PanelEnv env;
    env.settings("[Qim:PA]\nright=1\nshow=0\n");
    panel::Tqimpa& q = env.start();
    // The parked window is one pixel wide, yet its region is still the 24 pixel polygon for the
    // right side: the region follows the shape and the side, not the current width.
    EXPECT_EQ(q.width(), 1);
    EXPECT_EQ(env.peer().region(), themes::panelRegion(0, true));
}

}  // namespace
