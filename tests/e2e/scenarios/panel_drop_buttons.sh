# Files dropped on the panel from an X client (the file manager's way). On button 3, whose
# action starts a program, three files (one with blanks in its name, one whose name lies
# outside the code page and the Basic Multilingual Plane) start that program in the button's
# folder with each file as one argument, read back as it was. On button 5 (a document) two
# files open the dialog's button page with button 5 chosen and the last file filled in, and
# nothing is stored; on button 6, which has no section, the edits pending for button 5 are
# offered for saving first. The hide button and the face take nothing.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../drop_lib.sh"

build_xdnd_client

drops="$PROGRAM_DIR/../dropped files"
mkdir -p "$drops"
names=("a  b c.txt" "Ελλάδα 😀.txt" "first.txt")
for n in "${names[@]}"; do : >"$drops/$n"; done

put_recorder_settings Recorder.EXE "[Qim:PA:5]
action=0
shell=$(qim_winpath "$PROGRAM_DIR/work/readme.txt")"
cp "$PROGRAM_DIR/QimPA.QiF" "$PROGRAM_DIR/../settings.before"
start_shown_panel
pid=$LAST_PID
drop_on() {
    local x=$1 y=$2
    shift 2
    "$XDND" "$x" "$y" "$@" 2>>"$SCENARIO_LOG" || fail "the X client's drop at $x,$y was not taken"
}

# Button 3: the program, in the button's folder, one argument a file.
drop_on 12 "$(button_y 3)" "$drops/${names[0]}" "$drops/${names[1]}" "$drops/${names[2]}"
wait_for 20 "the button's program started by the drop" test -f "$PROGRAM_DIR/work/args.txt"
cp "$PROGRAM_DIR/work/args.txt" "$SHOT_DIR/$SCENARIO_NAME-args.txt"
expected="cwd=$(qim_winpath "$PROGRAM_DIR/work")"
for n in "${names[@]}"; do expected+=$'\n'"arg=$(qim_winpath "$drops")\\$n"; done
expect_eq "$(grep -v '^line=' "$PROGRAM_DIR/work/args.txt")" "$expected" "the program's folder and arguments"
expect_eq "$(grep -c '^line=' "$PROGRAM_DIR/work/args.txt")" 1 "one command line"
if driver find --class QimForm --title "Qim Panel »»» Настройки…" --pid "$pid" --visible >/dev/null; then
    fail "a drop on a program button opened the dialog"
fi

# Button 5: the dialog's button page with the files, the last one filled in.
drop_on 12 "$(button_y 5)" "$drops/${names[2]}" "$drops/${names[1]}"
DIALOG=$(need_window --class QimForm --title "Qim Panel »»» Настройки…" --pid "$pid" --visible)
wait_for 10 "button 5 on the button page" dialog_shows "КНОПКА  #  5"
last=$(qim_winpath "$drops")\\${names[1]}
wait_for 10 "the last dropped file in the fields" dialog_shows "$last"
dialog_shows "${names[1]}" || fail "no hint from the dropped name"
dialog_shows "$(qim_winpath "$drops")\\" || fail "no folder from the dropped file"
wait_screen_still 10 "$SCENARIO_NAME-button5"
cmp -s "$PROGRAM_DIR/QimPA.QiF" "$PROGRAM_DIR/../settings.before" || fail "the drop stored something"

# Button 6, no section: button 5's edits are offered for saving first; No drops them.
drop_on 12 "$(button_y 6)" "$drops/${names[0]}"
box=$(need_message_box "$pid")
expect_eq "$(box_text "$box" | head -1)" "Настройки для кнопки # 5 не были сохранены." "the question for button 5"
driver answer "$box" IDNO >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the question stayed"
wait_for 10 "button 6 on the button page" dialog_shows "КНОПКА  #  6"
wait_for 10 "the file dropped on button 6 in the fields" dialog_shows "$(qim_winpath "$drops")\\${names[0]}"
wait_screen_still 10 "$SCENARIO_NAME-button6"
cmp -s "$PROGRAM_DIR/QimPA.QiF" "$PROGRAM_DIR/../settings.before" || fail "No stored something"

# The hide button and the face take nothing: the dialog stays hidden, no program starts.
driver keys esc >/dev/null
wait_for 5 "the dialog hidden" dialog_hidden
rm -f "$PROGRAM_DIR/work/args.txt"
drop_on 12 $((PANEL_TOP + 333)) "$drops/${names[2]}"
drop_on 5 $((PANEL_TOP + 12)) "$drops/${names[2]}"
expect_for 2 "nothing opened by drops on the hide button and the face" not dialog_visible
no_box || fail "a message box came up"
[[ -f $PROGRAM_DIR/work/args.txt ]] && fail "a drop off the buttons started a program"
running "$LAST_JOB" || fail "the panel ended"
