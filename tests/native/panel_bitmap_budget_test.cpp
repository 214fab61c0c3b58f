// Hostile bitmaps on the panel: a theme bitmap or an icon file of a few bytes that claims a
// huge picture. A theme bitmap over the theme budget fails the theme like a missing one (the
// message once, the built-in theme, "skin_ext" = 0); an icon over the icon budget gives the
// blank icon. The largest accepted pictures still load, and each is held once however many
// controls show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_bombs.h"
#include "panel_test_support.h"
#include "themes/theme_apply.h"

namespace {

using qim_test::bmpBomb;
using qim_test::BombKind;
using qim_test::kProgramFolder;
using qim_test::kThemeDir;
using qim_test::kThemePath;
using qim_test::PanelEnv;
using qim_test::writeTheme;

constexpr BombKind kKinds[] = {BombKind::Rle8, BombKind::Rle4, BombKind::OneBit};

const std::string kExternalTheme = "[Qim:PA]\nskin_ext=1\nright=0\nskin_qif=" + kThemePath + "\n";

bool isBuiltIn(PanelEnv& env, const panel::Tqimpa& q) {
    const themes::PanelTheme builtin = themes::builtinPanelTheme(env.p.resources);
    return q.i_face.picture().samePixels(builtin.images.face) && q.i_of.picture().samePixels(builtin.images.btn_of) &&
           q.i_on.picture().samePixels(builtin.images.btn_on) && q.i_dn.picture().samePixels(builtin.images.btn_dn) &&
           q.j_of.picture().samePixels(builtin.images.bhd_of) && q.j_on.picture().samePixels(builtin.images.bhd_on) &&
           q.j_dn.picture().samePixels(builtin.images.bhd_dn);
}

std::string iconPath(int n) { return kProgramFolder + "ico" + std::to_string(n) + ".bmp"; }

TEST(BitmapBudgetTest, ABombInAnyThemeSlotFailsTheThemeOnce) {
    for (BombKind kind : kKinds) {
        // 8192 x 8192: the 1-bit file is 8 MB, the RLE ones 64 bytes.
        const std::vector<std::uint8_t> bomb = bmpBomb(kind, 8192, 8192);
        for (const char* base : qim_test::kThemeBases) {
            SCOPED_TRACE(std::string(qim_test::bombName(kind)) + " as " + base);
            PanelEnv env;
            writeTheme(env, kThemePath, kThemeDir, "");
            env.p.files.setFile(kThemeDir + base + ".bmp", bomb);
            env.settings(kExternalTheme);
            env.p.messages.script(ui::MessageResult::Ok);
            panel::Tqimpa& q = env.start();
            EXPECT_TRUE(isBuiltIn(env, q));
            ASSERT_EQ(env.p.messages.shown().size(), 1u);
            EXPECT_EQ(env.p.messages.shown()[0].text, themes::kThemeErrorMessage);
            EXPECT_NE(env.settingsText().find("skin_ext=0"), std::string::npos) << env.settingsText();
            // The second assembly of the start finds the theme off and stays silent.
            q.FormShow();
            EXPECT_EQ(env.p.messages.shown().size(), 1u);
            EXPECT_TRUE(isBuiltIn(env, q));
        }
    }
}

TEST(BitmapBudgetTest, OnePixelOverTheThemeBudgetFailsAndTheBudgetItselfLoads) {
    const struct {
        std::int32_t width;
        std::int32_t height;
        bool loads;
    } rows[] = {{2048, 2048, true}, {2049, 2048, false}, {5, 838861, false}, {4096, 1024, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        PanelEnv env;
        writeTheme(env, kThemePath, kThemeDir, "");
        env.p.files.setFile(kThemeDir + "btn_of.bmp", bmpBomb(BombKind::OneBit, row.width, row.height));
        env.settings(kExternalTheme);
        env.p.messages.script(ui::MessageResult::Ok);
        panel::Tqimpa& q = env.start();
        EXPECT_EQ(env.p.messages.shown().empty(), row.loads);
        EXPECT_EQ(isBuiltIn(env, q), !row.loads);
        if (row.loads) {
            EXPECT_EQ(q.i_of.picture().width(), row.width);
            EXPECT_EQ(q.i_of.picture().height(), row.height);
        }
    }
}

TEST(BitmapBudgetTest, AnIconOverTheIconBudgetIsTheBlankIcon) {
    PanelEnv env;
    int n = 1;
    for (BombKind kind : kKinds) env.p.files.setFile(iconPath(n++), bmpBomb(kind, 8192, 8192));
    for (BombKind kind : kKinds) env.p.files.setFile(iconPath(n++), bmpBomb(kind, 1025, 1024));
    // At the budget it loads: its top rows are black (the mask colour), white and black again.
    const int accepted = n;
    env.p.files.setFile(iconPath(accepted), bmpBomb(BombKind::OneBit, 1024, 1024));
    panel::Tqimpa& q = env.start();

    const gfx::Bitmap blank = q.i_of.picture().copy({4, 2, 16, 16});
    for (int i = 1; i < accepted; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(q.icon(i).picture().samePixels(blank));
    }
    EXPECT_EQ(q.icon(accepted).picture().pixel(0, 1), gfx::rgb(255, 255, 255));
    EXPECT_EQ(q.icon(accepted).picture().pixel(0, 0), blank.pixel(0, 0));
    EXPECT_TRUE(env.p.messages.shown().empty());
}

// The worst accepted theme, 2048 x 2048 in every slot: the template images and the buttons
// showing them share one picture each, through the assembly, a hover, a press and a release,
// so the panel holds seven large pictures and a hover hands over a picture without copying it.
TEST(BitmapBudgetTest, LargeThemePicturesAreSharedByEveryControlThatShowsThem) {
    PanelEnv env;
    writeTheme(env, kThemePath, kThemeDir, "");
    for (const char* base : qim_test::kThemeBases)
        env.p.files.setFile(kThemeDir + base + ".bmp", bmpBomb(BombKind::Rle8, 2048, 2048));
    env.settings(kExternalTheme + "hide=0\n");
    panel::Tqimpa& q = env.start();
    env.p.backend.advance(100);
    ASSERT_TRUE(env.p.messages.shown().empty());
    ASSERT_EQ(q.i_of.picture().width(), 2048);

    auto sharedLooks = [&] {
        std::string s;
        for (int n = 1; n <= 15; ++n) {
            const gfx::Bitmap& p = q.b(n).picture();
            s += p.sharesPixelsWith(q.i_of.picture())   ? 'o'
                 : p.sharesPixelsWith(q.i_on.picture()) ? 'h'
                 : p.sharesPixelsWith(q.i_dn.picture()) ? 'd'
                                                        : '?';
        }
        const gfx::Bitmap& h = q.i_hide.picture();
        return s + (h.sharesPixelsWith(q.j_of.picture())   ? 'o'
                    : h.sharesPixelsWith(q.j_on.picture()) ? 'h'
                    : h.sharesPixelsWith(q.j_dn.picture()) ? 'd'
                                                           : '?');
    };
    EXPECT_EQ(sharedLooks(), "oooooooooooooooo");
    env.p.pointTo(q, PanelEnv::iconCentre(3));
    EXPECT_EQ(sharedLooks(), "oohooooooooooooo");
    env.peer().mouseDown(ui::MouseButton::Left, PanelEnv::iconCentre(3));
    EXPECT_EQ(sharedLooks(), "oodooooooooooooo");
    env.peer().mouseUp(ui::MouseButton::Left, PanelEnv::iconCentre(3));
    EXPECT_EQ(sharedLooks(), "oooooooooooooooo");
    env.p.pointTo(q, {12, 333});
    EXPECT_EQ(sharedLooks(), "oooooooooooooooh");
    // A new assembly replaces the pictures; the buttons again share the new ones.
    q.FormShow();
    EXPECT_EQ(sharedLooks(), "oooooooooooooooo");
    // The icons are 16 x 16 compositions, not copies of the button picture.
    EXPECT_EQ(q.icon(1).picture().width(), 16);
}

}  // namespace
