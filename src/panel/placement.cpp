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

// The panel's edge reaches the window at `r`: it covers the screen's outermost column on the
// panel's side, and some row of it is on the screen, so that the pointer resting at the edge
// finds it.
bool Tqimpa::atItsEdge(const ui::Rect& r) const {
    ui::Screen& screen = platform().screen;
    const bool rows = r.top < screen.height() && r.top + r.height > 0;
    if (m_r.checked()) return rows && r.left < screen.width() && r.left + r.width >= screen.width();
    return rows && r.left <= 0 && r.left + r.width > 0;
}

// Something else than the panel moved its window: a window manager answering a placement
// with a place of its own (under Wine, openbox moved a panel parked one pixel wide at the last
// column one pixel further, where no pointer reaches its sensor), or another program. The
// panel is put where it was put once more. Moved away again before the system has left it
// alone for a while, it keeps the new place while its edge still reaches it; elsewhere it
// hides as a slide-out hides it, whole with its last two columns on the screen behind the
// sensor that wakes it, a few times at most; after that the system's place stands (the panel
// does not fight a manager that insists). A move that comes once the system has left the
// window alone is answered afresh.
void Tqimpa::FormMovedBySystem(const ui::Rect& asked) {
    if (placements() != answeredPlacement_) answers_ = 0;  // a placement of the panel's own
    ++answers_;
    t_answers.setEnabled(false);  // the system's quiet counts from its last move
    t_answers.setEnabled(true);
    ui::Rect target = asked;
    if (answers_ >= 2) {
        const int screenWidth = platform().screen.width();
        if (answers_ > kMostAnswers || atItsEdge(bounds())) return;
        const int k = pixelScale();
        target.width = kPanelWidth * k;
        target.left = m_r.checked() ? screenWidth - kHiddenColumns * k : (kHiddenColumns - kPanelWidth) * k;
        setBounds(target);
        answeredPlacement_ = placements();
        // From its hidden place the slide-out ends on its first tick: the sensor on, dimmed.
        startHiding();
        return;
    }
    setBounds(target);
    answeredPlacement_ = placements();
}

void Tqimpa::t_answersTimer() {
    t_answers.setEnabled(false);
    answers_ = 0;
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
