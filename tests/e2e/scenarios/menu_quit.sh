# The panel's menu and "Выход": a right click opens the menu (on the sensor of a hidden panel
# too), its items in their order; the question answered No keeps the program, Yes ends it
# with code 0 and frees its hot keys for other programs.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
hk=Ctrl+Alt+Q"
start_panel
pid=$LAST_PID job=$LAST_JOB
panel=$(panel_window "$pid")
top=$(panel_top)
if driver hotkey-free ctrl+alt+q >/dev/null; then fail "the panel's hot key is free while it runs"; fi

# Fifth from the bottom (Выход, Перезапуск, Помощь…, Информация, then Скрыть): hides.
choose_from_bottom 12 $((top + 100)) 5
wait_for 10 "the panel hidden by Скрыть" rect_is "$panel" "-22 $top $PANEL_W $PANEL_H"
# On the sensor of the hidden panel the same place holds Показать.
choose_from_bottom 1 $((top + 100)) 5
wait_for 10 "the panel shown by Показать" rect_is "$panel" "0 $top $PANEL_W $PANEL_H"

choose_from_bottom 12 $((top + 100)) 1
box=$(need_message_box "$pid")
screenshot "$SCENARIO_NAME"
expect_eq "$(window_field "$box" title)" "" "caption of the question"
expect_eq "$(box_text "$box")" "Вы уверены, что хотите выйти из программы?" "the question"
expect_eq "$(box_buttons "$box" | tr '\n' ' ')" "&Да &Нет " "buttons of the question"
driver answer "$box" IDNO >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the question stayed"
if wait_until 2 ended "$job"; then fail "the program ended on No"; fi
expect_eq "$(driver visible "$panel")" 1 "panel visible after No"

choose_from_bottom 12 $((top + 100)) 1
box=$(need_message_box "$pid")
driver answer "$box" IDYES >/dev/null
wait_exit "$job" 20
expect_eq "$EXIT_CODE" 0 "exit code after Yes"
driver hotkey-free ctrl+alt+q >/dev/null || fail "the hot key is still held after the program ended"
