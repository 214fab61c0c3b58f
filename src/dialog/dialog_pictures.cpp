// The dialog's own pictures (see dialog_pictures.h).
#include "dialog/dialog_pictures.h"

#include "themes/theme_apply.h"

namespace dialog {

namespace {

// COLOR_3DLIGHT, which has no name of its own among the toolkit's colours.
constexpr ui::Color kCl3DLight = static_cast<ui::Color>(0x80000016u);

}  // namespace

gfx::ThreeDColours dialogPictureColours(ui::Backend& backend) {
    auto colour = [&](ui::Color c) { return gfx::fromColor(backend.systemColor(c)); };
    return {colour(ui::kClBtnShadow), colour(ui::kClBtnFace), colour(kCl3DLight), colour(ui::kClWindow)};
}

gfx::Bitmap dialogPicture(ui::Platform& platform, const char* name) {
    const std::optional<gfx::Bitmap> picture = themes::loadResourceBitmap(platform.resources, name);
    if (!picture) return {};
    return gfx::mapThreeDColours(*picture, dialogPictureColours(platform.backend));
}

}  // namespace dialog
