# The button page as a user works it. Button 12 is set up by typing (a command line, its
# folder, a hint, notepad.exe as the picture source) and a hot key (Ctrl+Alt+K), stored with
# "СОХРАНИТЬ" and taken up by OK: img12.bmp (32 x 32) and ico12.bmp (16 x 16) stand beside
# the program, the section holds the texts, the panel's button 12 shows the icon, its hint
# appears and the hot key runs it. Then, on button 13: a file dropped onto the drop box from
# an X client (the file manager's way) fills the fields; "ТЕСТ" runs a command before
# anything is saved; a refused combination shows its message.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../drop_lib.sh"

build_xdnd_client

start_shown_panel
pid=$LAST_PID
open_dialog
open_button_page

choose_button 12
click_button_page 8 112 6 8  # o_cmd
wdir=$(qim_winpath "$PROGRAM_DIR")
command=$(touch_command hk12.txt)
type_into 104 151 "$command"
type_into 104 171 "$wdir\\"
type_into 104 191 "Блокнот двенадцать"
type_into 104 211 'C:\windows\notepad.exe'
driver keys tab >/dev/null  # leaving the field converts the picture
wait_for 5 "the command typed" dialog_shows "$command"

# The keys go to the field only once it has the focus, and "НАЗНАЧИТЬ" only once the field
# holds them: a click's focus comes a moment after the click.
focus_of_dialog() { driver focus "$DIALOG"; }
hotkey_field_holds() { [[ $(focus_of_dialog | cut -f1 | awk '{ print $2 }') == msctls_hotkey32 && $(focus_of_dialog | cut -f2) == "$1" ]]; }
click_button_page 4 40 12 25  # e_hk in z_hk at 8,16
wait_for 5 "the focus in the empty hot-key field" hotkey_field_holds none
driver keys ctrl+alt+k >/dev/null
wait_until 5 hotkey_field_holds ctrl+alt+0x4B || fail "the hot-key field holds '$(focus_of_dialog | cut -f2)', not Ctrl+Alt+K"
click_button_page 4 40 170 25  # "НАЗНАЧИТЬ" at 115,13 of z_hk
wait_until 2 no_box || fail "Ctrl+Alt+K was refused: $(box_text "$(driver find --class '#32770' --pid "$pid" --visible | cut -d' ' -f1)")"
screenshot "${SCENARIO_NAME}_page"

click_button_page 119 14 55 12  # "СОХРАНИТЬ"
wait_for 5 "img12.bmp and ico12.bmp" test -f "$PROGRAM_DIR/img12.bmp" -a -f "$PROGRAM_DIR/ico12.bmp"
click_dialog 57 304  # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden

expect_eq "$(settings_key action Qim:PA:12)" 1 "action of button 12"
expect_eq "$(settings_key shell Qim:PA:12)" "$command" "shell of button 12"
expect_eq "$(settings_key workdir Qim:PA:12)" "$wdir\\" "workdir of button 12"
expect_eq "$(settings_key hint Qim:PA:12)" "Блокнот двенадцать" "hint of button 12"
expect_eq "$(settings_key hk Qim:PA:12)" "Ctrl+Alt+K" "hk of button 12"
keys_in_order=$(iconv -f CP1251 -t UTF-8 "$PROGRAM_DIR/QimPA.QiF" | tr -d '\r' |
    awk -F= '/^\[/ { s = ($0 == "[Qim:PA:12]") } s && NF > 1 { printf "%s ", $1 }')
expect_eq "$keys_in_order" "action macros shell workdir hint hk " "the keys of button 12 in their order"

# Both pictures: their sizes and depth, the small one the large one halved, and notepad's
# icon in them (more than the key colour and the no-picture image's three colours).
python3 - "$PROGRAM_DIR" <<'EOF' || fail "the stored pictures are not what they should be"
import struct, sys
def bmp(path):
    d = open(path, "rb").read()
    off = struct.unpack_from("<I", d, 10)[0]
    w, h = struct.unpack_from("<ii", d, 18)
    bpp = struct.unpack_from("<H", d, 28)[0]
    stride = (w * 3 + 3) // 4 * 4
    return w, h, bpp, [[tuple(d[off + (h - 1 - y) * stride + 3 * x + 2 - c] for c in range(3)) for x in range(w)] for y in range(h)]
w, h, bpp, full = bmp(sys.argv[1] + "/img12.bmp")
w2, h2, bpp2, half = bmp(sys.argv[1] + "/ico12.bmp")
assert (w, h, bpp, w2, h2, bpp2) == (32, 32, 24, 16, 16, 24), (w, h, bpp, w2, h2, bpp2)
assert all(half[y][x] == full[2 * y][2 * x] for y in range(16) for x in range(16)), "not halved by dropping pixels"
assert half[0][0] == (0, 255, 0), half[0][0]
assert len({p for row in half for p in row}) > 8, "no icon in the picture"
EOF

# The panel took up the stored button: its icon shows on button 12, from ico12.bmp.
y12=$((PANEL_TOP + BUTTON_TOP + BUTTON_PITCH * 11 + 2))
shown_icon() {
    screenshot "${SCENARIO_NAME}_panel"
    python3 - "$SHOT_DIR/${SCENARIO_NAME}_panel.png" "$PROGRAM_DIR/ico12.bmp" "$y12" <<'EOF'
import struct, subprocess, sys
shot, ico, top = sys.argv[1], sys.argv[2], int(sys.argv[3])
raw = subprocess.run(["convert", shot, "-crop", f"16x16+4+{top}", "+repage", "-depth", "8", "rgb:-"],
                     capture_output=True, check=True).stdout
d = open(ico, "rb").read()
off = struct.unpack_from("<I", d, 10)[0]
px = lambda x, y: tuple(d[off + (15 - y) * 48 + 3 * x + 2 - c] for c in range(3))
key = px(0, 0)
same = total = 0
for y in range(16):
    for x in range(16):
        if px(x, y) == key:
            continue
        total += 1
        same += tuple(raw[3 * (16 * y + x):3 * (16 * y + x) + 3]) == px(x, y)
sys.exit(0 if total > 8 and same == total else 1)
EOF
}
wait_for 10 "notepad's icon on the panel's button 12" shown_icon

hint_shown() { driver find --class QimHintWindow --pid "$pid" --visible; }
driver move 12 $((y12 + 8)) >/dev/null
wait_for 10 "the hint of button 12" hint_shown
expect_eq "$(driver texts "$(hint_shown | head -1 | cut -d' ' -f1)" | head -1)" "Блокнот двенадцать" "hint text"
driver move 500 400 >/dev/null

driver keys ctrl+alt+k >/dev/null
wait_for 10 "button 12 run by Ctrl+Alt+K" test -f "$PROGRAM_DIR/hk12.txt"

# Button 13, unsaved: a drop, a test run, a refused combination.
open_dialog
click_dialog 157 20
wait_for 5 "the button page again" dialog_shows "КНОПКА  #  12"
choose_button 13
drops=$PROGRAM_DIR/../dropped
mkdir -p "$drops/Photos"
: >"$drops/report.final.txt"
: >"$drops/first.txt"
read -r dx dy <<<"$(dialog_point $(button_page_point 424 84 32 36))"
"$XDND" "$dx" "$dy" "$drops/first.txt" "$drops/report.final.txt" 2>>"$SCENARIO_LOG" ||
    fail "the X client's drop was not taken"
dropped=$(qim_winpath "$drops/report.final.txt")
wait_for 10 "the dropped file in the fields" dialog_shows "$dropped"
dialog_shows "report.final.txt" || fail "no hint from the dropped name"
dialog_shows "$(qim_winpath "$drops")\\" || fail "no folder from the dropped file"
screenshot "${SCENARIO_NAME}_dropped"

click_button_page 8 112 6 8  # o_cmd
type_into 104 151 "$(touch_command test13.txt)"
type_into 104 171 "$wdir\\"
click_button_page 432 151 21 9  # "ТЕСТ"
wait_for 10 "the command run by ТЕСТ" test -f "$PROGRAM_DIR/test13.txt"
grep -q 'Qim:PA:13' "$PROGRAM_DIR/QimPA.QiF" && fail "ТЕСТ stored button 13"

click_button_page 4 40 12 25
wait_for 5 "the focus in the hot-key field of button 13" hotkey_field_holds none
driver keys f11 >/dev/null
wait_until 5 hotkey_field_holds 0x7A || fail "the hot-key field holds '$(focus_of_dialog | cut -f2)', not F11"
click_button_page 4 40 170 25
box=$(need_message_box "$pid")
expect_eq "$(box_text "$box")" "Использование комбинации «F11» запрещено." "refusal message"
screenshot "${SCENARIO_NAME}_refused"
driver answer "$box" IDOK >/dev/null
driver keys esc >/dev/null
wait_for 5 "the dialog hidden by Esc" dialog_hidden
grep -q 'Qim:PA:13' "$PROGRAM_DIR/QimPA.QiF" && fail "button 13 was stored"
running "$LAST_JOB" || fail "the panel ended"
