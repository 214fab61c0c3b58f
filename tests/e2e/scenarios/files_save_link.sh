# A symbolic link as QimPA.QiF: the panel reads its target, and a save (the side switch from
# the menu, then the dialog's Apply) writes the target; the link stays a link.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
mkdir -p "$PROGRAM_DIR/../real"
target=$PROGRAM_DIR/../real/settings.ini
printf '[Qim:PA]\r\nhide=0\r\noffset=-50\r\n[Qim:PA:2]\r\nhint=Вторая\r\n' | iconv -f UTF-8 -t CP1251 >"$target"
ln -s ../real/settings.ini "$PROGRAM_DIR/QimPA.QiF"
top=$((SCREEN_H / 2 - PANEL_H / 2 - 50))
start_panel_at "0 $top $PANEL_W $PANEL_H"
pid=$LAST_PID

open_panel_menu 12 $((top + 200))
choose_side_item 1
wait_for 10 "the panel on the right" rect_is "$PANEL" "$((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H"
target_right() { grep -q $'^right=1\r$' "$target"; }
wait_for 10 "the side stored in the link's target" target_right
[[ -L $PROGRAM_DIR/QimPA.QiF ]] || fail "the link was replaced by a plain file"
expect_eq "$(readlink "$PROGRAM_DIR/QimPA.QiF")" "../real/settings.ini" "the link's target"
expect_no_window --class '#32770' --pid "$pid"

# The dialog saves through the link too; the panel's double click is on the right now.
driver click $((SCREEN_W - 20)) $((top + 20)) double >/dev/null
DIALOG=$(need_window --class QimForm --title "Qim Panel »»» Настройки…" --pid "$pid" --visible)
driver keys ctrl+s >/dev/null
target_saved() { grep -q $'^reinit=1\r$' "$target"; }
wait_for 10 "the options page saved in the link's target" target_saved
[[ -L $PROGRAM_DIR/QimPA.QiF ]] || fail "Apply replaced the link by a plain file"
grep -q $'^hint=\xc2\xf2\xee\xf0\xe0\xff\r$' "$target" || fail "the second button's hint was lost"
expect_eq "$(find "$PROGRAM_DIR" "$PROGRAM_DIR/../real" -name 'qim*.tmp' | wc -l)" 0 "temporary files left"
expect_no_window --class '#32770' --pid "$pid"
