# The screen's resolution changed by another program (display_mode.exe, through
# ChangeDisplaySettingsEx; the X screen is resized with it) while the panel runs: the panel is
# placed again on the new screen, its centre at the new screen's centre moved by its offset,
# at its edge of the new screen. Shown, it stands there whole and its button 15 (the macro
# that hides the panel) is clicked at its new place; hidden, it is parked one pixel wide at
# the new edge and the pointer resting there wakes it. On the right and on the left, to a
# smaller screen and to a larger one.
# screen: 1600x1200
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
MODE_EXE=${MODE_EXE:-${DRIVER_EXE%/*}/display_mode/display_mode.exe}
[[ -f $MODE_EXE ]] || fail "$MODE_EXE is missing; build the Windows test programs first"

# The X screen offers the smaller modes beside its own (Xvfb cannot grow past the size it
# started with); the system lists them as the display's modes.
add_mode() {
    local name=$1
    shift
    xrandr | grep -q "^ *$name " && return 0
    xrandr --newmode "$name" "$@" 2>/dev/null || true
    xrandr --addmode screen "$name"
}
add_mode 1024x768 65.00 1024 1048 1184 1344 768 771 777 806
add_mode 1280x1024 108.00 1280 1328 1440 1688 1024 1025 1028 1066

FULL_W=$SCREEN_W FULL_H=$SCREEN_H
set_mode() {
    local got
    got=$(cd "$PROGRAM_DIR" && wine "$MODE_EXE" "$1" "$2" 2>>"$SCENARIO_LOG") || fail "the mode $1 x $2: ${got//$'\r'/}"
    expect_eq "${got//$'\r'/}" "${1}x$2" "the screen after the change"
    SCREEN_W=$1 SCREEN_H=$2
}
trap 'stop_programs; set_mode "$FULL_W" "$FULL_H" >/dev/null 2>&1' EXIT

# The panel's top on the screen now, for an offset.
top_for() { echo $((SCREEN_H / 2 - PANEL_H / 2 + $1)); }
shown_at() { rect_is "$PANEL" "$1 $2 $PANEL_W $PANEL_H"; }
expect_at() {
    wait_for 10 "$1 (it is at $(driver rect "$PANEL"))" rect_is "$PANEL" "$2"
}
# A click on button 15 of the shown panel: it slides out to its hidden place, two columns on
# the screen.
hide_by_button() {
    local left=$1 top=$2 hidden=$3
    driver move $((left + 12)) $((top + $(button_top 15) + BUTTON_PITCH / 2)) >/dev/null
    driver click $((left + 12)) $((top + $(button_top 15) + BUTTON_PITCH / 2)) >/dev/null
    expect_at "the panel hidden by its button 15" "$hidden $top $PANEL_W $PANEL_H"
}

settings='[Qim:PA]
hide=0
react_show=300
[Qim:PA:15]
action=2
macros=2'

# The right edge: shown at 1600 x 1200, then on a smaller screen.
put_settings "$(printf '%s\n' "$settings" | sed 's/^\[Qim:PA\]$/[Qim:PA]\nright=1/')"
driver move 500 400 >/dev/null
top=$(top_for 0)
start_panel_at "$((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H"
set_mode 1024 768
top=$(top_for 0)
expect_at "the shown panel at the right edge of 1024 x 768" "$((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H"
wait_for_look 5 "${SCENARIO_NAME}_right_1024" expect_panel_area "${SCENARIO_NAME}_right_1024" \
    $((SCREEN_W - PANEL_W)) "$top" 0 $(($(button_top 1) + 1)) 24 18 btn_of 1 0 1
hide_by_button $((SCREEN_W - PANEL_W)) "$top" $((SCREEN_W - 2))
# Hidden, onto a larger screen: parked at its new last column, and woken there.
set_mode 1280 1024
top=$(top_for 0)
expect_at "the hidden panel parked at the right edge of 1280 x 1024" "$((SCREEN_W - 1)) $top 1 $PANEL_H"
driver move $((SCREEN_W - 1)) $((top + 200)) >/dev/null
wait_for 10 "the panel woken at the right edge of 1280 x 1024 (it is at $(driver rect "$PANEL"))" \
    shown_at $((SCREEN_W - PANEL_W)) "$top"
screenshot "${SCENARIO_NAME}_right_1280"
stop_programs

# The left edge, 150 pixels below the centre: hidden on 1280 x 1024, then onto a larger
# screen, and shown there onto a smaller one.
put_settings "$(printf '%s\n' "$settings" | sed 's/^\[Qim:PA\]$/[Qim:PA]\noffset=150/')"
driver move 500 400 >/dev/null
top=$(top_for 150)
start_panel_at "0 $top $PANEL_W $PANEL_H"
hide_by_button 0 "$top" $((2 - PANEL_W))
set_mode 1600 1200
top=$(top_for 150)
expect_at "the hidden panel parked at the left edge of 1600 x 1200" "0 $top 1 $PANEL_H"
screenshot "${SCENARIO_NAME}_left_parked_1600"
driver move 0 $((top + 200)) >/dev/null
wait_for 10 "the panel woken at the left edge of 1600 x 1200 (it is at $(driver rect "$PANEL"))" shown_at 0 "$top"
set_mode 1024 768
top=$(top_for 150)
expect_at "the shown panel at the left edge of 1024 x 768" "0 $top $PANEL_W $PANEL_H"
wait_for_look 5 "${SCENARIO_NAME}_left_1024" expect_panel_area "${SCENARIO_NAME}_left_1024" \
    0 "$top" 0 $(($(button_top 1) + 1)) 24 18 btn_of 1 0 1
hide_by_button 0 "$top" $((2 - PANEL_W))
running "$LAST_JOB" || fail "the panel ended"
