// Choosing and loading the panel's theme. The external theme is one guarded attempt: the
// theme file's keys, then its seven bitmaps in their fixed order, each of which must load.
// Missing keys take their defaults and are no error; a missing or unreadable bitmap is. Any
// error gives the built-in theme whole, so nothing of the failed attempt survives.
#include "themes/theme_apply.h"

#include <span>
#include <stdexcept>

#include "gfx/bmp.h"
#include "settings/general_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "settings/switches.h"
#include "themes/theme_file.h"

namespace themes {

namespace {

struct ThemeLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bitmap a file or a resource holds; nothing when there was none, it is no BMP or it is
// larger than `budget`.
std::optional<gfx::Bitmap> decodeBitmap(const std::optional<ui::Bytes>& data, gfx::PixelBudget budget) {
    if (!data) return std::nullopt;
    gfx::BmpResult read = gfx::readBmp(std::span<const std::uint8_t>(data->data(), data->size()), budget);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bitmap);
}

// The extension of one group of images: the right-edge variant "bxp" only on the right side
// and only when the theme asks for it with exactly 2.
std::string groupExtension(const settings::SettingsFile& theme, bool right, const char* key) {
    if (right && theme.readInteger("skin", key, 1) == 2) return "bxp";
    return "bmp";
}

PanelTheme loadExternal(const PanelThemePorts& ports, const std::string& path, bool right) {
    const settings::SettingsFile theme(ports.files, ports.codec, path);
    PanelTheme result;
    result.external = true;
    result.shape = theme.readInteger("skin", "shape", 0);
    const std::string faceExt = groupExtension(theme, right, "face");
    const std::string buttonExt = groupExtension(theme, right, "button");
    const std::string hideExt = groupExtension(theme, right, "hide");
    const std::string dir = themeFolder(path);

    const struct {
        gfx::Bitmap SkinImages::*image;
        const char* base;
        const std::string& ext;
    } files[] = {
        {&SkinImages::face, "face.", faceExt},     {&SkinImages::btn_of, "btn_of.", buttonExt},
        {&SkinImages::btn_on, "btn_on.", buttonExt}, {&SkinImages::btn_dn, "btn_dn.", buttonExt},
        {&SkinImages::bhd_of, "bhd_of.", hideExt},   {&SkinImages::bhd_on, "bhd_on.", hideExt},
        {&SkinImages::bhd_dn, "bhd_dn.", hideExt},
    };
    for (const auto& f : files) {
        const std::string file = dir + f.base + f.ext;
        std::optional<gfx::Bitmap> bitmap = loadBitmapFile(ports.files, file, gfx::kThemeBitmapBudget);
        if (!bitmap) throw ThemeLoadError("cannot load " + file);
        result.images.*f.image = std::move(*bitmap);
    }

    result.info.name = theme.readString("info", "name", "тема без названия");
    result.info.version = theme.readString("info", "version", "1.0");
    result.info.author = theme.readString("info", "author", "неизвестный");
    result.info.mail = theme.readString("info", "mail", "");
    result.info.web = theme.readString("info", "web", "");

    result.hide.a = theme.readInteger("hide", "a", 10);
    result.hide.b = theme.readInteger("hide", "b", 10);
    result.hide.x = theme.readInteger("hide", "x", 7);
    result.hide.y = theme.readInteger("hide", "y", 328);
    return result;
}

}  // namespace

ThemeInfo builtinPanelThemeInfo() {
    ThemeInfo info;
    info.name = "Default";
    info.version = "1.0";
    info.author = "Mirok";
    info.mail = settings::kMakerMail;
    info.web = settings::kHomePage;
    return info;
}

std::optional<gfx::Bitmap> loadBitmapFile(ui::FileSystem& files, const std::string& path, gfx::PixelBudget budget) {
    return decodeBitmap(files.readFile(path), budget);
}

std::optional<gfx::Bitmap> loadResourceBitmap(ui::Resources& resources, const std::string& name) {
    // The program's own bitmaps are theme bitmaps and the blank icon, all far inside this.
    return decodeBitmap(resources.bitmap(name), gfx::kThemeBitmapBudget);
}

PanelTheme builtinPanelTheme(ui::Resources& resources) {
    PanelTheme theme;
    for (const SkinImageSlot& slot : kSkinImageSlots) {
        // The resources are part of the program; a missing one leaves its picture empty.
        if (std::optional<gfx::Bitmap> bitmap = loadResourceBitmap(resources, std::string(slot.baseName))) {
            theme.images.*slot.image = std::move(*bitmap);
        }
    }
    theme.info = builtinPanelThemeInfo();
    return theme;
}

PanelTheme loadPanelTheme(const PanelThemePorts& ports, settings::SettingsFile& settingsFile,
                          const settings::GeneralSettings& general, bool right, const std::string& firstArgument,
                          bool& errorShown) {
    const bool external = general.skinExt && !settings::isSafeMode(firstArgument);
    if (external) {
        try {
            return loadExternal(ports, general.skinQif, right);
        } catch (const std::exception&) {
            try {
                settingsFile.writeInteger(settings::kGeneralSection, settings::GeneralKeys::skinExt.name, 0);
            } catch (const settings::WriteError&) {
                // The panel's own writes fail silently; the next assembly tries the theme again.
            }
            if (!errorShown) {
                errorShown = true;
                ports.messages.show(kThemeErrorMessage, "", ui::kMbTopmost);
            }
        }
    }
    return builtinPanelTheme(ports.resources);
}

}  // namespace themes
