// What the settings dialog asks of the panel: take up the saved settings (the panel's own
// show handler, which re-reads the file), preview a place or an opacity at once, keep still
// while the dialog is open, and tell its height for the offset's range. The panel form
// implements it; the dialog's tests use a recorder in its place.
#pragma once

namespace dialog {

enum class PreviewPlacement { Full, VerticalOnly };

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
};

}  // namespace dialog
