# Saving a theme into a folder that holds the user's own files of the theme's names: one
# question names each of them before anything is written; No goes back to the save dialog
# and replaces nothing; Yes replaces them. Saved once more over that theme with one bitmap
# read-only, the failing save puts every file it had replaced back as it was.
# timeout: 180
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
src=$PROGRAM_DIR/../source
mine=$PROGRAM_DIR/../mine
parts=$PROGRAM_DIR/../parts
mkdir -p "$src" "$mine" "$parts"
# A theme to open: the theme file, its note and its seven bitmaps.
printf '[info]\r\napplication=QimPA\r\nsupport=30\r\ntype=skin\r\nname=source\r\n' >"$src/src.qsf"
printf 'a note\r\n' >"$src/src.ps"
for o in "face ${PANEL_W}x${PANEL_H} #0a78c8" "btn_of 24x20 #c83c14" "btn_on 24x20 #14c83c" "btn_dn 24x20 #3c14c8" \
    "bhd_of 10x10 #f0d200" "bhd_on 10x10 #00d2f0" "bhd_dn 10x10 #d200f0"; do
    read -r name size colour <<<"$o"
    convert -size "$size" "xc:$colour" -type TrueColor "BMP3:$src/$name.bmp" || fail "convert $name"
done
convert -size ${PANEL_W}x${PANEL_H} "xc:#102030" -type TrueColor "BMP3:$parts/face2.bmp" || fail "convert face2"
# The user's own files beside the theme file to be.
printf 'my own notes\r\n' >"$mine/skin.ps"
cp "$parts/face2.bmp" "$mine/face.bmp"
sums() { (cd "$mine" && md5sum -- * 2>/dev/null); }

start_shown_panel
pid=$LAST_PID
open_dialog
click_dialog 357 20   # РЕДАКТОР
opened() { edit_texts | grep -qx "source"; }

page_click 94 56      # ОТКРЬIТЬ  ТЕМУ
answer_file_dialog "Укажите файл темы интерфейса…" "$src/src.qsf"
wait_for 15 "the source theme in the editor" opened

before=$(sums)
page_click 94 84      # СОХРАНИТЬ  ТЕМУ
answer_file_dialog "Укажите куда сохранить тему…" "$mine/skin.qsf"
box=$(need_message_box "$pid")
text=$(driver texts "$box")
grep -qx 'face.bmp' <<<"$text" || fail "the question does not name face.bmp: $text"
grep -qx 'skin.ps' <<<"$text" || fail "the question does not name skin.ps: $text"
grep -q 'btn_of.bmp\|skin.qsf' <<<"$text" && fail "the question names files that are not there: $text"
screenshot "${SCENARIO_NAME}_question"
driver answer "$box" IDNO >/dev/null
again=$(need_window --class '#32770' --title "Укажите куда сохранить тему…" --pid "$pid" --visible)
driver answer "$again" IDCANCEL >/dev/null
driver wait-gone "$again" --timeout 10000 >/dev/null || fail "the save dialog stayed"
expect_for 1 "the folder untouched after No" [ "$(sums)" == "$before" ]

page_click 94 84
answer_file_dialog "Укажите куда сохранить тему…" "$mine/skin.qsf"
box=$(need_message_box "$pid")
driver answer "$box" IDYES >/dev/null
saved() { [[ -f $mine/bhd_dn.bmp ]] && grep -q '^application=QimPA' "$mine/skin.qsf" && grep -q 'a note' "$mine/skin.ps"; }
wait_for 15 "the theme saved over the user's files" saved
cmp -s "$mine/face.bmp" "$parts/face2.bmp" && fail "face.bmp was not replaced"

# Again over the saved theme, with a new texture and btn_on.bmp read-only: the save fails and
# every file is as before it.
page_click 163 151    # "..." of the selected object, the texture
answer_file_dialog "Укажите изображение…" "$parts/face2.bmp"
chmod a-w "$mine/btn_on.bmp"
before=$(sums)
page_click 94 84
answer_file_dialog "Укажите куда сохранить тему…" "$mine/skin.qsf"
box=$(need_message_box "$pid")
driver answer "$box" IDYES >/dev/null
driver wait-gone "$box" --timeout 10000 >/dev/null || fail "the question stayed"
failure=$(need_message_box "$pid")
driver texts "$failure" | grep -q 'Невозможно сохранить тему интерфейса.' || fail "no save failure shown: $(driver texts "$failure")"
driver answer "$failure" IDOK >/dev/null
expect_eq "$(sums)" "$before" "the folder after the failed save"
running "$LAST_JOB" || fail "the panel ended"
