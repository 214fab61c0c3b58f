# Automatic hiding on the left edge: with "react_hide" = 0 and the pointer away the panel
# slides out until two columns are left (Left = -22), and resting the pointer on them wakes
# it after "react_show".
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
react_hide=0
react_show=400
right=0"
driver move 500 400 >/dev/null
start_panel
panel=$(panel_window "$LAST_PID")
top=$(panel_top)
wait_for 10 "the panel slid out to -22" rect_is "$panel" "-22 $top $PANEL_W $PANEL_H"
screenshot "${SCENARIO_NAME}_hidden"
start=$(now_ms)
driver move 1 $((top + 100)) >/dev/null
wait_for 10 "the panel woken by its sensor" rect_is "$panel" "0 $top $PANEL_W $PANEL_H"
woke=$(($(now_ms) - start))
((woke >= 400)) || fail "woken after $woke ms, before the show delay of 400 ms"
screenshot "${SCENARIO_NAME}_shown"
# Pointer away again: out once more.
driver move 500 400 >/dev/null
wait_for 10 "the panel slid out again" rect_is "$panel" "-22 $top $PANEL_W $PANEL_H"
running "$LAST_JOB" || fail "the panel ended"
