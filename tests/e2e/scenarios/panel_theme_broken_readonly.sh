# The same broken theme with a read-only settings file: the fall-back cannot be stored, so
# every assembly tries the theme again (the first one, and the repeat 100 ms later while the
# box is open), yet the message shows only once; "skin_ext" stays 1.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null
theme_dir=$PROGRAM_DIR/../themes
make_theme "$theme_dir" "" bmp bhd_dn.bmp
put_settings "$(theme_settings "$theme_dir")"
chmod a-w "$PROGRAM_DIR/QimPA.QiF"

start_panel
pid=$LAST_PID
box=$(need_message_box "$pid")
# The placement's repeat runs while the box is open; it must not bring a second one.
one_box() {
    local n
    n=$(driver find --class '#32770' --pid "$pid" --visible | wc -l)
    ((n == 1)) || { echo "  $n message boxes" >&2; return 1; }
}
expect_for 1 "one message box while it is open" one_box
driver answer "$box" IDOK >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the box stays"
PANEL=$(panel_window "$pid")
wait_for 10 "the panel in place" rect_is "$PANEL" "0 207 $PANEL_W $PANEL_H"
no_box() { ! driver find --class '#32770' --pid "$pid" >/dev/null; }
expect_for 1 "no second theme message" no_box
expect_eq "$(settings_key skin_ext)" 1 "skin_ext kept"
wait_for_look 10 "$SCENARIO_NAME" expect_panel_area "$SCENARIO_NAME" 0 207 7 328 10 10 bhd_of 2
