// The theme as the panel shows it: the built-in theme carried in the program, or the
// external theme file the settings name, with a fall-back to the built-in one when the
// external theme cannot be loaded. The result is everything the panel takes from a theme:
// its seven bitmaps, its identification for the settings dialog, the hide button's place and
// size, and the shape the window is cut to.
#pragma once

#include <optional>
#include <string>

#include "gfx/bitmap.h"
#include "gfx/bmp.h"
#include "ports/ports.h"
#include "themes/theme_types.h"

namespace settings {
class SettingsFile;
struct GeneralSettings;
}  // namespace settings

namespace themes {

inline constexpr const char* kThemeErrorMessage =
    "Произошла ошибка во время загрузки темы.\nСтандартная тема интерфейса будет загружена.";

struct PanelThemePorts {
    ui::FileSystem& files;
    ui::TextCodec& codec;
    ui::Resources& resources;
    ui::MessageBoxes& messages;
};

struct PanelTheme {
    SkinImages images;
    ThemeInfo info;  // version without the "версия " the label puts before it
    HideButtonGeometry hide;
    int shape = 0;
    bool external = false;
};

// The built-in theme's identification.
[[nodiscard]] ThemeInfo builtinPanelThemeInfo();
// The built-in theme, from the program's bitmap resources FACE, BTN_OF, ... BHD_DN.
[[nodiscard]] PanelTheme builtinPanelTheme(ui::Resources& resources);

// The theme step of the panel's assembly. Takes "skin_ext" and "skin_qif" from `general`, as
// the panel read them from `settingsFile`; under "/safemode" the external theme is not tried.
// When the external theme fails, writes "skin_ext" = 0 to `settingsFile` (a failed write is
// ignored) and, the first time in the run (`errorShown`), tells the user.
[[nodiscard]] PanelTheme loadPanelTheme(const PanelThemePorts& ports, settings::SettingsFile& settingsFile,
                                        const settings::GeneralSettings& general, bool right,
                                        const std::string& firstArgument, bool& errorShown);

// A bitmap from a file, BMP whatever the extension; nothing when it is missing, no bitmap or
// larger than `budget` (gfx::kThemeBitmapBudget, gfx::kIconFileBudget).
[[nodiscard]] std::optional<gfx::Bitmap> loadBitmapFile(ui::FileSystem& files, const std::string& path,
                                                        gfx::PixelBudget budget);
// A bitmap resource of the program by name, without regard to case.
[[nodiscard]] std::optional<gfx::Bitmap> loadResourceBitmap(ui::Resources& resources, const std::string& name);

}  // namespace themes
