# The dialog's keyboard menu: Ctrl+S saves and the panel takes the saved side; Alt+F4 does not
# close the dialog; Esc hides it without saving, and the panel goes back to the saved side.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
start_shown_panel
open_dialog
left_rect="0 $PANEL_TOP $PANEL_W $PANEL_H"
right_rect="$((SCREEN_W - PANEL_W)) $PANEL_TOP $PANEL_W $PANEL_H"

click_dialog 275 62   # o_right: the panel jumps to the right edge at once (a preview)
wait_for 5 "the panel at the right edge" rect_is "$PANEL" "$right_rect"
expect_eq "$(settings_key right)" "" "nothing saved before Ctrl+S"

driver keys ctrl+s >/dev/null
saved_right() { [[ $(settings_key right) == 1 ]]; }
wait_for 5 "the side saved by Ctrl+S" saved_right
expect_eq "$(settings_key reinit)" "1" "the options page was saved"
dialog_visible || fail "Ctrl+S closed the dialog"
expect_eq "$(driver rect "$PANEL")" "$right_rect" "the panel after Apply"

driver keys alt+f4 >/dev/null
expect_for 0.5 "the dialog after Alt+F4" dialog_visible

click_dialog 275 78   # o_left: previewed at the left edge
wait_for 5 "the panel at the left edge" rect_is "$PANEL" "$left_rect"
# The click came after Alt+F4 through the same input, so Alt+F4 was handled by now too.
dialog_visible || fail "Alt+F4 closed the dialog"
driver keys esc >/dev/null
wait_for 5 "the dialog hidden by Esc" dialog_hidden
wait_for 5 "the panel back at the saved side" rect_is "$PANEL" "$right_rect"
expect_eq "$(settings_key right)" "1" "Esc saved nothing"
