# Choosing an external theme file through the open dialog of the interface page and pressing
# OK changes the panel's look (the panel rebuilds itself with the saved theme).
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
themes=$PROGRAM_DIR/../themes
mkdir -p "$themes"
cp "$(dirname "${BASH_SOURCE[0]}")/../../native/fixtures/themes/grey8/"* "$themes/"
start_shown_panel
panel_picture() { convert "$SHOT_DIR/$1.png" -crop "${PANEL_W}x${PANEL_H}+0+$PANEL_TOP" +repage -format '%#' info:; }
# Button 1's idle picture on the screenshot SHOT is the one of the theme folder given, or the
# built-in one: theme_on_panel SHOT [FOLDER]
theme_on_panel() {
    local bitmap=${2:-$(dirname "${BASH_SOURCE[0]}")/../../../resources}/btn_of.bmp
    expect_eq "$(shot_pixel "$1" 1 $((PANEL_TOP + BUTTON_TOP + 1)))" "$(file_pixel "$bitmap" 1 1)" "$1: button 1 against $bitmap"
}
wait_for_look 10 "${SCENARIO_NAME}_before" theme_on_panel "${SCENARIO_NAME}_before"
before=$(panel_picture "${SCENARIO_NAME}_before")

open_dialog
click_dialog 257 20   # ИНТЕРФЕЙС
click_dialog 120 112  # ЗАГРУЗИТЬ  ВНЕШНЮЮ  ТЕМУ
box=$(need_window --class '#32770' --title "Укажите файл темы интерфейса…" --pid "$LAST_PID" --visible)
screenshot "${SCENARIO_NAME}_open_dialog"
# The file name goes into the dialog's focused name field from the X side, then Enter.
xdotool type --delay 20 "$(qim_winpath "$themes/grey.qsf")"
xdotool key Return
driver wait-gone "$box" --timeout 10000 >/dev/null || fail "the open dialog stayed"
wait_screen_still 10 "${SCENARIO_NAME}_chosen"
click_dialog 57 304   # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden
expect_eq "$(settings_key skin_ext)" "1" "skin_ext"
expect_eq "$(settings_key skin_qif)" "$(qim_winpath "$themes/grey.qsf")" "skin_qif"
wait_for_look 10 "${SCENARIO_NAME}_after" theme_on_panel "${SCENARIO_NAME}_after" "$themes"
expect_ne "$(panel_picture "${SCENARIO_NAME}_after")" "$before" "the panel's picture after OK"
