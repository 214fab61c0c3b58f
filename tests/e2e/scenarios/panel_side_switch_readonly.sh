# With a read-only settings file the side switch still moves the panel, stores nothing and
# says nothing; the next start goes by the file again.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
put_settings $'[Qim:PA]\nhide=0\nright=0'
chmod a-w "$PROGRAM_DIR/QimPA.QiF"
before=$(md5sum <"$PROGRAM_DIR/QimPA.QiF")
driver move 500 700 >/dev/null
start_panel_at "0 207 $PANEL_W $PANEL_H"
pid=$LAST_PID

open_panel_menu 12 400
choose_side_item 2
wait_for 10 "the panel on the right" rect_is "$PANEL" "1000 207 $PANEL_W $PANEL_H"
no_box() { ! driver find --class '#32770' --pid "$pid" >/dev/null; }
expect_for 1 "no message about the read-only file" no_box
expect_eq "$(md5sum <"$PROGRAM_DIR/QimPA.QiF")" "$before" "settings file untouched"
expect_eq "$(settings_key right)" 0 "right on disk"
stop_programs

start_panel_at "0 207 $PANEL_W $PANEL_H"
