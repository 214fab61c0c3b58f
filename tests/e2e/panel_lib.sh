# Helpers of the panel's scenarios (scenarios/panel_*.sh), sourced by them after lib.sh:
# settings files, theme folders with bitmaps, the panel's pixels on the screen and the
# panel's context menu driven from the keyboard.

PANEL_LIB_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PANEL=""
source "$(dirname "${BASH_SOURCE[0]}")/geometry.sh"
source "$(dirname "${BASH_SOURCE[0]}")/settings_lib.sh"

# The settings of a panel that does not hide and wears the theme DIR/test.qsf, as the text
# put_settings takes: theme_settings DIR
theme_settings() { printf '[Qim:PA]\nhide=0\nskin_ext=1\nskin_qif=%s' "$(qim_winpath "$1")\\test.qsf"; }

# The figures a measuring scenario reports go to build/screenshots/SCENARIO_NAME.txt, which
# start_figures empties; figure TEXT adds a line there and shows it in the run's output.
start_figures() {
    FIGURES=$SHOT_DIR/$SCENARIO_NAME.txt
    mkdir -p "$SHOT_DIR"
    : >"$FIGURES"
}
figure() {
    echo "  $*" >&2
    echo "$*" >>"$FIGURES"
}

# The Linux process running the panel of this scenario's program folder (nothing when none).
linux_pid() { ps -eo pid=,args= | grep -F -- "$(qim_winpath "$PROGRAM_DIR/qimpanel.exe")" | grep -v -e qimdriver -e grep | awk 'NR == 1 { print $1 }'; }
# A field of a process's /proc status in kB: status_kb PID FIELD (VmRSS, VmHWM)
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

# A 24-bit BMP of one colour: make_bmp PATH WIDTH HEIGHT R G B
make_bmp() {
    python3 - "$@" <<'EOF'
import struct, sys
path, w, h, r, g, b = sys.argv[1], *map(int, sys.argv[2:])
stride = (w * 3 + 3) // 4 * 4
row = bytes([b, g, r]) * w + b"\0" * (stride - w * 3)
pixels = row * h
head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(path, "wb").write(head + info + pixels)
EOF
}

# A theme folder: the theme file THEME_DIR/test.qsf with the text given, and the seven
# bitmaps with the extension EXT, each solid in its own colour (see theme_colour).
# make_theme DIR TEXT [EXT] [MISSING-FILE...]
make_theme() {
    local dir=$1 text=$2 ext=${3:-bmp}
    shift 3 2>/dev/null || shift $#
    mkdir -p "$dir"
    printf '%s\n' "$text" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$dir/test.qsf"
    local base size
    for base in face btn_of btn_on btn_dn bhd_of bhd_on bhd_dn; do
        [[ " $* " == *" $base.$ext "* ]] && continue
        case $base in
            face) size="24 1" ;;
            btn_*) size="24 20" ;;
            *) size="10 10" ;;
        esac
        # shellcheck disable=SC2086
        make_bmp "$dir/$base.$ext" $size $(theme_colour "$base" "$ext")
    done
}

# The colour "R G B" of a theme bitmap made by make_theme.
theme_colour() {
    local i=0 b
    for b in face btn_of btn_on btn_dn bhd_of bhd_on bhd_dn; do
        [[ $b == "$1" ]] && break
        i=$((i + 1))
    done
    if [[ $2 == bxp ]]; then echo "200 $((10 + 20 * i)) 99"; else echo "$((10 + 20 * i)) 150 33"; fi
}

# Starts the panel and waits until its window stands at the rectangle given ("L T W H").
# Sets PANEL.
start_panel_at() {
    local expected=$1
    shift
    start_panel "$@"
    PANEL=$(panel_window "$LAST_PID")
    wait_for 10 "the panel at $expected (it is at $(driver rect "$PANEL"))" rect_is "$PANEL" "$expected"
}

# Ends every program of the prefix, so the next start is a first instance again.
stop_programs() {
    qim_wine_stop
    QIM_JOBS=()
}

# The colour "r,g,b" of a pixel of a built-in bitmap: builtin_pixel NAME X Y
builtin_pixel() { file_pixel "$PANEL_LIB_ROOT/resources/$1.bmp" "$2" "$3"; }

# Screenshot pixels of a rectangle of the panel equal a bitmap's from its point BX,BY on,
# sampled every STEP pixels; the first pixel that differs is named:
# expect_panel_area SHOT PANEL_LEFT PANEL_TOP X Y W H BITMAP [STEP] [BX BY]
expect_panel_area() {
    local shot=$1 pl=$2 pt=$3 x0=$4 y0=$5 w=$6 h=$7 name=$8 step=${9:-3} bx=${10:-0} by=${11:-0} differs
    differs=$(python3 - "$SHOT_DIR/$shot.png" "$PANEL_LIB_ROOT/resources/$name.bmp" "$name" \
        $((pl + x0)) $((pt + y0)) "$w" "$h" "$step" "$bx" "$by" "$x0" "$y0" <<'PY'
import subprocess, sys
shot, bitmap, name = sys.argv[1:4]
sx, sy, w, h, step, bx, by, x0, y0 = map(int, sys.argv[4:])
def rgb(path, *crop):
    # One binary PPM: "P6", width, height and maximum, each ended by one blank, then the pixels.
    ppm = subprocess.run(["convert", path, *crop, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    fields, at = [], 0
    while len(fields) < 4:
        end = at
        while ppm[end] not in b" \t\r\n":
            end += 1
        if end > at:
            fields.append(ppm[at:end])
        at = end + 1
    return int(fields[1]), int(fields[2]), ppm[at:]
got = rgb(shot, "-crop", f"{w}x{h}+{sx}+{sy}", "+repage")[2]
bw, bh, want = rgb(bitmap)
for y in range(0, h, step):
    for x in range(0, w, step):
        i = 3 * (y * w + x)
        # Beyond the bitmap's edge its edge pixel counts, as in the image tools' own look-ups.
        j = 3 * (min(max(by + y, 0), bh - 1) * bw + min(max(bx + x, 0), bw - 1))
        g = ",".join(map(str, got[i:i + 3])) if i + 3 <= len(got) else "nothing"
        e = ",".join(map(str, want[j:j + 3]))
        if g != e:
            print(f"panel pixel {x0 + x},{y0 + y} against {name} {bx + x},{by + y}: expected '{e}', got '{g}'")
            sys.exit(0)
PY
    ) || fail "$shot: the pixels against $name could not be read"
    [[ -z $differs ]] || fail "$shot: $differs"
}

# The context menu opened by a right click on the panel at screen X Y; waits for it.
open_panel_menu() {
    driver click "$1" "$2" right >/dev/null
    need_window --class '#32768' --visible >/dev/null
}

# In the open context menu: "Панель" (second command after "Настройки"), then one of its
# items by its place (1 "R   справа", 2 "L   слева").
choose_side_item() {
    driver keys down >/dev/null   # Настройки
    driver keys down >/dev/null   # Панель (the separator is skipped)
    driver keys right >/dev/null  # its submenu, on its first item
    local i
    for ((i = 1; i < $1; i++)); do driver keys down >/dev/null; done
    driver keys enter >/dev/null
    wait_for 5 "the menu to close" menu_gone
}

menu_gone() { ! driver find --class '#32768' --visible >/dev/null; }
