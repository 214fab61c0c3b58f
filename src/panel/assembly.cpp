// `assemblePanel`: the one routine that applies the settings file to the panel. It runs at
// start, at every show of a hidden panel, on the menu's side switch and whenever the settings
// dialog applies or previews settings, and it reads everything anew each time: nothing of
// the file is kept between runs. The order of its steps is part of its contract (the hot keys
// are cleared before they are added, the theme comes before the icons composed onto it, and
// the looks are reset once both are in place).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/compose.h"
#include "panel/mainframe.h"
#include "settings/button_settings.h"
#include "settings/general_settings.h"
#include "settings/program_folder.h"
#include "settings/settings_file.h"
#include "settings/shortcut_text.h"
#include "themes/regions.h"
#include "themes/theme_apply.h"
#include "ui/dpi.h"

namespace panel {

namespace {

constexpr unsigned kMinimumDelayMs = 10;

// The auto-hide delays: unsigned, and never below the system's timer minimum.
unsigned delayInterval(int value) { return std::max(static_cast<unsigned>(value), kMinimumDelayMs); }

// Places and sizes on the panel stay within the signed 16-bit range that the system's window
// messages carry. No screen comes near it, so every real place is what the settings say; but
// an offset or a theme's hide-button number of billions, written by hand, cannot overflow the
// arithmetic of the window's place or of a control's rectangle.
constexpr std::int64_t kCoordinateLimit = 32767;
int windowCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, -kCoordinateLimit - 1, kCoordinateLimit));
}

}  // namespace

int panelScaleFor(int dpi, int screenHeight) { return ui::wholeScaleWithin(dpi, kPanelHeight, screenHeight); }

void Tqimpa::assemblePanel(AssemblyMode mode, int right, int offset) {
    ui::Platform& p = platform();

    // The scale of the display, read anew by every full assembly: the window's height follows
    // it before the vertical place is taken from that height. Everything below is in the
    // panel's own pixels (the offset too, as it is stored) times the scale.
    if (mode != AssemblyMode::VerticalOnly) {
        setPixelScale(panelScaleFor(p.screen.dpi(), p.screen.height()));
        setHeight(kPanelHeight * pixelScale());
    }
    const int k = pixelScale();

    // The vertical place, the only step of a vertical-only assembly; both halves truncate
    // toward zero, and nothing keeps the panel on the screen.
    setTop(windowCoordinate(std::int64_t{p.screen.height() / 2} - height() / 2 + std::int64_t{offset} * k));
    if (mode == AssemblyMode::VerticalOnly) return;

    // The width (one pixel while hidden) and the side marks of the menu.
    setWidth((panelHidden ? 1 : kPanelWidth) * k);
    m_r.setChecked(right != 0);
    m_l.setChecked(right == 0);

    // The settings file, open until the assembly ends: the general section and each button's.
    settings::SettingsFile file(p.files, p.codec, settingsPath());
    const settings::GeneralSettings general = settings::readGeneralSettings(file, settings::SettingsReader::Panel);
    std::array<settings::ButtonSettings, settings::kButtonCount> buttons;
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        buttons[static_cast<std::size_t>(n - 1)] =
            settings::readButtonSettings(file, n, settings::SettingsReader::Panel);
    }

    // The buttons' hints, on the icons only; the backgrounds carry none.
    for (int n = 1; n <= settings::kButtonCount; ++n) icon(n).setHint(buttons[static_cast<std::size_t>(n - 1)].hint);

    // The hot keys, cleared and registered again in button order; a refused one is absent.
    // Nothing is shown: what became of each is kept for the menu's list and the button page.
    hkmng.clearHotKeys();
    std::vector<std::uint32_t> codes;
    for (const settings::ButtonSettings& button : buttons) {
        const int code = settings::textToShortCut(button.hk, p.keyboard);
        codes.push_back(static_cast<std::uint32_t>(code) & 0xFFFFu);
    }
    buttonHotKeys_ = launch::registerButtonHotKeys(hkmng, codes);
    if (dialogLink_ != nullptr) dialogLink_->showHotKeyStates();

    // The delays of the auto-hide machinery.
    t_useless.setInterval(delayInterval(general.reactHide));
    t_reactor.setInterval(delayInterval(general.reactShow));

    // The hint pauses and colour of every window of the program.
    ui::Application& app = application();
    app.setHintPause(static_cast<unsigned>(general.wait));
    app.setHintHidePause(static_cast<unsigned>(general.hint));
    app.setHintColor(general.system ? ui::kClInfoBk : general.color);

    // Transparency: the opacity's alpha, or fully opaque.
    (void)setPanelOpacity(true, general.transparent ? settings::opacityAlpha(general.opacity) : settings::kOpaqueAlpha);

    // Automatic hiding; while the panel is hidden the pointer watch stays off.
    t_checker.setEnabled(!panelHidden && general.hide);
    m_nohide.setChecked(!general.hide);

    // The theme, its images, the dialog's labels and the hide button.
    const int shape = applyTheme(file, general, right != 0);

    // The horizontal place and the window's shape, unless the place is kept.
    if (mode != AssemblyMode::KeepPlace) {
        if (right != 0) {
            setLeft(p.screen.width() - (panelHidden ? 1 : kPanelWidth) * k);
        } else {
            setLeft(0);
        }
        setRegion(themes::panelRegion(shape, right != 0));
    }

    // The icons onto the idle button, then every item in its idle look.
    composeIcons();
    resetHighlight(kAllItems);

    // The settings file closes as `file` goes, after the help items, which are offered only
    // with the help file present.
    showHelpItems();
}

int Tqimpa::applyTheme(settings::SettingsFile& file, const settings::GeneralSettings& general, bool right) {
    ui::Platform& p = platform();
    const themes::PanelThemePorts ports{p.files, p.codec, p.resources, p.messages};
    // The pictures of the theme shown so far go before the next theme is read, so that two
    // themes of large bitmaps are never in memory at once. The end of the assembly gives every
    // image its picture again; only the theme message, while it is up, lets the panel paint
    // without them in between.
    for (ui::Image* image : {&i_face, &i_of, &i_on, &i_dn, &j_of, &j_on, &j_dn, &i_hide}) image->clearPicture();
    for (int n = 1; n <= settings::kButtonCount; ++n) b(n).clearPicture();
    const themes::PanelTheme theme =
        themes::loadPanelTheme(ports, file, general, right, firstArgument_, themeErrorShown);

    i_face.setPicture(theme.images.face);
    i_of.setPicture(theme.images.btn_of);
    i_on.setPicture(theme.images.btn_on);
    i_dn.setPicture(theme.images.btn_dn);
    j_of.setPicture(theme.images.bhd_of);
    j_on.setPicture(theme.images.bhd_on);
    j_dn.setPicture(theme.images.bhd_dn);

    if (dialogLink_ != nullptr) dialogLink_->showActiveTheme(theme.info);

    i_hide.setWidth(windowCoordinate(theme.hide.a));
    i_hide.setHeight(windowCoordinate(theme.hide.b));
    i_hide.setLeft(windowCoordinate(theme.hide.x));
    i_hide.setTop(windowCoordinate(theme.hide.y));
    return theme.external ? theme.shape : themes::kShapeCut;
}

void Tqimpa::composeIcons() {
    ui::Platform& p = platform();
    const std::string folder = programFolder();
    const gfx::Bitmap& idle = i_of.picture();
    std::vector<std::string> names;
    for (int n = 1; n <= settings::kButtonCount; ++n) names.push_back("ico" + std::to_string(n) + ".bmp");
    const std::vector<bool> present = p.files.existAll(folder, names);
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        const std::size_t index = static_cast<std::size_t>(n - 1);
        const std::string path = folder + names[index];
        std::optional<gfx::Bitmap> loaded;
        if (present[index]) loaded = themes::loadBitmapFile(p.files, path, gfx::kIconFileBudget);
        // A missing icon file, or one that is no bitmap or too large, gives the blank icon.
        if (!loaded) loaded = themes::loadResourceBitmap(p.resources, "noico");
        i_buf.setPicture(loaded ? *loaded : gfx::Bitmap());
        icon(n).setPicture(gfx::composeIcon(i_buf.picture(), idle));
        i_buf.clearPicture();
    }
}

void Tqimpa::showHelpItems() {
    ui::Platform& p = platform();
    const std::string helpPath = settings::helpPathOf(p.process);
    const bool help = p.files.exists(helpPath);
    m_help.setVisible(help);
    application().setHelpFile(help ? helpPath : std::string());
    m_help_get.setVisible(!m_help.visible());
    if (dialogLink_ != nullptr) dialogLink_->showHelpLinks(m_help.visible());
}

}  // namespace panel
