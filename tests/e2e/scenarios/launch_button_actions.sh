# Button actions: a command line runs in the button's folder (a folder with a blank and
# Cyrillic letters), and a file of action 0 opens through the shell with its default verb: a
# batch file with a blank in its name, which the shell runs in the button's folder. (A fresh
# Wine prefix opened no viewer for a .txt file, so a document is not checked here.)
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
work="$PROGRAM_DIR/рабочая папка"
mkdir -p "$work"
printf 'echo x > shell_marker.txt\r\n' >"$work/run me.bat"
wwork=$(qim_winpath "$work")
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
action=1
shell=cmd /c echo x > marker.txt
workdir=$wwork
[Qim:PA:2]
action=0
shell=$wwork\\run me.bat
workdir=$wwork"
start_panel
panel_window "$LAST_PID" >/dev/null
driver click 12 "$(button_y 1)" >/dev/null
wait_for 15 "the command line's marker in the button's folder" test -f "$work/marker.txt"
[[ ! -e $PROGRAM_DIR/marker.txt ]] || fail "the command line ran in the program's folder"
driver click 12 "$(button_y 2)" >/dev/null
wait_for 15 "the batch file's marker in the button's folder" test -f "$work/shell_marker.txt"
screenshot "$SCENARIO_NAME"
running "$LAST_JOB" || fail "the panel ended"
