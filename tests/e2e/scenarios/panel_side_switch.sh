# The side switch in the panel's menu: "Панель" > "R   справа" moves the panel to the right
# edge and stores "right" = 1; choosing "R   справа" again, on the right, moves it back to
# the left and stores 0.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
put_settings $'[Qim:PA]\nhide=0'
driver move 500 700 >/dev/null
start_panel_at "0 207 $PANEL_W $PANEL_H"

open_panel_menu 12 400
screenshot "${SCENARIO_NAME}_menu"
choose_side_item 1
wait_for 10 "the panel on the right" rect_is "$PANEL" "1000 207 $PANEL_W $PANEL_H"
expect_eq "$(settings_key right)" 1 "right stored"
expect_eq "$(driver region "$PANEL" 1,1 22,5)" $'1,1 out\n22,5 in' "region for the right edge"

open_panel_menu 1012 400
choose_side_item 1
wait_for 10 "the panel on the left" rect_is "$PANEL" "0 207 $PANEL_W $PANEL_H"
expect_eq "$(settings_key right)" 0 "right stored"
running "$LAST_JOB" || fail "the panel ended"
