# How long the dialog takes to appear after the double click that opens it, ten times; the
# figures go to build/dialog_open_time.txt. Each time is from the end of the click to the
# driver seeing the visible dialog, less the driver's own start (the median of ten plain
# look-ups); the dialog is hidden with Esc between the runs. After a hide the next run waits
# 3 s: under Wine without a window manager a click within a second or two of unmapping a
# window reaches the panel late (1.5 s was not always enough on a busy machine), which would
# measure Wine, not the dialog.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
# At another scale (dialog_open_time_192.sh) the figures go to dialog_open_time_DPI.txt.
OPEN_TIME_FILE=dialog_open_time.txt
((DIALOG_DPI == 96)) || OPEN_TIME_FILE=dialog_open_time_$DIALOG_DPI.txt
start_shown_panel
open_dialog
driver keys esc >/dev/null
wait_for 5 "the dialog hidden" dialog_hidden
pause_for 3 "a click soon after an unmapping reaches the panel late under Wine"
ms() { echo $(($(date +%s%N) / 1000000)); }
median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
baseline=()
for i in $(seq 10); do
    t0=$(ms)
    driver find --pid "$LAST_PID" --visible >/dev/null
    baseline+=($(($(ms) - t0)))
done
times=()
for i in $(seq 10); do
    driver click $((4 * PANEL_K)) $((PANEL_TOP + 20 * PANEL_K)) double >/dev/null
    t0=$(ms)
    driver wait-window --timeout 10000 --class QimForm --title "Qim Panel »»» Настройки…" --pid "$LAST_PID" --visible >/dev/null ||
        fail "run $i: no dialog"
    times+=($(($(ms) - t0)))
    driver keys esc >/dev/null
    wait_for 5 "the dialog hidden" dialog_hidden
    pause_for 3 "a click soon after an unmapping reaches the panel late under Wine"
done
base=$(printf '%s\n' "${baseline[@]}" | median)
raw=$(printf '%s\n' "${times[@]}" | median)
{
    echo "driver start (ms): ${baseline[*]}  median $base"
    echo "click to visible dialog, raw (ms): ${times[*]}  median $raw"
    echo "median less the driver's start: $((raw - base)) ms"
} | tee "$SHOT_DIR/../$OPEN_TIME_FILE"
((raw - base < 1000)) || fail "the dialog took $((raw - base)) ms to appear"
