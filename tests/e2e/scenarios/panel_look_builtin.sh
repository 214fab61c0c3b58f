# The built-in look on the screen, pixel for pixel against the built-in bitmaps: the face's
# columns, every button idle with its blank icon letting the idle picture show through, and
# the hide button, on the left and on the right edge.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null

# The face's two rows above the buttons, buttons 1, 8 and 15 and the hide button of the panel
# standing at LEFT on the screenshot SHOT.
builtin_look() {
    local shot=$1 left=$2 y n
    for y in 25 26; do
        expect_panel_area "$shot" "$left" 207 0 "$y" $PANEL_W 1 face 1
    done
    for n in 1 8 15; do
        expect_panel_area "$shot" "$left" 207 0 $((BUTTON_TOP + BUTTON_PITCH * (n - 1))) $PANEL_W $BUTTON_PITCH btn_of
    done
    expect_panel_area "$shot" "$left" 207 7 328 10 10 bhd_of 1
}

for side in left right; do
    if [[ $side == left ]]; then
        put_settings $'[Qim:PA]\nhide=0'
        left=0
    else
        put_settings $'[Qim:PA]\nhide=0\nright=1'
        left=1000
    fi
    start_panel_at "$left 207 $PANEL_W $PANEL_H"
    # The first paint follows the placement.
    wait_for_look 10 "${SCENARIO_NAME}_$side" builtin_look "${SCENARIO_NAME}_$side" "$left"
    stop_programs
done
