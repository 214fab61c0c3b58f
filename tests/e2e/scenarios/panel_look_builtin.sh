# The built-in look on the screen, pixel for pixel against the built-in bitmaps: the face's
# columns, every button idle with its blank icon letting the idle picture show through, and
# the hide button, on the left and on the right edge.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null

for side in left right; do
    if [[ $side == left ]]; then
        panel_settings $'[Qim:PA]\nhide=0'
        left=0
    else
        panel_settings $'[Qim:PA]\nhide=0\nright=1'
        left=1000
    fi
    start_panel_at "$left 207 24 355"
    sleep 0.5  # the first paint after the placement
    shot=${SCENARIO_NAME}_$side
    screenshot "$shot"
    for y in 25 26; do
        for ((x = 0; x < 24; x++)); do
            expect_eq "$(shot_pixel "$shot" $((left + x)) $((207 + y)))" "$(builtin_pixel face "$x" 0)" "$side: face pixel $x,$y"
        done
    done
    for n in 1 8 15; do
        expect_panel_area "$shot" "$left" 207 0 $((27 + 20 * (n - 1))) 24 20 btn_of
    done
    expect_panel_area "$shot" "$left" 207 7 328 10 10 bhd_of 1
    stop_programs
done
