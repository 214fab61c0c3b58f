# Measurement, run with: tests/e2e/run.sh ../measure/dialog_save
# timeout: 240
# The options page's save (Ctrl+S in the dialog), ten times: how often the settings file is
# replaced by each save, how long the save's file work takes (from its first opening of the
# settings file to its last replacement, as the kernel's file events show them), and the time
# from just before the driver sends Ctrl+S to that last replacement (which includes the
# driver's own start). Each save follows a side switch in the dialog, so every save changes
# the file. The figures go to build/work-figures.txt.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

figure() {
    mkdir -p "$SHOT_DIR/.."
    echo "$(date -u +%FT%TZ) $SCENARIO_NAME: $*" >>"$SHOT_DIR/../work-figures.txt"
    echo "  $*"
}

start_shown_panel
open_dialog
left_rect="0 $PANEL_TOP 24 355"
right_rect="$((SCREEN_W - 24)) $PANEL_TOP 24 355"
# A first save, not counted, so that every measured save rewrites keys that are there.
driver keys ctrl+s >/dev/null
has_reinit() { [[ -n $(settings_key reinit) ]]; }
wait_for 10 "the first save" has_reinit

work=$(dirname "$PROGRAM_DIR")
events=$work/file-events.log
stop=$work/file-events.stop
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../file_events.py" "$PROGRAM_DIR" "$events" "$stop" &
watcher=$!
watcher_ready() { [[ -s $events ]]; }
wait_for 10 "the file watcher" watcher_ready

marks=$work/save-marks.txt
: >"$marks"
for ((i = 0; i < 10; i++)); do
    if ((i % 2 == 0)); then
        side=1 x=62 rect=$right_rect
    else
        side=0 x=78 rect=$left_rect
    fi
    click_dialog 275 "$x"
    wait_for 10 "the side previewed" rect_is "$PANEL" "$rect"
    # The preview's own reading of the file is over once the panel stands there.
    sleep 0.3
    date +%s.%N >>"$marks"
    driver keys ctrl+s >/dev/null
    saved_side() { [[ $(settings_key right) == "$side" ]]; }
    wait_for 10 "save $i on disk" saved_side
    sleep 0.7
done
date +%s.%N >>"$marks"
touch "$stop"
wait "$watcher"
cp "$events" "$marks" "$SHOT_DIR/.." 2>/dev/null || true

summary=$(/usr/bin/python3 - "$marks" "$events" <<'PY'
import statistics
import sys
marks = [float(x) for x in open(sys.argv[1])]
events = []
for line in open(sys.argv[2]):
    parts = line.split(maxsplit=2)
    if len(parts) == 3:
        events.append((float(parts[0]), parts[1], parts[2].strip()))
counts, spans, totals = [], [], []
for start, end in zip(marks, marks[1:]):
    mine = [e for e in events if start <= e[0] < end]
    opens = [t for t, kind, name in mine if kind == "open" and name.lower() == "qimpa.qif"]
    replaced = [t for t, kind, name in mine if kind == "moved-to" and name.lower() == "qimpa.qif"]
    counts.append(len(replaced))
    if opens and replaced:
        spans.append((max(replaced) - min(opens)) * 1000)
        totals.append((max(replaced) - start) * 1000)
print("replacements per save:", " ".join(str(c) for c in counts))
print("save file work, ms:", " ".join(f"{s:.1f}" for s in spans))
print("Ctrl+S to the last replacement, ms:", " ".join(f"{s:.1f}" for s in totals))
if spans:
    print(f"median file work {statistics.median(spans):.1f} ms, median Ctrl+S to file {statistics.median(totals):.1f} ms, "
          f"replacements median {statistics.median(counts)}")
PY
)
while IFS= read -r line; do figure "$line"; done <<<"$summary"
