// Choosing and loading the panel's theme. The external theme is one guarded attempt: the
// theme file's keys, then its seven bitmaps in their fixed order, each of which must load.
// Missing keys take their defaults and are no error; a missing or unreadable bitmap is. Any
// error gives the built-in theme whole, so nothing of the failed attempt survives.
#include "themes/theme_apply.h"

#include <span>
#include <stdexcept>

#include "gfx/bmp.h"
#include "ports/bitmap_file.h"
#include "settings/general_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"
#include "settings/switches.h"
#include "themes/theme_document.h"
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

PanelTheme loadExternal(const PanelThemePorts& ports, const std::string& path, bool right) {
    const ThemeDocument theme(ports.files, ports.codec, path);
    PanelTheme result;
    result.external = true;
    result.shape = theme.shape();
    const std::string dir = themeFolder(path);
    for (const SkinImageSlot& slot : kSkinImageSlots) {
        const std::string file = dir + std::string(slot.baseName) + "." + theme.extension(slot.group, right);
        std::optional<gfx::Bitmap> bitmap = loadBitmapFile(ports.files, file, gfx::kThemeBitmapBudget);
        if (!bitmap) throw ThemeLoadError("cannot load " + file);
        result.images.*slot.image = std::move(*bitmap);
    }
    result.info = theme.identification();
    result.hide = theme.hideGeometry();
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
    return ui::readBitmapFile(files, path, budget).bitmap;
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
                ports.messages.show(kThemeErrorMessage, "", ui::kMbTopmost, nullptr);
            }
        }
    }
    return builtinPanelTheme(ports.resources);
}

}  // namespace themes
