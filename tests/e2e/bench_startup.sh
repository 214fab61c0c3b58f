#!/bin/bash
# The panel's start-up footprint against the smallest program with a window like it.
#
#   tests/e2e/bench_startup.sh [N]     (default 10 rounds)
#
# Each round measures, interleaved so that the machine's load falls on both alike:
# - start-up: the driver starts the program and polls every millisecond for a visible window
#   of the new process (qimpanel.exe, then minimal.exe). A start under Wine varies by tens of
#   per cent from one to the next (the system's own set-up, its fonts among it, dominates), so
#   a round's figure for each program is the fastest of QIM_BENCH_STARTS starts (default 5),
#   the two programs' starts alternating; and each start follows a start of minimal.exe, not counted, so that
#   both programs start after the same thing (a start right after the panel's end is slower
#   by a few milliseconds, whichever it is). Beside the ratio of the medians the median of the
#   rounds' own ratios is printed: the machine's speed drifts over a run, and a round's two
#   figures are taken within a second of each other;
# - resident memory (VmRSS of the Wine process) of the idle panel, shown, before the
#   dialog's first showing and before any launch, and of minimal.exe, each 2 s after its
#   window appeared; then the panel's after the dialog's first showing and after a launch
#   through the shell;
# - CPU time (the scheduler's run time of the process's threads) over a span of QIM_BENCH_CPU_SPAN seconds
#   (default 20) with the panel shown with its default settings (automatic hiding on) and
#   the pointer resting on a button, then on the panel's face, against minimal.exe reading
#   the pointer every 250 ms (--watch), in QIM_BENCH_CPU_ROUNDS rounds (default N), the three
#   measured one after the other in each round.
# One start of each program is made first and not counted (it fills the caches). The medians
# and the ratios of the panel to minimal.exe are printed.
# With QIM_BENCH_BEFORE naming another build's qimpanel.exe, each CPU round measures that one
# too, with the pointer on a button, beside this build's, so that a change is measured on
# the same load.
# Environment: QIM_WINDOWS_BUILD (default build/windows), QIM_BENCH_BEFORE; QIM_BENCH_DPI
# (default 96: the LogPixels of the prefix, set before the first measured start) and
# QIM_BENCH_SCREEN (default 1024x768).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${QIM_WINDOWS_BUILD:-$ROOT/build/windows}
N=${1:-10}
CPU_ROUNDS=${QIM_BENCH_CPU_ROUNDS:-$N}
CPU_SPAN=${QIM_BENCH_CPU_SPAN:-20}
QIM_BENCH_STARTS=${QIM_BENCH_STARTS:-5}
PANEL_EXE=$BUILD/src/qimpanel.exe
DRIVER_EXE=$BUILD/tests/e2e/qimdriver.exe
MINIMAL_EXE=$BUILD/tests/e2e/minimal.exe
for f in "$PANEL_EXE" "$DRIVER_EXE" "$MINIMAL_EXE"; do
    [[ -f $f ]] || { echo "bench_startup.sh: $f is missing; build the Windows program first" >&2; exit 2; }
done

# shellcheck source=env.sh
source "$HERE/env.sh"
WORK=$(mktemp -d /tmp/qim-bench.XXXXXX)
cleanup() {
    qim_env_stop
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

BENCH_DPI=${QIM_BENCH_DPI:-96}
BENCH_SCREEN=${QIM_BENCH_SCREEN:-1024x768}
qim_env_start "$WORK" "$BENCH_SCREEN" || exit 2
if ((BENCH_DPI != 96)); then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$BENCH_DPI" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD \
        /d "$BENCH_DPI" /f >/dev/null 2>&1
    qim_wine_stop  # the programs started from here on read the scale
fi
mkdir -p "$WORK/program"
cp "$PANEL_EXE" "$MINIMAL_EXE" "$DRIVER_EXE" "$WORK/program/"
BEFORE_EXE=${QIM_BENCH_BEFORE:-}
[[ -z $BEFORE_EXE ]] || cp "$BEFORE_EXE" "$WORK/program/qimpanel_before.exe" || exit 2
cd "$WORK/program" || exit 2

# The scenarios' helpers, on the bench's own program folder.
export PROGRAM_DIR=$WORK/program SCENARIO_LOG=$WORK/log SCENARIO_NAME=bench_startup SHOT_DIR=$WORK/shots
export SCREEN_W=${BENCH_SCREEN%x*} SCREEN_H=${BENCH_SCREEN#*x} DRIVER_EXE=$WORK/program/qimdriver.exe
# shellcheck source=lib.sh
source "$HERE/lib.sh"
# shellcheck source=running_panel_lib.sh
source "$HERE/running_panel_lib.sh"
# Above 96 DPI the panel's geometry is the scale's whole multiple (2 from 144 to 239 DPI, where
# the panel fits the screen), which the pointer's places follow.
BENCH_SCALE=$(((BENCH_DPI + 48) / 96))
((BENCH_SCALE >= 1)) || BENCH_SCALE=1
while ((BENCH_SCALE > 1 && PANEL_H * BENCH_SCALE > SCREEN_H)); do BENCH_SCALE=$((BENCH_SCALE - 1)); done
PANEL_W=$((PANEL_W * BENCH_SCALE)) PANEL_H=$((PANEL_H * BENCH_SCALE))
BUTTON_TOP=$((BUTTON_TOP * BENCH_SCALE)) BUTTON_PITCH=$((BUTTON_PITCH * BENCH_SCALE))
fail() {
    echo "bench_startup.sh: $*" >&2
    exit 1
}

# The panel stays shown (no automatic hiding); button 1 launches a batch file through the
# shell, which leaves a marker.
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
action=0
shell=$(qim_winpath "$PROGRAM_DIR/launched.bat")
workdir=$(qim_winpath "$PROGRAM_DIR")"
printf 'echo x > launched.txt\r\n' >"$PROGRAM_DIR/launched.bat"

start_time() {
    local t
    t=$(driver launch-time "$(qim_winpath "$PROGRAM_DIR/$1")") || fail "$1 showed no window"
    [[ -n $t ]] || fail "$1 showed no window"
    echo "$t"
}
# A round's start-up figures: of each program the fastest of QIM_BENCH_STARTS starts, the two
# programs' starts alternating and each after an uncounted start of minimal.exe. Sets ROUND_PANEL_MS
# and ROUND_MINIMAL_MS.
round_start_times() {
    local k t
    ROUND_PANEL_MS="" ROUND_MINIMAL_MS=""
    for ((k = 0; k < QIM_BENCH_STARTS; k++)); do
        start_time minimal.exe >/dev/null
        t=$(start_time qimpanel.exe)
        ROUND_PANEL_MS=$(awk -v a="$t" -v b="${ROUND_PANEL_MS:-$t}" 'BEGIN { print (a < b ? a : b) }')
        start_time minimal.exe >/dev/null
        t=$(start_time minimal.exe)
        ROUND_MINIMAL_MS=$(awk -v a="$t" -v b="${ROUND_MINIMAL_MS:-$t}" 'BEGIN { print (a < b ? a : b) }')
    done
}

# The Linux process that runs a program of the folder, found by its path.
linux_pid_of() {
    ps -eo pid=,args= | grep -F -- "$(qim_winpath "$PROGRAM_DIR/$1")" | grep -v -e qimdriver -e grep |
        awk 'NR == 1 { print $1 }'
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# CPU time in microseconds: the run time the scheduler counts for each of the process's
# threads (nanoseconds), finer than the clock ticks of /proc/PID/stat.
cpu_us() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%d\n", t / 1000 }'; }

# Starts a program of the folder and waits for its visible window; sets RUN_PID (Windows),
# RUN_JOB and RUN_LPID (Linux).
run_program() {
    start_program "$PROGRAM_DIR/$1" "${@:2}"
    RUN_PID=$LAST_PID RUN_JOB=$LAST_JOB
    need_window --pid "$RUN_PID" --visible >/dev/null
    RUN_LPID=$(linux_pid_of "$1")
    [[ -n $RUN_LPID ]] || fail "no Linux process of $1"
}
end_program() {
    kill "$RUN_LPID" 2>/dev/null
    wait_exit "$RUN_JOB" 20
}
settle() { sleep 2; }  # a measured pause: what the program holds once it has settled

start_time qimpanel.exe >/dev/null
start_time minimal.exe >/dev/null
panel_ms=() minimal_ms=() panel_kb=() minimal_kb=() dialog_kb=() launch_kb=()
for ((i = 0; i < N; i++)); do
    round_start_times
    panel_ms+=("$ROUND_PANEL_MS")
    minimal_ms+=("$ROUND_MINIMAL_MS")

    pointer_on_panel
    run_program qimpanel.exe
    settle
    panel_kb+=("$(rss_kb "$RUN_LPID")")
    # The dialog's first showing, by a double click on the panel's face.
    driver click 4 $((SCREEN_H / 2 - PANEL_H / 2 + 20)) double >/dev/null
    need_window --class QimForm --title "Qim Panel »»» Настройки…" --pid "$RUN_PID" --visible >/dev/null
    settle
    dialog_kb+=("$(rss_kb "$RUN_LPID")")
    end_program

    rm -f "$PROGRAM_DIR/launched.txt"
    pointer_on_panel
    run_program qimpanel.exe
    driver click 12 "$(button_y 1)" >/dev/null
    wait_for 15 "the launched batch file's marker" test -f "$PROGRAM_DIR/launched.txt"
    settle
    launch_kb+=("$(rss_kb "$RUN_LPID")")
    end_program

    run_program minimal.exe
    settle
    minimal_kb+=("$(rss_kb "$RUN_LPID")")
    end_program
done

# The CPU time of a program of the folder over the span, once it has settled: SPAN_US.
cpu_span() {
    run_program "$@"
    settle  # past the hint's pause and its hiding
    local a
    a=$(cpu_us "$RUN_LPID")
    sleep "$CPU_SPAN"  # the measured span itself
    SPAN_US=$(($(cpu_us "$RUN_LPID") - a))
    end_program
}
# The idle cost is measured with the settings a user starts with: automatic hiding on, so the
# panel's pointer watch runs beside the hover watch of the button under the pointer (the
# pointer rests on the panel, which therefore stays shown).
put_settings "[Qim:PA]"
panel_cpu=() face_cpu=() minimal_cpu=() before_cpu=()
for ((i = 0; i < CPU_ROUNDS; i++)); do
    driver move 12 "$(button_y 3)" >/dev/null
    cpu_span qimpanel.exe
    panel_cpu+=("$SPAN_US")
    if [[ -n $BEFORE_EXE ]]; then
        cpu_span qimpanel_before.exe
        before_cpu+=("$SPAN_US")
    fi
    # The face, below the hide button and off every button.
    driver move 4 $((SCREEN_H / 2 - PANEL_H / 2 + 20)) >/dev/null
    cpu_span qimpanel.exe
    face_cpu+=("$SPAN_US")

    cpu_span minimal.exe --watch
    minimal_cpu+=("$SPAN_US")
done

/usr/bin/python3 - "${panel_ms[*]}" "${minimal_ms[*]}" "${panel_kb[*]}" "${minimal_kb[*]}" "${dialog_kb[*]}" \
    "${launch_kb[*]}" "${panel_cpu[*]}" "${face_cpu[*]}" "${minimal_cpu[*]}" "$CPU_SPAN" "${before_cpu[*]}" <<'PY'
import statistics
import sys
series = [[float(x) for x in arg.split()] for arg in sys.argv[1:10]]
panel_ms, minimal_ms, panel_kb, minimal_kb, dialog_kb, launch_kb, panel_cpu, face_cpu, minimal_cpu = series
span = sys.argv[10]
before_cpu = [float(x) for x in sys.argv[11].split()] if len(sys.argv) > 11 else []
def med(values):
    return statistics.median(values) if values else 0.0
def ratio(a, b):
    return f"{a / b:.2f}" if b > 0 else "n/a"
print("start-up ms   qimpanel.exe:", " ".join(f"{x:.1f}" for x in panel_ms))
print("              minimal.exe: ", " ".join(f"{x:.1f}" for x in minimal_ms))
print("resident KB   idle panel:  ", " ".join(f"{x:.0f}" for x in panel_kb))
print("              minimal.exe: ", " ".join(f"{x:.0f}" for x in minimal_kb))
print("              after dialog:", " ".join(f"{x:.0f}" for x in dialog_kb))
print("              after launch:", " ".join(f"{x:.0f}" for x in launch_kb))
print(f"CPU ms/{span} s  panel on a button:", " ".join(f"{x / 1000:.1f}" for x in panel_cpu))
print(f"              panel on its face:", " ".join(f"{x / 1000:.1f}" for x in face_cpu))
print(f"              minimal --watch:  ", " ".join(f"{x / 1000:.1f}" for x in minimal_cpu))
if before_cpu:
    print(f"              before, on a button:", " ".join(f"{x / 1000:.1f}" for x in before_cpu))
print(f"median start-up: qimpanel.exe {med(panel_ms):.1f} ms, minimal.exe {med(minimal_ms):.1f} ms, "
      f"ratio {ratio(med(panel_ms), med(minimal_ms))}, median of the rounds' ratios "
      f"{med([p / m for p, m in zip(panel_ms, minimal_ms) if m > 0]):.2f}")
print(f"median resident memory: idle panel {med(panel_kb) / 1024:.1f} MB, minimal.exe {med(minimal_kb) / 1024:.1f} MB, "
      f"ratio {ratio(med(panel_kb), med(minimal_kb))}")
print(f"median resident memory after the dialog's first showing {med(dialog_kb) / 1024:.1f} MB, "
      f"after a launch {med(launch_kb) / 1024:.1f} MB")
print(f"median CPU over {span} s: panel shown, pointer on a button {med(panel_cpu) / 1000:.1f} ms, "
      f"on its face {med(face_cpu) / 1000:.1f} ms, minimal.exe --watch {med(minimal_cpu) / 1000:.1f} ms, "
      f"ratio {ratio(med(panel_cpu), med(minimal_cpu))} (button), {ratio(med(face_cpu), med(minimal_cpu))} (face)")
if before_cpu:
    print(f"median CPU over {span} s of the other build (QIM_BENCH_BEFORE), pointer on a button "
          f"{med(before_cpu) / 1000:.1f} ms, ratio {ratio(med(before_cpu), med(minimal_cpu))} to minimal.exe; "
          f"median of the rounds' ratios: this build {med([p / m for p, m in zip(panel_cpu, minimal_cpu) if m > 0]):.2f}, "
          f"the other {med([p / m for p, m in zip(before_cpu, minimal_cpu) if m > 0]):.2f}")
PY
