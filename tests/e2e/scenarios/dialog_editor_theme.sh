# A theme put together in the editor under Wine and worn by the panel: seven bitmaps of plain
# colours are loaded one by one through the open dialog, the theme is saved through the save
# dialog, chosen on the interface page, and after OK the panel shows the texture, the idle
# button and the idle hide button where they belong. Also times the editor's open and save.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
parts=$PROGRAM_DIR/../parts
themes=$PROGRAM_DIR/../themes
mkdir -p "$parts" "$themes"
# name size colour, in the order of the editor's object list
objects=("face ${PANEL_W}x${PANEL_H} #0a78c8" "btn_of 24x20 #c83c14" "btn_on 24x20 #14c83c" "btn_dn 24x20 #3c14c8"
    "bhd_of 10x10 #f0d200" "bhd_on 10x10 #00d2f0" "bhd_dn 10x10 #d200f0")
for o in "${objects[@]}"; do
    read -r name size colour <<<"$o"
    convert -size "$size" "xc:$colour" -type TrueColor "BMP3:$parts/$name.bmp" || fail "convert $name"
done

start_shown_panel
open_dialog
click_dialog 357 20   # РЕДАКТОР

page_click 94 28      # СОЗДАТЬ  НОВУЮ  ТЕМУ (z_actions at (4, 2), the button at (8, 14))
wait_for 10 "the new theme's first object" combo_shows "ТЕКСТУРА  ПАНЕЛИ"
items=("ТЕКСТУРА  ПАНЕЛИ" "КНОПКА  (неактивная)" "КНОПКА  (активная)" "КНОПКА  (нажатая)"
    "СКРЬIТЬ (неактивная)" "СКРЬIТЬ (активная)" "СКРЬIТЬ (нажатая)")
for i in "${!objects[@]}"; do
    read -r name _ <<<"${objects[$i]}"
    if ((i > 0)); then
        # A click drops the list down; Down moves to the next item and Enter takes it.
        page_click 94 128
        driver keys down >/dev/null
        driver keys enter >/dev/null
        wait_for 10 "the object ${items[$i]}" combo_shows "${items[$i]}"
    fi
    page_click 163 151    # "..." (z_objects at (4, 104), the button at (146, 38))
    answer_file_dialog "Укажите изображение…" "$parts/$name.bmp"
done
screenshot "${SCENARIO_NAME}_editor"

# A note with letters the code page lacks, put into its field from outside and ended with a
# typed full stop: the saved note file holds it as typed, in UTF-16LE with its mark.
note=$'Café Ελλάδα 😀\r\nвторая строка'
page_click 273 208    # e_ps (z_about at (188, 2), the memo at (8, 182))
focused_memo() { driver focus "$DIALOG" | awk '$2 ~ /^Edit/ { print $1 }'; }
wait_for 5 "the note's field focused" test -n "$(focused_memo)"
driver set-text "$(focused_memo)" "$note" >/dev/null || fail "WM_SETTEXT on the note's field"
# A multi-line field reports no change for WM_SETTEXT: the user's own full stop at its end does.
xdotool key ctrl+End
xdotool type "."
note+=.
memo_holds() { driver contents "$DIALOG" | grep -qxF "вторая строка."; }
wait_for 5 "the full stop typed at the note's end" memo_holds

page_click 94 84      # СОХРАНИТЬ  ТЕМУ
answer_file_dialog "Укажите куда сохранить тему…" "$themes/plain.qsf"
start_ms=$(date +%s%3N)
saved() { [[ -f $themes/plain.qsf && -f $themes/bhd_dn.bmp && -f $themes/plain.ps ]]; }
wait_for 15 "the saved theme" saved
save_ms=$(($(date +%s%3N) - start_ms))
grep -q '^application=QimPA' "$themes/plain.qsf" || fail "the theme file lacks its mark"
expect_eq "$(head -c 2 "$themes/plain.ps" | od -An -tx1 | tr -d ' ')" "fffe" "the note file's mark"
# (Lines compared without their line ends: the file ends its lines with CR LF.)
expect_eq "$(tail -c +3 "$themes/plain.ps" | iconv -f UTF-16LE -t UTF-8 | tr -d '\r')" "$(tr -d '\r' <<<"$note")" "the note as typed"

# Opened again into the editor: answered Yes to the new-theme question, the fields come back.
page_click 94 56      # ОТКРЬIТЬ  ТЕМУ
answer_file_dialog "Укажите файл темы интерфейса…" "$themes/plain.qsf"
box=$(need_message_box "$LAST_PID")
# The box's text is one Static of two lines.
driver texts "$box" | grep -q $'^Static\tПредыдущая тема всё ещё не была сохранена.' || fail "no new-theme question"
driver texts "$box" | grep -q '^Вы уверены, что хотите начать новую тему?' || fail "the question's second line"
driver answer "$box" IDYES >/dev/null
start_ms=$(date +%s%3N)
name_back() { edit_texts | grep -qx "новая тема"; }
wait_for 15 "the opened theme's fields" name_back
open_ms=$(($(date +%s%3N) - start_ms))
echo "editor: theme files complete ${save_ms} ms after the save dialog closed; fields filled ${open_ms} ms after the question's Yes" >"$SHOT_DIR/${SCENARIO_NAME}_times.txt"

click_dialog 257 20   # ИНТЕРФЕЙС
click_dialog 120 112  # ЗАГРУЗИТЬ  ВНЕШНЮЮ  ТЕМУ
answer_file_dialog "Укажите файл темы интерфейса…" "$themes/plain.qsf"
click_dialog 57 304   # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden
expect_eq "$(settings_key skin_ext)" "1" "skin_ext"

# The panel wears the theme: the texture (low in the column, where the window's shape leaves
# it whole), button 1 idle and the hide button idle at (7, 16).
worn() {
    screenshot "${SCENARIO_NAME}_panel"
    [[ $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 332))) == "10,120,200" &&
        $(pixel "${SCENARIO_NAME}_panel" 1 $((PANEL_TOP + 37))) == "200,60,20" &&
        $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 21))) == "240,210,0" ]]
}
wait_until 10 worn || fail "the panel's pixels: texture $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 332))), button $(pixel "${SCENARIO_NAME}_panel" 1 $((PANEL_TOP + 37))), hide button $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 21)))"
running "$LAST_JOB" || fail "the panel ended"
