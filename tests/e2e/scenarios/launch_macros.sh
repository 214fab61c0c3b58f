# Macros at work: HideTenSeconds by its hot key brings the panel back about ten seconds
# later; CopyHint leaves the Cyrillic hint on the clipboard, by a click on the icon and by a
# hot key.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
hk=Ctrl+Alt+T
action=2
macros=1
[Qim:PA:2]
action=2
macros=5
hint=Подсказка «ёлка» №2
[Qim:PA:3]
hk=Ctrl+Alt+C
action=2
macros=5
hint=Буфер обмена"
start_panel
panel=$(panel_window "$LAST_PID")
top=$(panel_top)

driver click 12 "$(button_y 2)" >/dev/null
wait_for 5 "the hint on the clipboard" clipboard_is "Подсказка «ёлка» №2"
driver keys ctrl+alt+c >/dev/null
wait_for 5 "the stored hint on the clipboard" clipboard_is "Буфер обмена"

start=$(now_ms)
driver keys ctrl+alt+t >/dev/null
wait_for 5 "the panel hidden for ten seconds" rect_is "$panel" "-22 $top $PANEL_W $PANEL_H"
wait_for 20 "the panel back" rect_is "$panel" "0 $top $PANEL_W $PANEL_H"
back=$(($(now_ms) - start))
((back >= 9500 && back <= 12500)) || fail "back after $back ms"
echo "  back after $back ms"
