# The panel under a window manager (openbox), which answers placements with places of its
# own a moment later: a panel started hidden on the right is never left where the pointer
# cannot reach it (past the screen's last column); it shows at the right edge and hides
# there again, switches to the left by its menu, hides itself there and shows again at the
# left edge. Hidden, the window's alpha is 4 of 255; shown, 255.
# wm: openbox
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
put_settings "[Qim:PA]
react_hide=0
react_show=300
right=1
show=0"
driver move 500 400 >/dev/null
start_panel
panel=$(need_window --class QimForm --title "Qim Panel" --pid "$LAST_PID")
PANEL=$panel
top=$(panel_top)
# Some column of the window is on the screen.
reachable() {
    local l w
    read -r l _ w _ <<<"$(driver rect "$panel")"
    ((l < SCREEN_W && l + w > 0)) || { echo "  the panel is at $(driver rect "$panel")" >&2; return 1; }
}
alpha_is() { [[ $(driver alpha "$panel") == "$1" ]]; }
shown_at() { rect_is "$panel" "$1 $top 24 355" && alpha_is 255; }
# Hidden at an edge: dimmed, with its last two columns on the screen, or three: the manager
# may answer a step of the slide late, after the panel has put itself back once (it does not
# fight the manager further), which leaves it one pixel nearer the screen.
hidden_at() {
    local l t w h
    read -r l t w h <<<"$(driver rect "$panel")"
    [[ "$t $w $h" == "$top 24 355" ]] && alpha_is 4 || return 1
    if (($1 < 0)); then ((l == $1 || l == $1 + 1)); else ((l == $1 || l == $1 - 1)); fi
}
reveal_at() {
    driver move "$1" $((top + 200)) >/dev/null
    wait_until 10 shown_at "$2" || fail "$3: the panel is at $(driver rect "$panel"), alpha $(driver alpha "$panel")"
}

# The manager's answers come a moment after each placement: the place must hold a while.
expect_for 2 "the hidden panel with a column on the screen" reachable
screenshot "${SCENARIO_NAME}_parked"
reveal_at $((SCREEN_W - 1)) $((SCREEN_W - 24)) "shown by the right edge"

driver move 500 400 >/dev/null
wait_until 10 hidden_at $((SCREEN_W - 2)) || fail "hidden at the right edge: the panel is at $(driver rect "$panel")"
expect_for 1 "the hidden panel with a column on the screen" reachable
reveal_at $((SCREEN_W - 1)) $((SCREEN_W - 24)) "shown again by the right edge"
screenshot "${SCENARIO_NAME}_right"

# The side switch in the menu; the pointer is then far from the panel, which hides at once.
open_panel_menu $((SCREEN_W - 12)) $((top + 100))
choose_side_item 1
left_stored() { [[ $(settings_key right) == 0 ]]; }
wait_for 5 "right = 0 stored" left_stored
wait_until 10 hidden_at -22 || fail "hidden at the left edge: the panel is at $(driver rect "$panel")"
expect_for 1 "the hidden panel with a column on the screen" reachable
screenshot "${SCENARIO_NAME}_left_hidden"
reveal_at 0 0 "shown by the left edge"
screenshot "${SCENARIO_NAME}_left_shown"
running "$LAST_JOB" || fail "the panel ended"
