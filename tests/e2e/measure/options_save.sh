#!/bin/bash
# The options page's save under Wine, N times (default 10): the time from the click on
# "ПРИМЕНИТЬ" until the button is disabled again (the save and the panel's rebuild after it
# are over), the time from that click to the save's last replacement of QimPA.QiF, and how
# many times the save replaced the file. Prints every sample and the medians.
#
#   tests/e2e/measure/options_save.sh [BUILD] [N]
#
# BUILD is the Windows build whose src/qimpanel.exe is measured (default build/windows). The
# driver comes from QIM_WINDOWS_BUILD (default build/windows of this checkout), so that an
# older program can be measured with today's driver. QIM_SAVE_KEYS=ctrl+s saves with the
# shortcut instead of the click.
#
# Each save follows a switch of the panel's side in the dialog (which enables the button), so
# every save changes the file. One save before the counted ones is left out: it writes the
# keys the file did not have yet. The replacements are renames onto QimPA.QiF seen by the
# kernel's file events (file_events.py); the driver's moments are read from the same clock.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
E2E=$(cd "$HERE/.." && pwd)
ROOT=$(cd "$E2E/../.." && pwd)
TOOLS=${QIM_WINDOWS_BUILD:-$ROOT/build/windows}
BUILD=$(cd "${1:-$TOOLS}" && pwd) || exit 2
N=${2:-10}
SAVE_KEYS=${QIM_SAVE_KEYS:-}
PANEL_EXE=$BUILD/src/qimpanel.exe
DRIVER_EXE=$TOOLS/tests/e2e/qimdriver.exe
for f in "$PANEL_EXE" "$DRIVER_EXE"; do
    [[ -f $f ]] || { echo "options_save.sh: $f is missing; build the Windows program first" >&2; exit 2; }
done

# shellcheck source=../env.sh
source "$E2E/env.sh"
WORK=$(mktemp -d /tmp/qim-options-save.XXXXXX)
watcher=""
cleanup() {
    [[ -n $watcher ]] && touch "$WORK/events.stop" && wait "$watcher" 2>/dev/null
    qim_env_stop
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

qim_env_start "$WORK" 1024x768 || exit 2
mkdir -p "$WORK/program"
cp "$PANEL_EXE" "$DRIVER_EXE" "$WORK/program/"

export PROGRAM_DIR=$WORK/program SCENARIO_LOG=$WORK/log SCENARIO_NAME=options_save SHOT_DIR=$ROOT/build/screenshots
export SCREEN_W=1024 SCREEN_H=768 DRIVER_EXE=$WORK/program/qimdriver.exe
# shellcheck source=../lib.sh
source "$E2E/lib.sh"
# shellcheck source=../dialog_lib.sh
source "$E2E/dialog_lib.sh"
fail() {
    echo "options_save.sh: $*" >&2
    exit 1
}

apply_enabled() {
    driver controls "$DIALOG" | awk -F'\t' '$2 == "ПРИМЕНИТЬ" { split($1, f, " "); found = 1; on = f[4] == 1 }
        END { exit !(found && on) }'
}

# Switches the side in the dialog and waits for the preview and the enabled button.
switch_side() {
    local x rect
    if (($1 == 1)); then
        x=62 rect="$((SCREEN_W - 24)) $PANEL_TOP 24 355"
    else
        x=78 rect="0 $PANEL_TOP 24 355"
    fi
    click_dialog 275 "$x"
    wait_for 10 "the side previewed" rect_is "$PANEL" "$rect"
    wait_for 10 "ПРИМЕНИТЬ enabled by the change" apply_enabled
}

# One save; prints the driver's "START END MS".
save_once() {
    local out
    if [[ -n $SAVE_KEYS ]]; then
        out=$(driver save-time "$DIALOG" "ПРИМЕНИТЬ" "$SAVE_KEYS") || fail "the save did not finish: $out"
    else
        out=$(driver save-time "$DIALOG" "ПРИМЕНИТЬ") || fail "the save did not finish: $out"
    fi
    echo "$out"
}

start_shown_panel
open_dialog
switch_side 1
save_once >/dev/null
[[ $(settings_key right) == 1 ]] || fail "the first save did not store the side"

events=$WORK/events.log
/usr/bin/python3 "$E2E/file_events.py" "$PROGRAM_DIR" "$events" "$WORK/events.stop" &
watcher=$!
watcher_ready() { [[ -s $events ]]; }
wait_for 10 "the file watcher" watcher_ready

samples=$WORK/samples.txt
: >"$samples"
for ((i = 0; i < N; i++)); do
    side=$((i % 2))  # the save before the counted ones stored the right side
    # The moment the save before this one is over for the file events: the next side switch.
    date +%s.%N >>"$WORK/marks.txt"
    switch_side "$side"
    save_once >>"$samples"
    [[ $(settings_key right) == "$side" ]] || fail "save $i did not store the side"
done
# The watcher has read every event of the saves once it logs a file made after them.
date +%s.%N >>"$WORK/marks.txt"
touch "$PROGRAM_DIR/events.end"
end_logged() { grep -q ' create events.end$' "$events"; }
wait_for 10 "the file watcher past the last save" end_logged
touch "$WORK/events.stop"
wait "$watcher"
watcher=""
screenshot options_save

/usr/bin/python3 - "$samples" "$WORK/marks.txt" "$events" "$BUILD" "${SAVE_KEYS:-click}" <<'PY'
import statistics
import sys
samples = [tuple(float(x) for x in line.split()) for line in open(sys.argv[1]) if line.strip()]
marks = [float(x) for x in open(sys.argv[2]) if x.strip()]
events = []
for line in open(sys.argv[3]):
    parts = line.split(maxsplit=2)
    if len(parts) == 3:
        events.append((float(parts[0]), parts[1], parts[2].strip().lower()))
button_ms, file_ms, counts = [], [], []
for i, (start, end, ms) in enumerate(samples):
    until = marks[i + 1]
    replaced = [t for t, kind, name in events if start <= t < until and kind == "moved-to" and name == "qimpa.qif"]
    button_ms.append(ms)
    counts.append(len(replaced))
    if replaced:
        file_ms.append((max(replaced) - start) * 1000)
med = statistics.median
print(f"build: {sys.argv[4]}, saved by: {sys.argv[5]}, saves: {len(samples)}")
print("to ПРИМЕНИТЬ disabled, ms:    ", " ".join(f"{x:.1f}" for x in button_ms))
print("to the last replacement, ms:  ", " ".join(f"{x:.1f}" for x in file_ms))
print("replacements of QimPA.QiF:    ", " ".join(str(c) for c in counts))
print(f"median: {med(button_ms):.1f} ms to ПРИМЕНИТЬ disabled, "
      + (f"{med(file_ms):.1f} ms to the last replacement, " if file_ms else "no replacement seen, ")
      + f"{med(counts):g} replacements a save")
PY
