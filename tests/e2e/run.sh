#!/bin/bash
# Runs the end-to-end scenarios against the Windows build under Wine on a virtual screen.
#
#   tests/e2e/run.sh [SCENARIO...]     (names from the scenario folder, without ".sh")
#
# One Xvfb and ONE fresh Wine prefix serve the whole run; a scenario that names another
# screen size in a "# screen: WxH" line runs after the Xvfb was restarted at that size, and a
# scenario with a "# wm: openbox" line runs with that window manager on the screen (started
# for it, ended after it). Every scenario gets a fresh program folder with qimpanel.exe
# copied in, and the prefix's processes are ended after it, so no panel outlives its
# scenario. Each scenario runs once: one line for it, PASS or FAIL.
#
# The one thing tried again is a start that Wine ended before the program existed (lib.sh's
# start_program, once); every such try, and any other retry a test program makes (savetest's
# process creation), is noted in the scenario's retry log (QIM_RETRY_LOG; QIM_RETRY_LOG_WIN is
# its Windows path). A scenario that needed one says so under its line; then come
# "retried: K (NAMES)" and "N passed, M failed". The exit status is non-zero after any failure,
# and when more than one scenario needed a retry.
# Environment: QIM_WINDOWS_BUILD (default build/windows), QIM_SCENARIO_TIMEOUT (default 120 s
# a scenario, unless the scenario names its own in a "# timeout: SECONDS" line),
# QIM_SCENARIO_DIR (default tests/e2e/scenarios).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${QIM_WINDOWS_BUILD:-$ROOT/build/windows}
PANEL_EXE=$BUILD/src/qimpanel.exe
export DRIVER_EXE=$BUILD/tests/e2e/qimdriver.exe
export MINIMAL_EXE=$BUILD/tests/e2e/minimal.exe
export SHOT_DIR=$ROOT/build/screenshots
SCENARIO_TIMEOUT=${QIM_SCENARIO_TIMEOUT:-120}
SCENARIO_DIR=${QIM_SCENARIO_DIR:-$HERE/scenarios}

for f in "$PANEL_EXE" "$DRIVER_EXE" "$MINIMAL_EXE"; do
    [[ -f $f ]] || { echo "run.sh: $f is missing; build the Windows program first" >&2; exit 2; }
done

# shellcheck source=env.sh
source "$HERE/env.sh"
WORK=$(mktemp -d /tmp/qim-e2e.XXXXXX)
cleanup() {
    qim_env_stop
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if (($# > 0)); then
    scenarios=()
    for name in "$@"; do scenarios+=("$SCENARIO_DIR/${name%.sh}.sh"); done
else
    scenarios=("$SCENARIO_DIR"/*.sh)
fi

# A scenario may ask for more time than the default in a "# timeout: SECONDS" line.
timeout_of() {
    local t
    t=$(sed -n 's/^# timeout: *\([0-9]*\).*/\1/p' "$1" | head -1)
    echo "${t:-$SCENARIO_TIMEOUT}"
}

screen_of() {
    local s
    s=$(sed -n 's/^# screen: *\([0-9]*x[0-9]*\).*/\1/p' "$1" | head -1)
    echo "${s:-1024x768}"
}

# The default size first, then each other size in turn.
sizes=("1024x768")
for s in "${scenarios[@]}"; do
    size=$(screen_of "$s")
    [[ " ${sizes[*]} " == *" $size "* ]] || sizes+=("$size")
done

echo "Preparing the virtual screen and a fresh Wine prefix..."
qim_env_start "$WORK" "${sizes[0]}" || { echo "run.sh: could not prepare the environment" >&2; exit 2; }
mkdir -p "$SHOT_DIR"

wm_of() { sed -n 's/^# wm: *\([a-z]*\).*/\1/p' "$1" | head -1; }

passed=0
failed=0
retries=0
retried=()  # the names of the scenarios that needed a retry
current=${sizes[0]}
for size in "${sizes[@]}"; do
    for s in "${scenarios[@]}"; do
        [[ $(screen_of "$s") == "$size" ]] || continue
        name=$(basename "$s" .sh)
        if [[ ! -f $s ]]; then
            echo "FAIL $name (no such scenario)"
            failed=$((failed + 1))
            continue
        fi
        if [[ $size != "$current" ]]; then
            qim_env_resize "$size" || { echo "run.sh: could not restart Xvfb at $size" >&2; exit 2; }
            current=$size
        fi
        dir=$WORK/scenarios/$name
        export SCREEN_W=${size%x*} SCREEN_H=${size#*x}
        start=$SECONDS
        limit=$(timeout_of "$s")
        rm -rf "$dir"
        mkdir -p "$dir/program"
        cp "$PANEL_EXE" "$dir/program/"
        : >"$dir/retries"
        export PROGRAM_DIR=$dir/program SCENARIO_LOG=$dir/log SCENARIO_NAME=$name
        export QIM_RETRY_LOG=$dir/retries QIM_RETRY_LOG_WIN
        QIM_RETRY_LOG_WIN=$(qim_winpath "$dir/retries")
        wm=$(wm_of "$s")
        status=0
        if [[ -n $wm ]] && ! qim_wm_start "$wm" "$dir/wm.log"; then
            echo "  run.sh: the window manager $wm did not start" >"$dir/out"
            status=2
        fi
        if ((status == 0)); then
            # A command that fails outside the scenario's own checks ends it under -e: the trap
            # names it (and the driver command last run), and a failure shows the end of the scenario's
            # log too.
            timeout "$limit" bash -eE -c 'trap '\''echo "run.sh: stopped by a failing command (status $?): $BASH_COMMAND${DRIVER_LAST:+ (the last driver command: $DRIVER_LAST)}" >&2'\'' ERR
                source "$1"; source "$2"; source "$3"' scenario \
                "$HERE/env.sh" "$HERE/lib.sh" "$s" >"$dir/out" 2>&1
            status=$?
        fi
        qim_wine_stop  # no program of this scenario outlives it
        [[ -n $wm ]] && qim_wm_stop
        ((status == 124)) && echo "  timed out after $limit s" >>"$dir/out"
        if ((status == 0)); then
            echo "PASS $name ($((SECONDS - start)) s)"
            passed=$((passed + 1))
        else
            echo "FAIL $name ($((SECONDS - start)) s)"
            sed 's/^/  /' "$dir/out"
            if [[ -s $dir/log ]]; then
                echo "  the end of its log:"
                tail -n 15 "$dir/log" | sed 's/^/    /'
            fi
            failed=$((failed + 1))
        fi
        # What was tried again: one line a retry, in the log's own words.
        k=$(tr -d '\r' <"$dir/retries" | grep -c .)
        if ((k > 0)); then
            echo "  retried $k times:"
            tr -d '\r' <"$dir/retries" | grep . | sed 's/^/    /'
            retries=$((retries + k))
            retried+=("$name")
        fi
    done
done

names=$(IFS=,; echo "${retried[*]}")
echo "retried: $retries (${names//,/, })"
echo "$passed passed, $failed failed"
if ((${#retried[@]} > 1)); then
    echo "run.sh: ${#retried[@]} scenarios needed a retry; more than one fails the run"
    exit 1
fi
((failed == 0))
