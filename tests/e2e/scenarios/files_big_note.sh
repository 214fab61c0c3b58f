# A theme whose note file is large, worn by the panel: the dialog reads the theme's
# identification and note at every showing. A note is read to its first 4 KiB and ends at a
# whole line there, so the dialog opens on a double click as fast with a note of 1 MB or
# 10 MB as with a short one (the whole note took about 11 s a megabyte), and the interface
# page shows the note's first lines. The times go to build/screenshots/files_big_note.txt.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

start_figures
theme_dir=$PROGRAM_DIR/../themes
make_theme "$theme_dir" $'[info]\napplication=QimPA\ntype=skin\nname=Заметки'
put_settings "$(theme_settings "$theme_dir")"
# A note of SIZE bytes: numbered lines of Windows-1251 text.
make_note() {
    python3 - "$theme_dir/test.ps" "$1" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2])
out, i = [], 0
total = 0
while total < size:
    line = "строка заметки номер %d\r\n" % i
    out.append(line)
    total += len(line)
    i += 1
open(path, "wb").write("".join(out).encode("cp1251")[:size])
PY
}
dialog_shown() { driver find --class QimForm --title "Qim Panel »»» Настройки…" --pid "$LAST_PID" --visible >/dev/null; }

start_shown_panel
limit_ms=0
# The first opening makes the dialog's windows and is not timed; each later one is compared
# with a later opening with a short note.
for size in 0 100 1048576 10485760; do
    make_note "$size"
    started=$(qim_ms)
    driver click 4 $((PANEL_TOP + 20)) double >/dev/null
    wait_for 60 "the dialog with a note of $size bytes" dialog_shown
    took=$(($(qim_ms) - started))
    figure "note of $size bytes: dialog shown $took ms after the double click"
    DIALOG=$(need_window --class QimForm --title "Qim Panel »»» Настройки…" --pid "$LAST_PID" --visible)
    # The short note sets the pace: a long one may take 1.5 s more (reading the whole of a
    # megabyte took 4 s more under Wine).
    if ((size == 0)); then
        :
    elif ((size == 100)); then
        limit_ms=$((took + 1500))
    else
        ((took <= limit_ms)) || fail "a note of $size bytes: the dialog took $took ms (limit $limit_ms ms)"
    fi
    show_dialog_page interface
    screenshot "${SCENARIO_NAME}_$size"
    driver keys esc >/dev/null
    wait_for 10 "the dialog hidden by Esc" dialog_hidden
done
running "$LAST_JOB" || fail "the panel ended"
