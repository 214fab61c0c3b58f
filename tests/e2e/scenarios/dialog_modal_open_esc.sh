# The dialog's own open dialog holds the dialog: a double click on the panel while the open
# dialog is up (the panel's way of showing the settings) leaves the keyboard with the open
# dialog, so Esc closes the open dialog and not the settings dialog under it; once it is
# closed, the settings dialog is shown and enabled again.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

start_shown_panel
pid=$LAST_PID
open_dialog
dialog_disabled() { (($(driver style "$DIALOG") & 0x08000000)); }
dialog_enabled() { ! dialog_disabled; }
# The window with the keyboard focus lies in window $1.
focus_in() {
    local focus
    local seen
    seen=$(driver focus "$1")
    focus=${seen%% *}
    driver controls "$1" | cut -d' ' -f1 | grep -qxF -- "$focus" && return 0
    echo "the keyboard in ${seen:-no window}, outside $1" >>"$SCENARIO_LOG"
    return 1
}

open_button_page
click_dialog 493 202  # "..." beside the command (z_button at 3,-1 of the page at 5,43; the button at 476,151)
browse=$(need_window --class '#32770' --title "Укажите файл или программу…" --pid "$pid" --visible)
wait_for 10 "the keyboard in the open dialog" focus_in "$browse"
dialog_disabled || fail "the settings dialog is enabled under its open dialog"

# The first press of the double click hands the keyboard to the panel for a moment, as a
# press on any window does; the double click then brings the open dialog to the front again,
# and it keeps the keyboard.
driver click 4 $((PANEL_TOP + 20)) double >/dev/null  # "Настройки" by the panel's face
wait_steady 6 1.5 "the keyboard kept by the open dialog after the double click" focus_in "$browse"
screenshot "${SCENARIO_NAME}_after_double_click"
driver keys esc >/dev/null
driver wait-gone "$browse" --timeout 10000 >/dev/null || fail "Esc left the open dialog up"
expect_for 1 "the settings dialog still shown" dialog_visible
wait_for 5 "the settings dialog enabled again" dialog_enabled
running "$LAST_JOB" || fail "the panel ended"
