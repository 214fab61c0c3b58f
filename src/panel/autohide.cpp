// Auto-hide and the slides: the panel slides off its edge until two pixel columns are left,
// waits there behind the sensor `s_feel`, and slides back when the pointer rests on the edge,
// when the edge is clicked or on command. `t_checker` watches the pointer while the panel is
// out and arms the hide delay `t_useless`; a move over the sensor arms the show delay
// `t_reactor`. The slides move the panel `slideStep` pixels every 10 ms and read the side from
// the check mark of `m_r` on every tick.
//
// Only one slide runs at a time. A request in the opposite direction takes over from the
// running slide: `startHiding` stops `t_slide_in` and `startShowing` stops `t_slide_out`. The
// panel therefore always ends in the state last asked for, with that state's sensor and
// opacity: a slide-out stopped half-way never dims the panel (its end does that), and the
// slide-in that takes over ends by turning the sensor off as any slide-in does. Without this
// rule the two timers would push the panel in opposite directions on alternate ticks, and
// whichever ended first would leave a sensor or an opacity contradicting the other's state.
#include <optional>

#include "panel/mainframe.h"
#include "settings/keys.h"
#include "settings/settings_file.h"

namespace panel {

namespace {

// The two columns a hidden panel leaves on the screen, and the alpha of a hidden panel.
constexpr int kHiddenColumns = 2;
constexpr int kHiddenAlpha = 4;

// Inclusive bounds, as the pointer watch has them: a pointer at Left + Width still counts as
// over the panel.
bool over(const ui::Rect& r, ui::Point p) {
    return p.x >= r.left && p.x <= r.left + r.width && p.y >= r.top && p.y <= r.top + r.height;
}

}  // namespace

void Tqimpa::startHiding() {
    m_hide.setVisible(false);
    m_show.setVisible(true);
    panelHidden = true;
    t_slide_in.setEnabled(false);  // the running slide-in gives way to this request
    t_slide_out.setEnabled(true);
}

int Tqimpa::currentOffset() { return (top() - (platform().screen.height() / 2 - height() / 2)) / pixelScale(); }

void Tqimpa::startShowing() {
    t_slide_out.setEnabled(false);  // the running slide-out gives way to this request
    SavedPlace saved;
    if (heldOutByDialog()) {
        // The open dialog's previews have moved the panel to a place not saved yet: it comes
        // back on the side and at the height it is parked at, not where the file says.
        saved.right = m_r.checked() ? 1 : 0;
        saved.offset = currentOffset();
    } else {
        saved = readSavedPlace();
    }
    // Still hidden here: the panel is parked at its edge with the configured opacity, every
    // setting read again and the pointer watch off.
    assemblePanel(AssemblyMode::Full, saved.right, saved.offset);
    m_hide.setVisible(true);
    m_show.setVisible(false);
    panelHidden = false;
    t_slide_in.setEnabled(true);
    // Now 24 wide, with the pointer watch back on when hiding is on; the vertical place kept.
    assemblePanel(AssemblyMode::KeepPlace, m_r.checked() ? 1 : 0, currentOffset());
}

void Tqimpa::m_hideClick() { startHiding(); }

void Tqimpa::m_showClick() { startShowing(); }

void Tqimpa::m_nohideClick() {
    m_nohide.setChecked(!m_nohide.checked());
    const bool autoHide = !m_nohide.checked();
    t_checker.setEnabled(!panelHidden && autoHide);
    t_useless.setEnabled(false);
    settings::SettingsFile file(platform().files, platform().codec, settingsPath());
    try {
        file.writeInteger(settings::kGeneralSection, settings::GeneralKeys::hide.name, autoHide ? 1 : 0);
    } catch (const settings::WriteError&) {
        // The panel's own writes fail silently; the menu and the timers have changed anyway.
    }
    if (dialogLink_ != nullptr) dialogLink_->reflectAutoHide(autoHide);
}

bool Tqimpa::heldOutByDialog() const { return dialogLink_ != nullptr && dialogLink_->holdsPanelOut(); }

void Tqimpa::t_checkerTimer() {
    // The open settings dialog keeps the panel out: its previews and the panel's own commands
    // rebuild the panel, which starts this watch again, but nothing arms the hide delay then.
    if (heldOutByDialog()) {
        t_useless.setEnabled(false);
        return;
    }
    const std::optional<ui::Point> pos = platform().screen.cursorPos();
    if (!pos) return;
    // The hide delay counts from the first check that finds the pointer away; a check that
    // finds it back cancels it.
    t_useless.setEnabled(!over(bounds(), *pos));
}

void Tqimpa::t_uselessTimer() {
    t_useless.setEnabled(false);
    t_checker.setEnabled(false);
    startHiding();
}

void Tqimpa::s_feelMouseMove() {
    if (!t_slide_out.enabled() && !t_slide_in.enabled()) t_reactor.setEnabled(true);
}

void Tqimpa::s_feelClick() {
    t_reactor.setEnabled(false);
    startShowing();
}

void Tqimpa::t_reactorTimer() {
    t_reactor.setEnabled(false);
    const std::optional<ui::Point> pos = platform().screen.cursorPos();
    if (!pos) return;
    // A pointer gone from the edge leaves the panel hidden; the next move over the sensor
    // arms the delay again.
    if (over(bounds(), *pos)) startShowing();
}

void Tqimpa::t_slide_outTimer() {
    // In screen pixels: the same number of ticks at every scale, so a slide takes as long.
    const int k = pixelScale();
    const int screenWidth = platform().screen.width();
    const int step = slideStep * k;
    bool finished = false;
    if (m_r.checked()) {
        const int end = screenWidth - kHiddenColumns * k;
        setLeft(left() + step);
        if (left() >= end) {
            setLeft(end);
            finished = true;
        }
    } else {
        const int end = (kHiddenColumns - kPanelWidth) * k;
        setLeft(left() - step);
        if (left() <= end) {
            setLeft(end);
            finished = true;
        }
    }
    if (!finished) return;
    t_slide_out.setEnabled(false);
    // A panel parked one pixel wide (a rebuild while hidden) is made whole again, so that its
    // last two columns stay on the screen; one pixel wide at -22 it would be lost off the
    // left edge, out of the pointer's and the menu's reach.
    setWidth(kPanelWidth * k);
    s_feel.setVisible(true);
    watchFileDragsOverSensor();
    (void)setPanelOpacity(true, kHiddenAlpha);
}

void Tqimpa::t_slide_inTimer() {
    const int k = pixelScale();
    const int screenWidth = platform().screen.width();
    const int step = slideStep * k;
    bool finished = false;
    if (m_r.checked()) {
        const int end = screenWidth - kPanelWidth * k;
        setLeft(left() - step);
        if (left() <= end) {
            setLeft(end);
            finished = true;
        }
    } else {
        setLeft(left() + step);
        if (left() >= 0) {
            setLeft(0);
            finished = true;
        }
    }
    if (!finished) return;
    t_slide_in.setEnabled(false);
    s_feel.setVisible(false);
}

void Tqimpa::t_tensecTimer() {
    startShowing();
    t_tensec.setEnabled(false);
}

}  // namespace panel
