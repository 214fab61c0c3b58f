# With automatic hiding on, the open dialog keeps the panel out whatever it previews: the side
# moved to the right and back and the offset, with the pointer resting on the
# dialog far from the panel, leave the panel shown where the preview put it. Cancel gives
# the panel back its saved place, and the pointer away hides it again.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

put_settings $'[Qim:PA]\nhide=1\nreact_hide=100'
start_shown_panel
open_dialog
driver move 500 400 >/dev/null  # on the dialog, away from either edge
right_rect="$((SCREEN_W - PANEL_W)) $PANEL_TOP $PANEL_W $PANEL_H"

click_dialog 275 62   # o_right
wait_for 5 "the panel previewed at the right edge" rect_is "$PANEL" "$right_rect"
expect_for 2 "the panel kept out at the right edge" rect_is "$PANEL" "$right_rect"
click_dialog 275 78   # o_left
wait_for 5 "the panel previewed back at the left edge" rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H"
click_dialog 465 88   # the up arrow of u_offset
wait_for 5 "the panel one pixel down" rect_is "$PANEL" "0 $((PANEL_TOP + 1)) $PANEL_W $PANEL_H"
expect_for 2 "the panel kept out after the offset preview" rect_is "$PANEL" "0 $((PANEL_TOP + 1)) $PANEL_W $PANEL_H"
screenshot "${SCENARIO_NAME}_held"

click_dialog 457 304  # ОТМЕНА
wait_for 5 "the dialog hidden by Cancel" dialog_hidden
wait_for 10 "the panel hidden once the dialog is closed" rect_is "$PANEL" "-22 $PANEL_TOP $PANEL_W $PANEL_H"
running "$LAST_JOB" || fail "the panel ended"
