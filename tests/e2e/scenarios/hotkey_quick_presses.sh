# Quick presses of the hot keys of the quit and the restart macro (ten each, 0 ms apart, in
# one SendInput): the quit hot key asks one question, which No answers for good; the restart
# hot key ends the program once and leaves exactly one new panel, started with "/reboot".
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
hk=Ctrl+Alt+R
action=2
macros=4
[Qim:PA:2]
hk=Ctrl+Alt+Q
action=2
macros=3"
pointer_on_panel
start_panel
old=$LAST_PID job=$LAST_JOB
panel_window "$old" >/dev/null

boxes() { driver find --class '#32770' --pid "$old" --visible | grep -c . || true; }
# No more than N question boxes are open now.
at_most_boxes() {
    local count
    count=$(boxes)
    ((count <= $1)) || { echo "  $count question boxes open at once" >&2; return 1; }
}

driver press-repeat ctrl+alt+q 10 >/dev/null
box=$(need_message_box "$old")
expect_eq "$(box_text "$box")" "Вы уверены, что хотите выйти из программы?" "the question"
expect_for 2 "one question for ten presses" at_most_boxes 1
wait_screen_still 10 "${SCENARIO_NAME}_question"
driver answer "$box" IDNO >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the question stays after No"
expect_for 2 "no question again after No" at_most_boxes 0
running "$job" || fail "the panel ended after No"

driver press-repeat ctrl+alt+r 10 >/dev/null
wait_exit "$job" 20
expect_eq "$EXIT_CODE" 0 "exit code of the restarted program"
need_window --class QimForm --title "Qim Panel" --visible >/dev/null
# Every queued press had its chance to start a panel by now; the panels are counted for a
# while, so a late second start is seen too.
at_most_one_panel() {
    local lines
    lines=$(panel_command_lines "$PROGRAM_DIR")
    (($(grep -c . <<<"$lines") <= 1)) || { echo "  panels: $lines" >&2; return 1; }
}
expect_for 3 "one panel after the restart" at_most_one_panel
lines=$(panel_command_lines "$PROGRAM_DIR")
expect_eq "$(grep -c . <<<"$lines")" 1 "qimpanel.exe processes after the restart"
[[ $lines == *'qimpanel.exe /reboot' ]] || fail "the new instance's command line: $lines"
pids=$(driver find --class QimForm --title "Qim Panel" --visible | awk '{print $2}' | sort -u)
expect_eq "$(grep -c . <<<"$pids")" 1 "visible panels after the restart"
wait_screen_still 10 "$SCENARIO_NAME"
