#!/bin/bash
# Builds qimpanel.exe and runs it under Wine.
#
#   tools/run-panel.sh
#
# With a usable $DISPLAY the panel starts there, in the user's own Wine prefix, from the
# folder build/run-panel (which keeps its settings between runs), and runs until it is
# quit. Without one the panel runs on a virtual screen of its own with a fresh prefix for a
# few seconds; a screenshot shows what it looked like.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$ROOT/tools/deps.sh"
qim_need_packages "${QIM_PACKAGES_BUILD[@]}" "${QIM_PACKAGES_RUN[@]}" || exit 1

BUILD=$ROOT/build/windows
qim_build_windows "$ROOT" "$BUILD" || { echo "run-panel: the Windows build failed" >&2; exit 1; }
RUN_DIR=$ROOT/build/run-panel
SHOT=$ROOT/build/screenshots/run-panel.png
mkdir -p "$RUN_DIR" "$(dirname "$SHOT")"
cp "$BUILD/src/qimpanel.exe" "$RUN_DIR/"
cd "$RUN_DIR" || exit 1

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
    echo "Starting the panel on $DISPLAY from $RUN_DIR (quit it from its menu: Выход)."
    export WINEDEBUG=${WINEDEBUG:--all}
    wine ./qimpanel.exe "$@" &
    job=$!
    (sleep 5 && import -window root "$SHOT" 2>/dev/null && echo "Screenshot after 5 s: $SHOT") &
    shot=$!
    wait "$job"
    status=$?
    kill "$shot" 2>/dev/null
    wait "$shot" 2>/dev/null
    exit $status
fi

echo "No display: running the panel on a virtual screen of its own (Xvfb, 1024x768) with a fresh Wine prefix."
# shellcheck source=../tests/e2e/env.sh
source "$ROOT/tests/e2e/env.sh"
WORK=$(mktemp -d /tmp/qim-run-panel.XXXXXX)
cleanup() {
    qim_env_stop
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
qim_env_start "$WORK" 1024x768 || exit 1
driver=$BUILD/tests/e2e/qimdriver.exe
# The pointer rests where the panel appears, so that it stays shown for the picture rather
# than sliding off the edge as it does once the pointer is elsewhere.
wine "$driver" move 12 384 >/dev/null 2>&1
wine ./qimpanel.exe "$@" >/dev/null 2>&1 &
if wine "$driver" wait-window --class QimForm --visible --timeout 20000 >/dev/null 2>&1; then
    echo "The panel is up on $DISPLAY."
else
    echo "No panel window appeared within 20 s." >&2
fi
sleep 3  # what a person would see a moment after the start, slides and timers settled
import -display "$DISPLAY" -window root "$SHOT" && echo "Screenshot: $SHOT"
echo "Stopping the panel, Wine and Xvfb."
