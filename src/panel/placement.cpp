// Where the panel stands: the show handler that places and builds it from the saved side and
// offset, its repetition 100 ms after start-up, and the side switch of the context menu. At
// run time the side lives only in the check mark of `m_r`; the file is read for it when the
// panel is (re)built from the saved settings and written when the menu switches it.
#include "panel/mainframe.h"
#include "settings/general_settings.h"
#include "settings/keys.h"
#include "settings/settings_file.h"

namespace panel {

Tqimpa::SavedPlace Tqimpa::readSavedPlace() const {
    ui::Platform& p = platform();
    const settings::SettingsFile file(p.files, p.codec, settingsPath());
    const settings::GeneralSettings general = settings::readGeneralSettings(file, settings::SettingsReader::Panel);
    SavedPlace place;
    place.right = general.right ? 1 : 0;
    place.offset = general.offset;
    return place;
}

void Tqimpa::FormShow() {
    // The file is released before the assembly opens it again.
    const SavedPlace saved = readSavedPlace();
    assemblePanel(AssemblyMode::Full, saved.right, saved.offset);
    // The panel never has a taskbar button of its own.
    application().hideWindow();
}

void Tqimpa::t_offsetTimer() {
    FormShow();
    t_offset.setEnabled(false);
    // A panel that starts hidden watches drags over its sensor from here on, once it is on
    // the screen, so that the drop target costs the start itself nothing.
    if (s_feel.visible()) watchFileDragsOverSensor();
}

namespace {

// The columns a hidden panel leaves on the screen, as its slide-out does.
constexpr int kHiddenColumns = 2;
// How many times the panel answers a manager's moves of one placement of its own: once where
// it was put, then parked on the screen for as long as the manager's answers (late ones among
// them, to earlier steps of a slide) leave it off the screen.
constexpr int kMostAnswers = 4;

}  // namespace

// A window manager may answer a placement with a place of its own: under Wine, openbox moved
// a panel parked one pixel wide at the last column one pixel further, where no pointer
// reaches its sensor. The panel is put where it was put once more. Moved away again, it keeps
// the manager's place while some column of it is on the screen; off the screen, it is parked
// as a slide-out parks it, whole with its last two columns on the screen, a few times at
// most; after that the manager's place stands (the panel does not fight a manager that
// insists).
void Tqimpa::FormMovedBySystem(const ui::Rect& asked) {
    if (placements() != answeredPlacement_) answers_ = 0;  // a placement of the panel's own
    ++answers_;
    ui::Rect target = asked;
    if (answers_ >= 2) {
        const int screenWidth = platform().screen.width();
        const ui::Rect real = bounds();
        const bool offScreen = real.left >= screenWidth || real.left + real.width <= 0;
        if (answers_ > kMostAnswers || !offScreen) return;
        const int k = pixelScale();
        target.width = kPanelWidth * k;
        target.left = real.left >= screenWidth ? screenWidth - kHiddenColumns * k : (kHiddenColumns - kPanelWidth) * k;
    }
    setBounds(target);
    answeredPlacement_ = placements();
}

void Tqimpa::m_rClick() {
    ui::Platform& p = platform();
    int offset = 0;
    {
        settings::SettingsFile file(p.files, p.codec, settingsPath());
        // Choosing either item moves the panel to the other side.
        m_l.setChecked(m_r.checked());
        m_r.setChecked(!m_l.checked());
        // A visible dialog reacts as to the user's own choice.
        if (dialogLink_ != nullptr) dialogLink_->reflectSide(m_r.checked());
        offset = settings::readGeneralSettings(file, settings::SettingsReader::Panel).offset;
        try {
            file.writeInteger(settings::kGeneralSection, settings::GeneralKeys::right.name, m_r.checked() ? 1 : 0);
        } catch (const settings::WriteError&) {
            // The panel's own writes fail silently: it moves all the same, and the next read
            // of the file gives the old side.
        }
    }
    assemblePanel(AssemblyMode::Full, m_r.checked() ? 1 : 0, offset);
}

}  // namespace panel
