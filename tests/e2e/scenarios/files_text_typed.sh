# Texts given to the button page are stored so that they read back as given, and the program
# they name is the one that runs:
# - button 4: a quoted command line, "…\Qim Test\app.exe" in quotes (a decoy Qim.exe stands
#   where an unquoted reading would look first), and a hint set from outside (WM_SETTEXT)
#   with line breaks that spell a section of their own: the file stays Windows-1251, no
#   section "[Qim:PA:9]" appears, the click on button 4 runs app.exe and not the decoy;
# - button 5: a program in "…\Café Ελληνικά 😀\" with that folder and a hint in Greek with a
#   character outside the BMP: the file becomes UTF-16LE with its mark, every other key kept,
#   the platform's profile functions read the texts back as typed, the click runs the program
#   and the hint shows as typed;
# - button 6: the program in that folder as a file to open (ShellExecuteW): the click runs it.
# timeout: 200
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
HERE_E2E="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PROBE_EXE=${PROBE_EXE:-${DRIVER_EXE%/*}/ini_differential/ini_probe.exe}
[[ -f $PROBE_EXE ]] || fail "ini_probe.exe is missing: $PROBE_EXE"

# The marker program, and its copies: the right one, the decoy, the one in the Unicode folder.
MARK=$PROGRAM_DIR/../mark.exe
x86_64-w64-mingw32-gcc -municode -O1 -o "$MARK" "$HERE_E2E/files_text/mark.c" 2>>"$SCENARIO_LOG" ||
    fail "cannot build the marker program"
quoted_dir="$PROGRAM_DIR/Qim Test"
unicode_dir="$PROGRAM_DIR/Café Ελληνικά 😀"
mkdir -p "$quoted_dir" "$unicode_dir"
cp "$MARK" "$quoted_dir/app.exe"
cp "$MARK" "$PROGRAM_DIR/Qim.exe"
cp "$MARK" "$unicode_dir/app.exe"
cp "$MARK" "$unicode_dir/run.exe"
quoted_command="\"$(qim_winpath "$quoted_dir")\\app.exe\""
unicode_command="\"$(qim_winpath "$unicode_dir")\\app.exe\""
unicode_folder="$(qim_winpath "$unicode_dir")\\"
greek_hint="Ελληνικά 😀 Café"
injected_hint=$'one\r\n[Qim:PA:9]\r\naction=1\r\nshell=C:\\evil.exe'

put_settings $'; мои настройки\n[Qim:PA]\nhide=0\n[Qim:PA:1]\nhint=Пуск'
start_shown_panel
pid=$LAST_PID
open_dialog
open_button_page

focused_edit() { driver focus "$DIALOG" | awk '$2 ~ /^Edit/ { print $1 }'; }
# Sets the text of the edit at x,y (group coordinates) from outside, as another program would.
set_field() {
    local edit
    click_button_page "$1" "$2" 20 9
    wait_for 5 "the field at $1,$2 focused" test -n "$(focused_edit)"
    edit=$(focused_edit)
    driver set-text "$edit" "$3" >/dev/null || fail "WM_SETTEXT on the field at $1,$2"
}
file=$PROGRAM_DIR/QimPA.QiF
save_button() {
    local before
    before=$(md5sum <"$file")
    click_button_page 119 14 55 12  # "СОХРАНИТЬ"
    changed() { [[ $(md5sum <"$file") != "$before" ]]; }
    wait_for 5 "the settings file saved" changed
}

choose_button 4
click_button_page 8 112 6 8  # o_cmd
set_field 104 151 "$quoted_command"
set_field 104 191 "$injected_hint"
save_button
echo "bytes after the save of button 4 (Windows-1251):" >>"$SCENARIO_LOG"
xxd "$file" >>"$SCENARIO_LOG"
expect_eq "$(head -c 3 "$file" | xxd -p)" "$(printf '; \xec' | xxd -p)" "the file still Windows-1251 text, without a mark"
text4=$(iconv -f CP1251 -t UTF-8 "$file" | tr -d '\r')
grep -qx '\[Qim:PA:9\]' <<<"$text4" && fail "the hint's line breaks made a section: $text4"
expect_eq "$(grep -c '^\[' <<<"$text4")" 3 "sections [Qim:PA], [Qim:PA:1], [Qim:PA:4] only"
expect_eq "$(grep '^shell=' <<<"$text4")" "shell=\"$quoted_command\"" "the quoted command stored inside one more pair"
expect_eq "$(grep '^hint=one' <<<"$text4")" 'hint=one [Qim:PA:9] action=1 shell=C:\evil.exe' "the hint on one line"

choose_button 5
click_button_page 8 112 6 8  # o_cmd
set_field 104 151 "$unicode_command"
set_field 104 171 "$unicode_folder"
set_field 104 191 "$greek_hint"
save_button
echo "bytes after the save of button 5 (UTF-16LE):" >>"$SCENARIO_LOG"
xxd "$file" >>"$SCENARIO_LOG"
expect_eq "$(head -c 2 "$file" | xxd -p)" "fffe" "the file rewritten as UTF-16LE with its mark"
text5=$(tail -c +3 "$file" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')
expect_eq "$(head -4 <<<"$text5")" $'; мои настройки\n[Qim:PA]\nhide=0\n[Qim:PA:1]' "the keys before, kept"
grep -qxF "shell=\"$quoted_command\"" <<<"$text5" || fail "button 4's command lost: $text5"
grep -qxF "shell=\"$unicode_command\"" <<<"$text5" || fail "button 5's command not as typed: $text5"
grep -qxF "workdir=$unicode_folder" <<<"$text5" || fail "button 5's folder not as typed: $text5"
grep -qxF "hint=$greek_hint" <<<"$text5" || fail "button 5's hint not as typed: $text5"

# Button 6 opens the program in the Unicode folder as a file (the action a new button has).
choose_button 6
set_field 104 151 "$(qim_winpath "$unicode_dir")\\run.exe"
set_field 104 171 "$unicode_folder"
save_button
grep -qxF "action=0" <<<"$(tail -c +3 "$file" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r' | sed -n '/^\[Qim:PA:6\]/,$p')" ||
    fail "button 6 not stored as a program to open"

click_dialog 57 304  # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden
hint_shown() { driver find --class QimHintWindow --pid "$pid" --visible; }
# The panel has taken up the saved buttons once button 5 shows its picture (the no-picture
# image): its icon's place no longer looks like the same place of an empty button's, 8.
icon_on_button_5() {
    screenshot "${SCENARIO_NAME}_panel"
    local shot=$SHOT_DIR/${SCENARIO_NAME}_panel.png
    [[ $(convert "$shot" -crop "16x16+4+$(($(button_y 5) - 8))" +repage -depth 8 rgb:- | md5sum) != \
        $(convert "$shot" -crop "16x16+4+$(($(button_y 8) - 8))" +repage -depth 8 rgb:- | md5sum) ]]
}
wait_for 10 "button 5's picture on the panel" icon_on_button_5
# (The hint is looked at before the probe below runs: a console program started in the prefix
# kept the panel's hint from showing in one run.)
driver move 12 $(($(button_y 5) + 6)) >/dev/null
wait_for 10 "the hint of button 5" hint_shown
expect_eq "$(driver texts "$(hint_shown | head -1 | cut -d' ' -f1)" | head -1)" "$greek_hint" "the hint shown as typed"
screenshot "${SCENARIO_NAME}_hint"
driver move 500 400 >/dev/null
driver click 12 "$(button_y 4)" >/dev/null
wait_for 10 "button 4 runs the quoted program" test -f "$quoted_dir/app.exe.ran"
driver click 12 "$(button_y 5)" >/dev/null
wait_for 10 "button 5 runs the program in the Unicode folder" test -f "$unicode_dir/app.exe.ran"
driver click 12 "$(button_y 6)" >/dev/null
wait_for 10 "button 6 opens the program in the Unicode folder" test -f "$unicode_dir/run.exe.ran"
[[ -f $PROGRAM_DIR/Qim.exe.ran ]] && fail "the decoy Qim.exe ran"

# The platform's own profile functions read the file as typed.
probe_dir=$PROGRAM_DIR/../probe
mkdir -p "$probe_dir/work"
printf 'open\tQimPA.QiF\nreadw\tQim:PA:5\tshell\nreadw\tQim:PA:5\tworkdir\nreadw\tQim:PA:5\thint\nreadw\tQim:PA:4\tshell\nreadw\tQim:PA:4\thint\nreadw\tQim:PA:1\thint\nreadw\tQim:PA\thide\nreadw\tQim:PA:9\tshell\n' >"$probe_dir/script.txt"
probe=$(cd "$probe_dir" && wine "$PROBE_EXE" "$(qim_winpath "$PROGRAM_DIR")" "$(qim_winpath "$probe_dir/script.txt")" \
    "$(qim_winpath "$probe_dir/work")" 2>>"$SCENARIO_LOG" | tr -d '\r') || fail "ini_probe failed"
echo "$probe" >>"$SCENARIO_LOG"
escaped() { python3 -c 'import sys
out = ""
for b in sys.argv[1].encode():
    c = chr(b)
    out += "\\\\" if c == "\\" else "\\\"" if c == "\"" else c if 0x20 <= b < 0x7F else "\\x%02X" % b
print(out)' "$1"; }
expect_eq "$(sed -n 2p <<<"$probe")" "readw [Qim:PA:5] shell -> \"$(escaped "$unicode_command")\"" "the platform reads button 5's command"
expect_eq "$(sed -n 3p <<<"$probe")" "readw [Qim:PA:5] workdir -> \"$(escaped "$unicode_folder")\"" "the platform reads button 5's folder"
expect_eq "$(sed -n 4p <<<"$probe")" "readw [Qim:PA:5] hint -> \"$(escaped "$greek_hint")\"" "the platform reads button 5's hint"
expect_eq "$(sed -n 5p <<<"$probe")" "readw [Qim:PA:4] shell -> \"$(escaped "$quoted_command")\"" "the platform reads the quoted command with its quotes"
expect_eq "$(sed -n 7p <<<"$probe")" "readw [Qim:PA:1] hint -> \"$(escaped "Пуск")\"" "the platform reads the older hint"
expect_eq "$(sed -n 8p <<<"$probe")" 'readw [Qim:PA] hide -> "0"' "the platform reads the general key"
expect_eq "$(sed -n 9p <<<"$probe")" 'readw [Qim:PA:9] shell -> <default>' "no button 9"

