# Automatic hiding on the right edge: the panel slides out to SW - 2 and its two last
# columns wake it after "react_show".
source "$(dirname "${BASH_SOURCE[0]}")/../work_lib.sh"
write_settings "[Qim:PA]
react_hide=0
react_show=300
right=1"
driver move 500 400 >/dev/null
start_panel
panel=$(panel_window "$LAST_PID")
top=$(panel_top)
wait_for 10 "the panel slid out to SW - 2" rect_is "$panel" "$((SCREEN_W - 2)) $top 24 355"
screenshot "${SCENARIO_NAME}_hidden"
start=$(now_ms)
driver move $((SCREEN_W - 1)) $((top + 200)) >/dev/null
wait_for 10 "the panel woken by its sensor" rect_is "$panel" "$((SCREEN_W - 24)) $top 24 355"
woke=$(($(now_ms) - start))
((woke >= 300)) || fail "woken after $woke ms, before the show delay of 300 ms"
screenshot "${SCENARIO_NAME}_shown"
