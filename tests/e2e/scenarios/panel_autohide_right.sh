# Automatic hiding on the right edge: the panel slides out to SW - 2 and its two last
# columns wake it after "react_show". The window's alpha, as the system holds it, is 4 of 255
# while hidden and the configured opacity (25 % transparent: 191) once shown again.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
react_hide=0
react_show=300
right=1
transparent=1
opacity=25"
driver move 500 400 >/dev/null
start_panel
panel=$(panel_window "$LAST_PID")
top=$(panel_top)
wait_for 10 "the panel slid out to SW - 2" rect_is "$panel" "$((SCREEN_W - 2)) $top $PANEL_W $PANEL_H"
alpha_is() { [[ $(driver alpha "$panel") == "$1" ]]; }
wait_for 5 "the hidden panel's alpha 4 (it is $(driver alpha "$panel"))" alpha_is 4
screenshot "${SCENARIO_NAME}_hidden"
start=$(now_ms)
driver move $((SCREEN_W - 1)) $((top + 200)) >/dev/null
wait_for 10 "the panel woken by its sensor" rect_is "$panel" "$((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H"
woke=$(($(now_ms) - start))
((woke >= 300)) || fail "woken after $woke ms, before the show delay of 300 ms"
expect_eq "$(driver alpha "$panel")" 191 "the shown panel's alpha"
screenshot "${SCENARIO_NAME}_shown"
