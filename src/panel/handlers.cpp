// Every handler of the panel bound to its event, in one place: the looks, the placement passes
// and the side switch, auto-hide and the slides, the menu commands, the button clicks and the
// hot-key component. The constructor calls this once every control, timer and menu item exists.
#include "panel/mainframe.h"

namespace panel {

void Tqimpa::bindHandlers() {
    // The looks, the placement passes and the side switch.
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        for (ui::Image* image : {&b(n), &icon(n)}) {
            image->onMouseMove = [this](ui::Control& sender, ui::ShiftState, int, int) { buttonMouseMove(sender); };
            image->onMouseDown = [this](ui::Control& sender, ui::MouseButton button, ui::ShiftState, int, int) {
                buttonMouseDown(sender, button);
            };
            image->onMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { buttonMouseUp(); };
        }
    }
    i_hide.onMouseMove = [this](ui::Control&, ui::ShiftState, int, int) { i_hideMouseMove(); };
    i_hide.onMouseDown = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { i_hideMouseDown(); };
    i_hide.onMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { i_hideMouseUp(); };
    i_face.onMouseMove = [this](ui::Control&, ui::ShiftState, int, int) { i_faceMouseMove(); };
    onShow = [this](ui::Form&) { FormShow(); };
    // A new scale rebuilds the panel at it, placed from the file as at every show.
    onDpiChanged = [this](ui::Form&, int, const ui::Rect&) { FormShow(); };
    // A new resolution, monitor set or work area: placed again by the same formulas, its
    // offset from the new screen's centre, so that it stands at its edge of the new screen.
    onDisplayChanged = [this](ui::Form&) { FormShow(); };
    onMovedBySystem = [this](ui::Form&, const ui::Rect& asked) { FormMovedBySystem(asked); };
    t_answers.onTimer = [this](ui::Timer&) { t_answersTimer(); };
    t_offset.onTimer = [this](ui::Timer&) { t_offsetTimer(); };
    t_out.onTimer = [this](ui::Timer&) { t_outTimer(); };
    m_r.onClick = [this](ui::MenuItem&) { m_rClick(); };
    m_l.onClick = [this](ui::MenuItem&) { m_rClick(); };

    // Auto-hide and slides.
    m_hide.onClick = [this](ui::MenuItem&) { m_hideClick(); };
    i_hide.onClick = [this](ui::Control&) { m_hideClick(); };
    m_show.onClick = [this](ui::MenuItem&) { m_showClick(); };
    m_nohide.onClick = [this](ui::MenuItem&) { m_nohideClick(); };
    t_checker.onTimer = [this](ui::Timer&) { t_checkerTimer(); };
    t_useless.onTimer = [this](ui::Timer&) { t_uselessTimer(); };
    s_feel.onMouseMove = [this](ui::Control&, ui::ShiftState, int, int) { s_feelMouseMove(); };
    s_feel.onClick = [this](ui::Control&) { s_feelClick(); };
    t_reactor.onTimer = [this](ui::Timer&) { t_reactorTimer(); };
    t_slide_out.onTimer = [this](ui::Timer&) { t_slide_outTimer(); };
    t_slide_in.onTimer = [this](ui::Timer&) { t_slide_inTimer(); };
    t_tensec.onTimer = [this](ui::Timer&) { t_tensecTimer(); };

    // Menu commands and restart.
    m_settings.onClick = [this](ui::MenuItem&) { m_settingsClick(); };
    m_hkstates.onClick = [this](ui::MenuItem&) { m_hkstatesClick(); };
    i_face.onDblClick = [this](ui::Control&) { i_faceDblClick(); };
    m_info.onClick = [this](ui::MenuItem&) { m_infoClick(); };
    m_help.onClick = [this](ui::MenuItem&) { m_helpClick(); };
    m_help_get.onClick = [this](ui::MenuItem&) { m_help_getClick(); };
    m_quit.onClick = [this](ui::MenuItem&) { m_quitClick(); };
    m_reboot.onClick = [this](ui::MenuItem&) { m_rebootClick(); };
    t_reboot.onTimer = [this](ui::Timer&) { t_rebootTimer(); };

    // Button actions and hot keys.
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        for (ui::Image* image : {&b(n), &icon(n)}) {
            image->onClick = [this](ui::Control& sender) { buttonClick(sender); };
        }
    }
    hkmng.OnHotKeyPressed = [this](std::uint32_t HotKey, std::uint16_t Index) { hkmngHotKeyPressed(HotKey, Index); };

    // Files dropped on the panel: the window's own handling, which follows the component's
    // events of each drop, is in place before the component attaches to the window.
    onFilesDropped = [this](ui::Form&, const std::vector<std::string>&, ui::Point client) { FormFilesDropped(client); };
    paneldrop.OnDropFile = [this](dropfile::TDropFile&, const std::string& FileWithPath, const std::string&,
                                  const std::string&) { paneldropDropFile(FileWithPath); };
    paneldrop.setDropTargetForm(this);
    onFileDragOver = [this](ui::Form&, ui::Point) { FormFileDragOver(); };
}

}  // namespace panel
