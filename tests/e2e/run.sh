#!/bin/bash
# Runs the end-to-end scenarios against the Windows build under Wine on a virtual screen.
#
#   tests/e2e/run.sh [SCENARIO...]     (names from tests/e2e/scenarios, without ".sh")
#
# One Xvfb and ONE fresh Wine prefix serve the whole run; a scenario that names another
# screen size in a "# screen: WxH" line runs after the Xvfb was restarted at that size.
# Every scenario gets a fresh program folder with qimpanel.exe copied in, and the prefix's
# processes are ended after it, so no panel outlives its scenario. One line per scenario,
# PASS or FAIL (a RETRY line before it when a run was stopped by the driver outside the
# scenario's checks and ran again), then "N passed, M failed"; the exit status is non-zero
# after any failure.
# Environment: QIM_WINDOWS_BUILD (default build/windows), QIM_SCENARIO_TIMEOUT (default 120 s
# a scenario, unless the scenario names its own in a "# timeout: SECONDS" line).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${QIM_WINDOWS_BUILD:-$ROOT/build/windows}
PANEL_EXE=$BUILD/src/qimpanel.exe
export DRIVER_EXE=$BUILD/tests/e2e/qimdriver.exe
export MINIMAL_EXE=$BUILD/tests/e2e/minimal.exe
export SHOT_DIR=$ROOT/build/screenshots
SCENARIO_TIMEOUT=${QIM_SCENARIO_TIMEOUT:-120}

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
    for name in "$@"; do scenarios+=("$HERE/scenarios/${name%.sh}.sh"); done
else
    scenarios=("$HERE"/scenarios/*.sh)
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

passed=0
failed=0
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
        for attempt in 1 2; do
            rm -rf "$dir"
            mkdir -p "$dir/program"
            cp "$PANEL_EXE" "$dir/program/"
            export PROGRAM_DIR=$dir/program SCENARIO_LOG=$dir/log SCENARIO_NAME=$name
            # A command that fails outside the scenario's own checks ends it silently under -e:
            # the trap names it, and a failure shows the end of the scenario's log too.
            timeout "$limit" bash -eE -c 'trap '\''echo "run.sh: stopped by a failing command (status $?): $BASH_COMMAND" >&2'\'' ERR
                source "$1"; source "$2"; source "$3"' scenario \
                "$HERE/env.sh" "$HERE/lib.sh" "$s" >"$dir/out" 2>&1
            status=$?
            qim_wine_stop  # no program of this scenario outlives it
            ((status == 0)) && break
            ((status == 124)) && echo "  timed out after $limit s" >>"$dir/out"
            # Under Wine a process of the driver now and then ends with no word, outside any
            # check (a status that is none of the driver's answers: 1 no, 2 usage, 127 no
            # program). Such a run says nothing of the program: it is shown and run once more.
            stopped=$(sed -n 's/^run.sh: stopped by a failing command (status \([0-9]*\)).*/\1/p' "$dir/out" | head -n 1)
            if ((attempt == 1)) && [[ -n $stopped && $stopped != 1 && $stopped != 2 && $stopped != 127 ]]; then
                echo "RETRY $name: the driver ended outside the scenario's checks"
                sed 's/^/  /' "$dir/out"
                [[ -s $dir/log ]] && tail -n 15 "$dir/log" | sed 's/^/    /'
                continue
            fi
            break
        done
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
    done
done

echo "$passed passed, $failed failed"
((failed == 0))
