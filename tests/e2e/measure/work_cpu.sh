# Measurement, run with: QIM_SCENARIO_TIMEOUT=300 tests/e2e/run.sh ../measure/work_cpu
# CPU time of qimpanel.exe over 30 s shown with automatic hiding on (the pointer resting on
# it, its 250 ms pointer watch running) and over 30 s hidden, against minimal.exe with the
# same timer (--watch) and with none. The figures go to build/work-figures.txt.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
SPAN=${QIM_MEASURE_SPAN:-30}
# The process's own CPU time in ms as Linux counts it (user + system of the Wine process
# that runs the program), found by the program's path in its command line. GetProcessTimes
# under Wine gave no usable figures.
linux_pid_of() { ps -eo pid=,args= | grep -F -- "$(qim_winpath "$1")" | grep -v -e qimdriver -e grep | awk 'NR == 1 { print $1 }'; }
cpu_of() {
    local ticks
    ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    echo $((ticks * 1000 / $(getconf CLK_TCK)))
}
cpu_over_span() {
    local a b
    a=$(cpu_of "$1")
    sleep "$SPAN"  # the measured span itself, not a wait for a condition
    b=$(cpu_of "$1")
    echo $((b - a))
}

put_settings "[Qim:PA]
react_hide=1000
react_show=500"
top=$(panel_top)
driver move 12 $((top + 100)) >/dev/null
start_panel
pid=$LAST_PID
panel=$(panel_window "$pid")
wait_for 10 "the panel in place" rect_is "$panel" "0 $top 24 355"
lpid=$(linux_pid_of "$PROGRAM_DIR/qimpanel.exe")
[[ -n $lpid ]] || fail "no Linux process of the panel"
shown=$(cpu_over_span "$lpid")
rect_is "$panel" "0 $top 24 355" || fail "the panel did not stay shown"
driver move 500 400 >/dev/null
wait_for 10 "the panel hidden" rect_is "$panel" "-22 $top 24 355"
hidden=$(cpu_over_span "$lpid")
qim_wine_stop

start_program "$MINIMAL_EXE" --watch
need_window --pid "$LAST_PID" --visible >/dev/null
minimal_watch=$(cpu_over_span "$(linux_pid_of "$MINIMAL_EXE")")
qim_wine_stop
start_program "$MINIMAL_EXE"
need_window --pid "$LAST_PID" --visible >/dev/null
minimal_idle=$(cpu_over_span "$(linux_pid_of "$MINIMAL_EXE")")

ratio() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a (yardstick 0 ms)" }'; }
record_figure "CPU ms over ${SPAN} s: panel shown with auto-hide $shown, minimal --watch $minimal_watch, ratio $(ratio "$shown" "$minimal_watch")"
record_figure "CPU ms over ${SPAN} s: panel hidden $hidden, minimal without timers $minimal_idle, ratio $(ratio "$hidden" "$minimal_idle")"
