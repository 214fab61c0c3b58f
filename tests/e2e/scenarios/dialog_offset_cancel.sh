# The offset up-down moves the panel one pixel a step at once; Cancel puts it back where the
# settings file says.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
start_shown_panel
open_dialog
top() { driver rect "$PANEL" | awk '{ print $2 }'; }
top_is() { [[ $(top) == "$1" ]]; }
expect_eq "$(top)" "$PANEL_TOP" "panel top before"
click_dialog 465 88   # the up arrow of u_offset
wait_for 5 "one pixel down" top_is $((PANEL_TOP + 1))
click_dialog 465 88
wait_for 5 "two pixels down" top_is $((PANEL_TOP + 2))
click_dialog 465 98   # the down arrow
wait_for 5 "back one pixel" top_is $((PANEL_TOP + 1))
click_dialog 457 304  # ОТМЕНА
wait_for 5 "the dialog hidden by Cancel" dialog_hidden
wait_for 5 "the panel back at its saved place" rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H"
expect_eq "$(settings_key offset)" "" "Cancel saved nothing"
