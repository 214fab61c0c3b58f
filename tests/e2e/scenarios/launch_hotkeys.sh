# Global hot keys sent with SendInput from another program: a hot key runs its button, also
# while the panel is hidden; of two buttons with one hot key the higher number runs.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
wdir=$(qim_winpath "$PROGRAM_DIR")
put_settings "[Qim:PA]
hide=0
[Qim:PA:3]
hk=Ctrl+Alt+M
shell=$(touch_command three.txt)
workdir=$wdir
[Qim:PA:4]
hk=Ctrl+Alt+H
action=2
macros=2
[Qim:PA:5]
hk=Ctrl+Alt+D
shell=$(touch_command five.txt)
workdir=$wdir
[Qim:PA:9]
hk=Ctrl+Alt+D
shell=$(touch_command nine.txt)
workdir=$wdir"
start_panel
panel=$(panel_window "$LAST_PID")
top=$(panel_top)
driver keys ctrl+alt+m >/dev/null
wait_for 10 "button 3 run by its hot key" test -f "$PROGRAM_DIR/three.txt"
rm -f "$PROGRAM_DIR/three.txt"

driver keys ctrl+alt+h >/dev/null
wait_for 10 "the panel hidden by the hot key of HidePanel" rect_is "$panel" "-22 $top $PANEL_W $PANEL_H"
driver keys ctrl+alt+m >/dev/null
wait_for 10 "button 3 run by its hot key while hidden" test -f "$PROGRAM_DIR/three.txt"

driver keys ctrl+alt+d >/dev/null
wait_for 10 "button 9 run by the shared hot key" test -f "$PROGRAM_DIR/nine.txt"
if wait_until 2 test -f "$PROGRAM_DIR/five.txt"; then fail "button 5 ran as well"; fi
running "$LAST_JOB" || fail "the panel ended"
