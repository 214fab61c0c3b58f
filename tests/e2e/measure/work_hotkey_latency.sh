# Measurement, run with: tests/e2e/run.sh ../measure/work_hotkey_latency
# Latency from a hot key sent with SendInput to the marker file of the program its button
# launches (the driver itself, "touch"), median of 20 presses. The figure goes to
# build/work-figures.txt.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
[Qim:PA:3]
hk=Ctrl+Alt+M
shell=$(touch_command latency.txt)
workdir=$(qim_winpath "$PROGRAM_DIR")"
start_panel
panel_window "$LAST_PID" >/dev/null
out=$(driver hotkey-latency ctrl+alt+m "$(qim_winpath "$PROGRAM_DIR")\\latency.txt" 20) || fail "a press made no marker: $out"
record_figure "hot key to marker file, ms, 20 presses: $(echo "$out" | grep -v median | tr '\n' ' ')"
record_figure "hot key to marker file: $(echo "$out" | grep median) ms"
