# An external theme without its hover bitmap: the theme message shows once, with no caption
# and an OK button; the panel falls back to the built-in theme and "skin_ext" is stored as 0.
# The repeat of the placement 100 ms after start finds "skin_ext" = 0 and stays silent.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null
theme_dir=$PROGRAM_DIR/../themes
make_theme "$theme_dir" $'[skin]\nshape=1' bmp btn_on.bmp
put_settings "$(theme_settings "$theme_dir")"

start_panel
pid=$LAST_PID
box=$(need_message_box "$pid")
# The box paints its text a moment after it appears; the picture should show it.
wait_screen_still 10 "${SCENARIO_NAME}_box"
expect_eq "$(window_field "$box" title)" "" "caption of the box"
# The text's line break comes through as a line of its own after the Static's first line.
texts=$(driver texts "$box" | sed -n '2,$p')
expect_eq "$(grep -A1 -F "$(printf 'Static\tПроизошла ошибка во время загрузки темы.')" <<<"$texts")" \
    "$(printf 'Static\tПроизошла ошибка во время загрузки темы.\nСтандартная тема интерфейса будет загружена.')" "text of the box"
expect_eq "$(box_buttons "$box")" "ОК" "buttons of the box"
expect_eq "$(settings_key skin_ext)" 0 "skin_ext after the failure"
driver answer "$box" IDOK >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the box stays"

PANEL=$(panel_window "$pid")
wait_for 10 "the panel in place" rect_is "$PANEL" "0 207 $PANEL_W $PANEL_H"
no_box() { ! driver find --class '#32770' --pid "$pid" >/dev/null; }
expect_for 1 "no second theme message" no_box
wait_for_look 10 "$SCENARIO_NAME" expect_panel_area "$SCENARIO_NAME" 0 207 0 $BUTTON_TOP $PANEL_W $BUTTON_PITCH btn_of 4
# The built-in shape again: the top-right corner is cut.
expect_eq "$(driver region "$PANEL" 22,1 1,3)" $'22,1 out\n1,3 in' "built-in region"
