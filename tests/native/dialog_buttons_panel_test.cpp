// The button page's SKIN style with the real panel form: the area behind the picture is the
// panel's idle button picture, not its hover one.
#include <gtest/gtest.h>

#include "dialog/dialog_pictures.h"
#include "dialog/icon_converter.h"
#include "panel_test_support.h"
#include "themes/theme_apply.h"

namespace {

TEST(ButtonsPageWithPanel, SkinTakesThePanelsIdleButtonPicture) {
    qim_test::PanelEnv env;
    env.settings("[Qim:PA]\r\nhide=0\r\n");
    panel::Tqimpa& panel = env.start(true);
    panel.m_settingsClick();
    dialog::Tsettings& dlg = *env.dialog;
    dlg.showPage(dialog::PageButtons);
    dialog::ButtonsPage& b = dlg.buttons;
    b.o_skn.setChecked(true);

    const gfx::Bitmap idle = panel.i_of.picture();
    const gfx::Bitmap hover = panel.i_on.picture();
    ASSERT_FALSE(idle.empty());
    ASSERT_FALSE(idle.samePixels(hover)) << "the two looks must differ for this test to tell them apart";
    const auto composed = [&](const gfx::Bitmap& button) {
        dialog::IconConverter converter(env.p.files, env.p.icons, dialog::dialogPicture(env.p.platform, "noicon"));
        dialog::ConverterOptions options;
        options.style = dialog::ColorStyle::Skin;
        return converter.convert({b.e_icon.text(), 0, qim_test::kProgramFolder}, options, button).full;
    };
    const gfx::Bitmap withIdle = composed(idle);
    ASSERT_FALSE(withIdle.samePixels(composed(hover)));
    EXPECT_TRUE(b.i_dst.picture().samePixels(withIdle));
    // Its middle shows at the area's corner: the idle picture stretched to 48 x 36 from -8,-2.
    EXPECT_TRUE(gfx::sameRgb(b.i_dst.picture().pixel(0, 0), idle.pixel(8 * 24 / 48, 2 * 20 / 36)));
}

}  // namespace
