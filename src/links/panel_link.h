// What the settings dialog asks of the panel: take up the saved settings (the panel's own
// show handler, which re-reads the file), preview a place or an opacity at once, keep still
// while the dialog is open, tell its height for the offset's range, and serve the button
// page (the test run, the hot-key holder and test, the theme's button picture). The panel form
// implements it; the dialog's tests use a recorder in its place.
#pragma once

#include <string>

#include "gfx/bitmap.h"

namespace dialog {

enum class PreviewPlacement { Full, VerticalOnly };

// What became of one button's hot key when the panel last registered its keys.
enum class HotKeyState {
    NotSet,   // no key
    Held,     // the panel holds it
    Refused,  // the system refused it: another program holds it
};

struct ButtonHotKeyReport {
    int code = 0;  // the shortcut code the panel registered for the button
    HotKeyState state = HotKeyState::NotSet;
    int runs = 0;  // the button a press runs while the panel holds it (the highest carrying it)
};

class PanelLink {
public:
    virtual ~PanelLink() = default;
    // The panel's `FormShow`: re-reads side and offset and rebuilds itself from the file.
    virtual void FormShow() = 0;
    // `assemblePanel` with a side (true: right edge) and an offset taken from the dialog.
    virtual void assemblePanel(PreviewPlacement mode, bool right, int offset) = 0;
    // `setPanelOpacity`; false when the system refused the change.
    [[nodiscard]] virtual bool setPanelOpacity(bool enable, int alpha) = 0;
    // Stops the auto-hide timers `t_checker` and `t_useless`.
    virtual void stopAutoHide() = 0;
    // The panel form's current height.
    [[nodiscard]] virtual int panelHeight() = 0;
    // `runButtonAction`: the button page's test run of the values being edited.
    virtual void runButtonAction(int action, int macro, const std::string& hint, const std::string& workdir,
                                 const std::string& shell) = 0;
    // The holder of the accepted hot key of the button on the button page (the shortcut of
    // the panel's hidden item `m_hk`).
    [[nodiscard]] virtual int heldHotKey() = 0;
    virtual void setHeldHotKey(int code) = 0;
    // Whether a combination could be registered as a global hot key now.
    [[nodiscard]] virtual bool hotKeyAvailable(int code) = 0;
    // True while the hot-key field has the focus: the panel lets its global hot keys go at
    // the system, so that the field receives them as typed keys, and keeps them; false
    // registers the same ones again. Assemblies meanwhile change what is kept as always.
    virtual void setHotKeysReleased(bool released) = 0;
    // What became of button `button`'s (1 to 15) hot key at the panel's last assembly.
    [[nodiscard]] virtual ButtonHotKeyReport buttonHotKey(int button) = 0;
    // The theme's idle button picture (the panel's `i_of`), the SKIN background of the
    // button page's converter.
    [[nodiscard]] virtual const gfx::Bitmap& idleButtonPicture() = 0;
};

}  // namespace dialog
