# The same broken theme with a read-only settings file: the fall-back cannot be stored, so
# every assembly tries the theme again (the first one, and the repeat 100 ms later while the
# box is open), yet the message shows only once; "skin_ext" stays 1.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null
theme_dir=$PROGRAM_DIR/../themes
make_theme "$theme_dir" "" bmp bhd_dn.bmp
panel_settings "$(printf '[Qim:PA]\nhide=0\nskin_ext=1\nskin_qif=%s' "$(qim_winpath "$theme_dir")\\test.qsf")"
chmod a-w "$PROGRAM_DIR/QimPA.QiF"

start_panel
pid=$LAST_PID
box=$(need_message_box "$pid")
sleep 1  # the placement's repeat runs while the box is open
expect_eq "$(driver find --class '#32770' --pid "$pid" --visible | wc -l)" 1 "message boxes"
driver answer "$box" IDOK >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the box stays"
PANEL=$(panel_window "$pid")
wait_for 10 "the panel in place" rect_is "$PANEL" "0 207 24 355"
sleep 1
expect_no_window --class '#32770' --pid "$pid"
expect_eq "$(panel_key skin_ext)" 1 "skin_ext kept"
screenshot "$SCENARIO_NAME"
expect_panel_area "$SCENARIO_NAME" 0 207 7 328 10 10 bhd_of 2
