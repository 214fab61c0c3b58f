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
