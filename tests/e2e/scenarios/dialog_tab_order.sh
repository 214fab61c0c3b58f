# Tab walks the options page of the settings dialog as a Windows dialog does: control after
# control in order, past the page and closing buttons, the check boxes left out of the tab
# order and the greyed controls, stopping at the checked radio button of a group only, and
# round from the last to the first. Shift+Tab walks back; an arrow key moves within the
# side's radio buttons and checks the new one. After tabbing, Ctrl+S still saves and Esc
# still hides the dialog.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
# The walk below is that of a panel without autostart; an earlier scenario of the run may have
# left an autostart entry in the prefix.
for hive in HKCU HKLM; do
    wine reg delete "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Run" /v "Qim Panel" /f >>"$SCENARIO_LOG" 2>&1 || true
done
start_shown_panel
open_dialog
right_rect="$((SCREEN_W - PANEL_W)) $PANEL_TOP $PANEL_W $PANEL_H"
WS_TABSTOP=0x00010000

FOCUS=""  # the window with the focus, after focused_is
# The focused window has this class and text, and its top-left corner at this client point
# of the dialog.
focused_is() {
    local line rest cls text x y left top
    line=$(driver focus "$DIALOG") || return 1
    FOCUS=${line%% *}
    rest=${line#* }
    cls=${rest%%$'\t'*}
    text=${rest#*$'\t'}
    [[ $cls == "$1" && $text == "$2" ]] || return 1
    read -r x y <<<"$(dialog_point "$3" "$4")"
    read -r left top _ <<<"$(driver rect "$FOCUS")"
    [[ $left == "$x" && $top == "$y" ]]
}

# press KEY NAME CLASS TEXT X Y: the key moves the focus to that control.
press() {
    local key=$1 name=$2
    shift 2
    driver keys "$key" >/dev/null
    wait_until 5 focused_is "$@" || fail "after $key the focus is not on $name but on: $(driver focus "$DIALOG")"
    expect_flags "$(driver style "$FOCUS")" $WS_TABSTOP 0 "style of $name"
}

echo "  focus at opening: $(driver focus "$DIALOG")" >>"$SCENARIO_LOG"
# Client places: the notebook's page starts at 5,43; its groups at 3,-1 (autostart),
# 252,-1 (position), 252,67 (hints) and 3,188 (delays).
press tab x_reinit msctls_trackbar32 "" 84 117
first=$FOCUS
press tab o_left Button "С  ЛЕВОЙ  СТОРОНЬI  ЭКРАНА" 265 70
press tab e_offset Edit "0" 423 85
press tab e_wait Edit "1000" 341 125
press tab e_enough Edit "5000" 341 145
press tab b_hc Button "ВЬIБРАТЬ" 401 165
press tab o_hc Button "СИСТЕМНЬIЙ  ЦВЕТ  ФОНА" 341 186
press tab x_show msctls_trackbar32 "" 124 240
press tab x_hide msctls_trackbar32 "" 124 256
press tab "x_reinit again" msctls_trackbar32 "" 84 117
expect_eq "$FOCUS" "$first" "Tab from the last control comes round to the first"
screenshot "${SCENARIO_NAME}_x_reinit"

press shift+tab x_hide msctls_trackbar32 "" 124 256
press shift+tab x_show msctls_trackbar32 "" 124 240
press shift+tab o_hc Button "СИСТЕМНЬIЙ  ЦВЕТ  ФОНА" 341 186
press shift+tab b_hc Button "ВЬIБРАТЬ" 401 165
press shift+tab e_enough Edit "5000" 341 145
press shift+tab e_wait Edit "1000" 341 125
press shift+tab e_offset Edit "0" 423 85
press shift+tab o_left Button "С  ЛЕВОЙ  СТОРОНЬI  ЭКРАНА" 265 70

# The arrow key checks the right-edge radio button, which previews the panel there.
press up o_right Button "С  ПРАВОЙ  СТОРОНЬI  ЭКРАНА" 265 54
wait_for 5 "the panel at the right edge after the arrow key" rect_is "$PANEL" "$right_rect"
press tab "e_offset after o_right" Edit "0" 423 85
press shift+tab "o_right, now the group's stop" Button "С  ПРАВОЙ  СТОРОНЬI  ЭКРАНА" 265 54
screenshot "${SCENARIO_NAME}_o_right"

driver keys ctrl+s >/dev/null
saved_right() { [[ $(settings_key right) == 1 ]]; }
wait_for 5 "the side saved by Ctrl+S after tabbing" saved_right
dialog_visible || fail "Ctrl+S closed the dialog"
press tab "e_offset after Ctrl+S" Edit "0" 423 85

driver keys esc >/dev/null
wait_for 5 "the dialog hidden by Esc after tabbing" dialog_hidden
expect_eq "$(driver rect "$PANEL")" "$right_rect" "the panel at the saved side"
