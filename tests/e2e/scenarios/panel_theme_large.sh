# Theme bitmaps of hostile and of the largest accepted sizes.
# 1. Bombs: a 64-byte RLE8 idle button claiming 8192 x 8192, then a 64-byte RLE4 texture of
#    the same claim with an 8 MB 1-bit icon of 8192 x 8192: each start shows the theme
#    message within a few seconds, the panel comes up with the built-in theme and
#    "skin_ext" is stored as 0; the bomb icon is the blank icon.
# 2. The largest accepted theme, 2048 x 2048 in all seven slots: the panel shows it, a hover
#    lights a button, and the process's resident memory (read from /proc, peak included)
#    stays under 200 MB. The figures go to build/screenshots/panel_theme_large.txt.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"

LIMIT_KB=$((200 * 1024))
start_figures
theme_dir=$PROGRAM_DIR/../themes

# A BMP of KIND (rle8, rle4, 1bit) claiming WIDTH x HEIGHT, as small as its coding allows:
# make_bomb PATH KIND WIDTH HEIGHT
make_bomb() {
    python3 - "$@" <<'EOF'
import struct, sys
path, kind, w, h = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
depth, coding = {"rle8": (8, 1), "rle4": (4, 2), "1bit": (1, 0)}[kind]
if kind == "1bit":
    stride = (w + 31) // 32 * 4
    data = (b"\xff" * stride + b"\x00" * stride) * (h // 2)
else:
    data = b"\x00\x01"  # end of bitmap at once
offset = 14 + 40 + 8
head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, depth, coding, len(data), 2835, 2835, 2, 0)
open(path, "wb").write(head + info + struct.pack("<II", 0, 0xFFFFFF) + data)
EOF
}


# A screenshot NAME whose pixel X,Y (panel at the left edge, top 207) is "R,G,B", polled.
shows() {
    screenshot "$1"
    [[ $(shot_pixel "$1" "$2" "$3") == "$4" ]]
}

now_ms() { date +%s%3N; }

# Starts the panel on a bomb theme and checks the fallback; WHAT names the case.
expect_fallback() {
    local what=$1 started box took
    started=$(now_ms)
    start_panel
    box=$(need_message_box "$LAST_PID")
    took=$(($(now_ms) - started))
    figure "$what: theme message after $took ms"
    ((took < LIMIT_MS)) || fail "$what: the theme message took $took ms (limit $LIMIT_MS ms)"
    expect_eq "$(box_text "$box" | head -1)" "Произошла ошибка во время загрузки темы." "$what: the message"
    expect_eq "$(settings_key skin_ext)" 0 "$what: skin_ext after the failure"
    driver answer "$box" IDOK >/dev/null
    driver wait-gone "$box" --timeout 5000 >/dev/null || fail "$what: the box stays"
    PANEL=$(panel_window "$LAST_PID")
    wait_for 10 "$what: the panel in place" rect_is "$PANEL" "0 207 $PANEL_W $PANEL_H"
    # The built-in idle button on button 2's rim.
    wait_for 10 "$what: the built-in theme on the panel" shows "${SCENARIO_NAME}_$what" 1 $((207 + BUTTON_TOP + 20 + 1)) \
        "$(builtin_pixel btn_of 1 1)"
    expect_no_window --class '#32770' --pid "$LAST_PID"
}

driver move 500 700 >/dev/null

# The time a start with the built-in theme takes on this machine now, in a prefix already
# warm: a start on a bomb theme may take 10 s or three times that, whichever is more.
put_settings $'[Qim:PA]\nhide=0'
started=$(now_ms)
start_panel_at "0 207 $PANEL_W $PANEL_H"
builtin_ms=$(($(now_ms) - started))
stop_programs
started=$(now_ms)
start_panel_at "0 207 $PANEL_W $PANEL_H"
builtin_ms=$(($(now_ms) - started))
stop_programs
LIMIT_MS=$((builtin_ms * 3 > 10000 ? builtin_ms * 3 : 10000))
figure "built-in theme: panel in place after $builtin_ms ms"

# 1. Bombs.
make_theme "$theme_dir" ""
make_bomb "$theme_dir/btn_of.bmp" rle8 8192 8192
put_settings "$(theme_settings "$theme_dir")"
expect_fallback rle8_idle_button
stop_programs

make_theme "$theme_dir" ""
make_bomb "$theme_dir/face.bmp" rle4 8192 8192
make_bomb "$PROGRAM_DIR/ico1.bmp" 1bit 8192 8192
put_settings "$(theme_settings "$theme_dir")"
expect_fallback rle4_face
# The bomb icon is blank (read, its rows would alternate white and the mask colour): button
# 1's icon place shows the idle button picture under it.
expect_panel_area "${SCENARIO_NAME}_rle4_face" 0 207 4 $((BUTTON_TOP + 2)) 16 16 btn_of 3 4 2
stop_programs
rm -f "$PROGRAM_DIR/ico1.bmp"

# 2. The largest accepted theme.
for base in face btn_of btn_on btn_dn bhd_of bhd_on bhd_dn; do
    # shellcheck disable=SC2046
    make_bmp "$theme_dir/$base.bmp" 2048 2048 $(theme_colour "$base" bmp)
done
put_settings "$(theme_settings "$theme_dir")"
start_panel_at "0 207 $PANEL_W $PANEL_H"
idle=$(theme_colour btn_of bmp | tr ' ' ,)
hover=$(theme_colour btn_on bmp | tr ' ' ,)
button3=$((207 + BUTTON_TOP + 40 + 1))
wait_for 15 "the large theme on the panel" shows "${SCENARIO_NAME}_large" 1 "$button3" "$idle"
driver move 12 $((button3 + 9)) >/dev/null
wait_for 10 "the hover look of button 3" shows "${SCENARIO_NAME}_large_hover" 1 "$button3" "$hover"
expect_no_window --class '#32770' --pid "$LAST_PID"

pid=$(linux_pid)
[[ -n $pid ]] || fail "no Linux process of the panel"
rss=$(status_kb "$pid" VmRSS)
peak=$(status_kb "$pid" VmHWM)
figure "largest theme after a hover: VmRSS $rss kB, VmHWM $peak kB"
((rss < LIMIT_KB)) || fail "resident memory $rss kB with the largest theme"
((peak < LIMIT_KB)) || fail "peak resident memory $peak kB with the largest theme"
running "$LAST_JOB" || fail "the panel ended"
