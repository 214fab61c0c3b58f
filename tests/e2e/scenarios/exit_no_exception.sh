# Every way the program ends, traced with WINEDEBUG=+seh: quitting from the menu and by the
# QuitProgram macro, the refused second start, "Перезапуск" from the menu and the
# RestartProgram macro (each ends the old instance), and the restarted instance's own end.
# No processor exception may be raised on the way, not even one the system swallows.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
action=2
macros=3
[Qim:PA:2]
action=2
macros=4"
SEH_LOG=$PROGRAM_DIR/../seh.log
: >"$SEH_LOG"
# The traced program's output (and that of the instances it starts) goes to its own log.
traced_start() { WINEDEBUG=+seh SCENARIO_LOG=$SEH_LOG start_panel "$@"; }
top=$(panel_top)

# The tracing itself reaches the log: the driver raises and handles one exception of its own.
WINEDEBUG=+seh SCENARIO_LOG=$SEH_LOG start_program "$DRIVER_EXE" raise-handled
wait_exit "$LAST_JOB" 20
grep -q 'EXCEPTION_' "$SEH_LOG" || fail "the trace shows no exception of the driver's probe: $(head -3 "$SEH_LOG")"
: >"$SEH_LOG"

answer_quit() {
    local box
    box=$(need_message_box "$1")
    expect_eq "$(box_text "$box")" "Вы уверены, что хотите выйти из программы?" "the question"
    driver answer "$box" IDYES >/dev/null
}

# "Выход" from the menu.
pointer_on_panel
traced_start
pid=$LAST_PID job=$LAST_JOB
panel_window "$pid" >/dev/null
choose_from_bottom 12 $((top + 100)) 1
answer_quit "$pid"
wait_exit "$job" 20
expect_eq "$EXIT_CODE" 0 "exit code after Выход"

# The refused second start, then the first panel's end by the QuitProgram macro.
pointer_on_panel
traced_start
first=$LAST_PID first_job=$LAST_JOB
panel_window "$first" >/dev/null
traced_start
second=$LAST_PID second_job=$LAST_JOB
box=$(need_message_box "$second")
driver answer "$box" IDOK >/dev/null
wait_exit "$second_job" 20
expect_eq "$EXIT_CODE" 1 "exit code of the refused start"
pointer_on_panel
driver click 12 "$(button_y 1)" >/dev/null
answer_quit "$first"
wait_exit "$first_job" 20
expect_eq "$EXIT_CODE" 0 "exit code after QuitProgram"

# "Перезапуск" from the menu: the old instance ends; the new one restarts by the
# RestartProgram macro; the newest ends by "Выход".
pointer_on_panel
traced_start
old=$LAST_PID job=$LAST_JOB
panel_window "$old" >/dev/null
choose_from_bottom 12 $((top + 100)) 2
wait_exit "$job" 20
expect_eq "$EXIT_CODE" 0 "exit code after Перезапуск"
new_panel=$(need_window --class QimForm --title "Qim Panel" --visible)
new=$(window_field "$new_panel" pid)
[[ $new != "$old" ]] || fail "no new instance after Перезапуск"
pointer_on_panel
driver click 12 "$(button_y 2)" >/dev/null
driver wait-exit "$new" --timeout 20000 >/dev/null || fail "the restarted instance did not end on RestartProgram"
wait_for 20 "the instance started by RestartProgram" \
    driver wait-window --class QimForm --title "Qim Panel" --visible --timeout 200
newest=$(window_field "$(need_window --class QimForm --title "Qim Panel" --visible)" pid)
[[ $newest != "$new" ]] || fail "no new instance after RestartProgram"
choose_from_bottom 12 $((top + 100)) 1
answer_quit "$newest"
driver wait-exit "$newest" --timeout 20000 >/dev/null || fail "the last instance did not end"

if grep -q 'EXCEPTION_' "$SEH_LOG"; then
    grep 'EXCEPTION_' "$SEH_LOG" | head -10 >&2
    fail "processor exceptions on the way out ($(grep -c 'EXCEPTION_' "$SEH_LOG"))"
fi
echo "  $(wc -l <"$SEH_LOG") trace lines, no exception"
