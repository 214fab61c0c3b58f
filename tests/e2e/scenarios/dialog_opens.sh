# The settings dialog opens from the panel (a double click on the face, as "Настройки"
# does): a window of 515 x 325 client pixels with its caption, a fixed single border without
# border icons, the five page buttons and the three closing buttons, centred on the screen.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
start_shown_panel
open_dialog
expect_eq "$(driver client "$DIALOG")" "515 325" "client size"
WS_CAPTION=0x00C00000 WS_SYSMENU=0x00080000 WS_THICKFRAME=0x00040000 WS_MINIMIZEBOX=0x00020000
expect_flags "$(driver style "$DIALOG")" $WS_CAPTION $((WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX)) "style"
read -r left top width height <<<"$(driver rect "$DIALOG")"
expect_eq "$left" "$(((SCREEN_W - width) / 2))" "centred horizontally"
expect_eq "$top" "$(((SCREEN_H - height) / 2))" "centred vertically"
buttons=$(driver texts "$DIALOG" | sed -n '2,$p' | awk -F'\t' '$1 == "Button" { print $2 }')
for caption in "ПАРАМЕТРЬI" "КНОПКИ" "ИНТЕРФЕЙС" "РЕДАКТОР" "ИНФОРМАЦИЯ" "OK" "ПРИМЕНИТЬ" "ОТМЕНА"; do
    grep -qxF "$caption" <<<"$buttons" || fail "no button \"$caption\" in the dialog"
done
# It opens on the options page; its page button switches to the interface page, whose
# controls are then shown and the options page's are not.
wait_for 5 "the options page" page_is_shown options
screenshot "${SCENARIO_NAME}_options"
show_dialog_page interface
control_shown Button "ВСТРОЕННАЯ  (ПО УМОЛЧАНИЮ)" || fail "the interface page's theme choice is not shown"
control_shown Button " а в т о м а т и ч е с к и й    з а п у с к    п р о г р а м м ы " &&
    fail "the options page is still shown beside the interface page"
screenshot "${SCENARIO_NAME}_interface"
