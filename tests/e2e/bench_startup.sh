#!/bin/bash
# Start-up time of qimpanel.exe against the smallest program with a window like it.
#
#   tests/e2e/bench_startup.sh [N]     (default 10)
#
# Both programs start N times the same way, from a driver inside the same Wine prefix on
# the same virtual screen: the driver starts the program and polls for a visible window of
# the new process every millisecond, then ends the process. One start of each is made
# first and not counted (it fills the caches). The medians and their ratio are printed.
# Environment: QIM_WINDOWS_BUILD (default build/windows).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BUILD=${QIM_WINDOWS_BUILD:-$ROOT/build/windows}
N=${1:-10}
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

qim_env_start "$WORK" 1024x768 || exit 2
mkdir -p "$WORK/program"
cp "$PANEL_EXE" "$MINIMAL_EXE" "$DRIVER_EXE" "$WORK/program/"
cd "$WORK/program" || exit 2

measure() {
    local t
    t=$(wine qimdriver.exe launch-time "$(qim_winpath "$WORK/program/$1")" 2>/dev/null | tr -d '\r')
    [[ -n $t ]] || { echo "bench_startup.sh: $1 showed no window" >&2; exit 1; }
    echo "$t"
}

measure qimpanel.exe >/dev/null
measure minimal.exe >/dev/null
panel=()
minimal=()
for ((i = 0; i < N; i++)); do
    panel+=("$(measure qimpanel.exe)")
    minimal+=("$(measure minimal.exe)")
done

/usr/bin/python3 - "${panel[*]}" "${minimal[*]}" <<'PY'
import statistics
import sys
panel = [float(x) for x in sys.argv[1].split()]
minimal = [float(x) for x in sys.argv[2].split()]
mp, mm = statistics.median(panel), statistics.median(minimal)
print("qimpanel.exe ms:", " ".join(f"{x:.1f}" for x in panel))
print("minimal.exe  ms:", " ".join(f"{x:.1f}" for x in minimal))
print(f"median qimpanel.exe {mp:.1f} ms, median minimal.exe {mm:.1f} ms, ratio {mp / mm:.2f}")
PY
