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
objects=("face 24x355 #0a78c8" "btn_of 24x20 #c83c14" "btn_on 24x20 #14c83c" "btn_dn 24x20 #3c14c8"
    "bhd_of 10x10 #f0d200" "bhd_on 10x10 #00d2f0" "bhd_dn 10x10 #d200f0")
for o in "${objects[@]}"; do
    read -r name size colour <<<"$o"
    convert -size "$size" "xc:$colour" -type TrueColor "BMP3:$parts/$name.bmp" || fail "convert $name"
done

start_shown_panel
open_dialog
click_dialog 357 20   # РЕДАКТОР

# Client points of the page's controls: the notebook's page starts at (5, 43).
page_click() { click_dialog $((5 + $1)) $((43 + $2)) "${3:-left}"; }
child_text() { driver texts "$DIALOG" | awk -F'\t' -v c="$1" '$1 == c { print $2 }'; }
combo_shows() { [[ $(child_text ComboBox) == "$1" ]]; }
edit_texts() { driver texts "$DIALOG" | awk -F'\t' '$1 == "Edit" { print $2 }'; }

# A file dialog of the panel's with its title, answered with a path typed into its name field.
answer_file_dialog() {
    local box
    box=$(need_window --class '#32770' --title "$1" --pid "$LAST_PID" --visible)
    xdotool type --delay 10 "$(qim_winpath "$2")"
    xdotool key Return
    driver wait-gone "$box" --timeout 10000 >/dev/null || fail "the dialog \"$1\" stayed"
}

page_click 100 26     # СОЗДАТЬ  НОВУЮ  ТЕМУ (z_actions at (4, 2), the button at (8, 14))
wait_for 10 "the new theme's name" combo_shows "ТЕКСТУРА  ПАНЕЛИ"
items=("ТЕКСТУРА  ПАНЕЛИ" "КНОПКА  (неактивная)" "КНОПКА  (активная)" "КНОПКА  (нажатая)"
    "СКРЬIТЬ (неактивная)" "СКРЬIТЬ (активная)" "СКРЬIТЬ (нажатая)")
for i in "${!objects[@]}"; do
    read -r name _ <<<"${objects[$i]}"
    if ((i > 0)); then
        # The list takes the keyboard after a click on it; Escape closes it, Down moves on.
        page_click 100 128
        driver keys escape >/dev/null
        driver keys down >/dev/null
        wait_for 10 "the object ${items[$i]}" combo_shows "${items[$i]}"
    fi
    page_click 183 151    # "..." (z_objects at (4, 104), the button at (166, 38))
    answer_file_dialog "Укажите изображение…" "$parts/$name.bmp"
done
screenshot "${SCENARIO_NAME}_editor"

page_click 100 82     # СОХРАНИТЬ  ТЕМУ
start_ms=$(date +%s%3N)
answer_file_dialog "Укажите куда сохранить тему…" "$themes/plain.qsf"
saved() { [[ -f $themes/plain.qsf && -f $themes/bhd_dn.bmp ]]; }
wait_for 15 "the saved theme" saved
save_ms=$(($(date +%s%3N) - start_ms))
grep -q '^application=QimPA' "$themes/plain.qsf" || fail "the theme file lacks its mark"

# Opened again into the editor: answered Yes to the new-theme question, the fields come back.
page_click 100 54     # ОТКРЬIТЬ  ТЕМУ
answer_file_dialog "Укажите файл темы интерфейса…" "$themes/plain.qsf"
start_ms=$(date +%s%3N)
box=$(need_message_box "$LAST_PID")
driver answer "$box" IDYES >/dev/null
name_back() { edit_texts | grep -qx "новая тема"; }
wait_for 15 "the opened theme's fields" name_back
open_ms=$(($(date +%s%3N) - start_ms))
echo "  editor save ${save_ms} ms, open ${open_ms} ms (after the question)" >&2

click_dialog 257 20   # ИНТЕРФЕЙС
click_dialog 120 112  # ЗАГРУЗИТЬ  ВНЕШНЮЮ  ТЕМУ
answer_file_dialog "Укажите файл темы интерфейса…" "$themes/plain.qsf"
click_dialog 57 304   # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden
expect_eq "$(settings_key skin_ext)" "1" "skin_ext"

# The panel wears the theme: the texture, button 1 idle and the hide button idle at (7, 16).
worn() {
    screenshot "${SCENARIO_NAME}_panel"
    [[ $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 10))) == "10,120,200" &&
        $(pixel "${SCENARIO_NAME}_panel" 1 $((PANEL_TOP + 37))) == "200,60,20" &&
        $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 21))) == "240,210,0" ]]
}
wait_until 10 worn || fail "the panel's pixels: texture $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 10))), button $(pixel "${SCENARIO_NAME}_panel" 1 $((PANEL_TOP + 37))), hide button $(pixel "${SCENARIO_NAME}_panel" 12 $((PANEL_TOP + 21)))"
running "$LAST_JOB" || fail "the panel ended"
