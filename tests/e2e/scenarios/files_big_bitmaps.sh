# Bitmap files of 1 GB (a valid small picture at the start, then a sparse gigabyte): as a
# theme's face.bmp when the panel starts, as a bitmap the editor loads for one object, and as
# the button page's picture source. Each is read header first, so each takes about the time
# and memory a small file takes: the panel shows the theme's texture, the editor reports the
# object loaded, the converter shows the source; the time and the process's peak resident
# memory (read from /proc) go to build/screenshots/files_big_bitmaps.txt, and the peak must
# stay under 200 MB (reading the whole file took 1 GB and 4 to 6 s).
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

LIMIT_KB=$((200 * 1024))
start_figures
peak_kb() {
    local pid
    pid=$(linux_pid)
    [[ -n $pid ]] || fail "no Linux process of the panel"
    status_kb "$pid" VmHWM
}
# A 24-bit picture of one colour, grown to 1 GB: big_bmp PATH WIDTH HEIGHT R G B
big_bmp() {
    make_bmp "$@"
    truncate -s 1G "$1"
}
theme_dir=$PROGRAM_DIR/../themes
parts=$PROGRAM_DIR/../parts
mkdir -p "$parts"

# 1. The theme's texture, first of its own size, then grown to 1 GB.
make_theme "$theme_dir" $'[info]\napplication=QimPA\ntype=skin'
put_settings "$(theme_settings "$theme_dir")"
face=$(theme_colour face bmp | tr ' ' ,)
texture() {
    screenshot "${SCENARIO_NAME}_theme"
    [[ $(shot_pixel "${SCENARIO_NAME}_theme" 2 $((207 + 15))) == "$face" ]]
}
for size in small 1GB; do
    # shellcheck disable=SC2046
    make_bmp "$theme_dir/face.bmp" 24 355 $(theme_colour face bmp)
    [[ $size == 1GB ]] && truncate -s 1G "$theme_dir/face.bmp"
    started=$(qim_ms)
    start_panel_at "0 207 $PANEL_W $PANEL_H"
    wait_for 30 "the $size texture on the panel" texture
    took=$(($(qim_ms) - started))
    peak=$(peak_kb)
    figure "theme face.bmp $size: panel showing it after $took ms, peak resident $peak kB"
    expect_no_window --class '#32770' --pid "$LAST_PID"
    ((peak < LIMIT_KB)) || fail "peak resident memory $peak kB with a $size face.bmp"
    stop_programs
done

# 2. The editor's bitmap for the texture.
rm -f "$PROGRAM_DIR/QimPA.QiF"
big_bmp "$parts/big.bmp" 24 355 10 120 200
start_shown_panel
open_dialog
click_dialog 357 20   # РЕДАКТОР
page_click 94 28      # СОЗДАТЬ  НОВУЮ  ТЕМУ
wait_for 10 "the new theme's first object" combo_shows "ТЕКСТУРА  ПАНЕЛИ"
make_bmp "$parts/small.bmp" 24 355 10 120 200
for size in small big; do
    page_click 163 151    # "..."
    answer_file_dialog "Укажите изображение…" "$parts/$size.bmp" 30000
    # The dialog answers again once the file is read (the read holds its message loop).
    wait_for 30 "the dialog after the load" combo_shows "ТЕКСТУРА  ПАНЕЛИ"
    took=$(($(qim_ms) - ENTER_MS))
    peak=$(peak_kb)
    figure "editor bitmap $size: dialog answering $took ms after the file dialog's Enter, peak resident $peak kB"
    expect_no_window --class '#32770' --pid "$LAST_PID"
    ((peak < LIMIT_KB)) || fail "peak resident memory $peak kB after the editor loaded the $size bitmap"
done
screenshot "${SCENARIO_NAME}_editor"
# The preview's texture column shows the picture's colour (the preview at (391, 20) of the page).
read -r px py <<<"$(dialog_point $((5 + 391 + 12)) $((43 + 20 + 80)))"
expect_eq "$(shot_pixel "${SCENARIO_NAME}_editor" "$px" "$py")" "10,120,200" "the preview's texture"
stop_programs

# 3. The button page's picture source: red with a white top-left pixel (the see-through
# colour of a bitmap source), first of its own size, then grown to 1 GB.
python3 - "$parts/src.bmp" <<'PY'
import struct, sys
w = h = 16
rows = []
for y in range(h):
    row = b"".join(bytes([255, 255, 255]) if (x, y) == (0, h - 1) else bytes([40, 40, 200]) for x in range(w))
    rows.append(row)
pixels = b"".join(rows)
head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(head + info + pixels)
PY
cp "$parts/src.bmp" "$parts/small_src.bmp"
truncate -s 1G "$parts/src.bmp"
start_shown_panel
open_dialog
click_dialog 157 20   # КНОПКИ
# The converted 16 x 16 picture (i_dst at (112,24) of the icon group (240,10) in the button
# group) shows the source's red in its top-left quarter.
read -r px py <<<"$(dialog_point $((5 + 3 + 240 + 112 + 3)) $((43 - 1 + 10 + 24 + 3)))"
for name in small_src src; do
    path=$(qim_winpath "$parts/$name.bmp")
    # e_icon: button group (3,-1), field (104,211) 370 x 19, on the page at (5,43).
    click_dialog $((5 + 3 + 104 + 20)) $((43 - 1 + 211 + 9))
    xdotool key ctrl+a
    xdotool type --delay 10 "$path"
    edit_has() { driver texts "$DIALOG" | grep -qxF "$(printf 'Edit\t%s' "$path")"; }
    wait_for 10 "the source path in the picture field" edit_has
    started=$(qim_ms)
    xdotool key Return
    wait_for 30 "the dialog after the conversion" edit_has
    took=$(($(qim_ms) - started))
    peak=$(peak_kb)
    converted() {
        screenshot "${SCENARIO_NAME}_$name"
        [[ $(shot_pixel "${SCENARIO_NAME}_$name" "$px" "$py") == "200,40,40" ]]
    }
    wait_for 10 "the converted picture of $name" converted
    figure "picture source $name: dialog answering $took ms after Enter, peak resident $peak kB"
    ((peak < LIMIT_KB)) || fail "peak resident memory $peak kB after converting $name"
    # Another source in between, so the next conversion shows a change.
    click_dialog $((5 + 3 + 104 + 20)) $((43 - 1 + 211 + 9))
    xdotool key ctrl+a
    xdotool type --delay 10 "C:\\none.bmp"
    xdotool key Return
done
running "$LAST_JOB" || fail "the panel ended"
