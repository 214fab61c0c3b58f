# The pressed look under real pointer input, pressed and released as two separate actions so
# the screen can be looked at while the left button is held: a left press on button 5 shows
# the built-in pressed picture on its whole rim, moving over button 7 while it is held lights
# nothing and leaves button 5 pressed, and the release leaves every button idle. A right
# press shows the hover picture, never the pressed one. The buttons touched run an unknown
# macro, which does nothing, so no click here starts a program.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
settings=$'[Qim:PA]\nhide=0'
for n in 5 7 9; do settings+=$'\n'"[Qim:PA:$n]"$'\naction=2\nmacros=6'; done
put_settings "$settings"
driver move 500 700 >/dev/null
start_panel_at "0 207 $PANEL_W $PANEL_H"

top() { echo $((207 + BUTTON_TOP + BUTTON_PITCH * ($1 - 1))); }
middle() { echo $(($(top "$1") + 10)); }

# The picture a button shows in a look: the look's bitmap stretched to the 24x20 image, with
# the blank icon lying over its middle, composed onto the idle picture.
look_picture() {
    local file=$PROGRAM_DIR/../look_$1.png
    [[ -f $file ]] || convert "$PANEL_LIB_ROOT/resources/$1.bmp" -resize '24x20!' \
        \( "$PANEL_LIB_ROOT/resources/btn_of.bmp" -resize '24x20!' -crop 16x16+4+2 +repage \) \
        -geometry +4+2 -composite "$file"
    printf '%s\n' "$file"
}

# Every pixel of button N's 24x20 rectangle on the screenshot equals the look's picture. A
# mismatch names the first differing pixels of the rim through expect_panel_area.
expect_look() {
    local shot=$1 n=$2 look=$3 differ
    differ=$(convert "$SHOT_DIR/$shot.png" -crop "24x20+0+$(top "$n")" +repage png:- |
        compare -metric AE - "$(look_picture "$look")" null: 2>&1) || true
    [[ $differ == 0 ]] && return 0
    expect_panel_area "$shot" 0 207 0 $((BUTTON_TOP + BUTTON_PITCH * (n - 1))) $PANEL_W 2 "$look" 1
    expect_panel_area "$shot" 0 207 0 $((BUTTON_TOP + BUTTON_PITCH * (n - 1))) 4 20 "$look" 1
    expect_panel_area "$shot" 0 207 20 $((BUTTON_TOP + BUTTON_PITCH * (n - 1))) 4 20 "$look" 1 20 0
    fail "$shot: button $n is not in the look $look ($differ pixels differ)"
}

# Every button but the ones named shows the idle look.
expect_idle_but() {
    local shot=$1 n
    shift
    for ((n = 1; n <= 15; n++)); do
        [[ " $* " == *" $n "* ]] && continue
        expect_look "$shot" "$n" btn_of
    done
}

# Every button shows its look on the screenshot SHOT: button N the look LOOK, ... and every
# button not named the idle look. looks SHOT [N LOOK]...
looks() {
    local shot=$1 n named=()
    shift
    while (($# >= 2)); do
        expect_look "$shot" "$1" "$2"
        named+=("$1")
        shift 2
    done
    expect_idle_but "$shot" "${named[@]}"
}

# The three looks differ on the rim, so each exact comparison below tells them apart.
for pair in "btn_of btn_on" "btn_of btn_dn" "btn_on btn_dn"; do
    read -r one other <<<"$pair"
    [[ $(compare -metric AE "$(look_picture "$one")" "$(look_picture "$other")" null: 2>&1) != 0 ]] ||
        fail "the built-in $one and $other look the same"
done

# The first paint after the placement: every button idle.
wait_for_look 10 "${SCENARIO_NAME}_idle" looks "${SCENARIO_NAME}_idle"

driver move 12 "$(middle 5)" >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_hover_5" looks "${SCENARIO_NAME}_hover_5" 5 btn_on

driver mouse-down 12 "$(middle 5)" left >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_held_5" looks "${SCENARIO_NAME}_held_5" 5 btn_dn

# Over button 7 and the texture between the buttons, still held; the pointer rests there
# while t_out's quarter second passes more than once, and never leaves the panel. Button 5
# stays pressed and nothing lights all the while.
driver move 12 "$(($(top 6) + 19))" >/dev/null
driver move 12 "$(middle 7)" >/dev/null
expect_look_for 0.3 "${SCENARIO_NAME}_held_over_7" looks "${SCENARIO_NAME}_held_over_7" 5 btn_dn 7 btn_of
driver move 14 "$(($(middle 7) + 2))" >/dev/null
expect_look_for 0.6 "${SCENARIO_NAME}_held_over_7" looks "${SCENARIO_NAME}_held_over_7" 5 btn_dn 7 btn_of

driver mouse-up 14 "$(($(middle 7) + 2))" left >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_released" looks "${SCENARIO_NAME}_released"
# Free again, a move over button 7 lights it: the moves above did reach the panel there.
driver move 12 "$(middle 7)" >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_free_over_7" looks "${SCENARIO_NAME}_free_over_7" 7 btn_on
running "$LAST_JOB" || fail "the panel ended"

# A right press over button 9 leaves its hover look; the release then resets the looks and
# opens the panel's menu, which Escape closes.
driver move 12 "$(middle 9)" >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_hover_9" expect_look "${SCENARIO_NAME}_hover_9" 9 btn_on
# The hover look is there before the press, so what the press does shows only later: the
# look is watched while the right button rests held for more than one of t_out's quarters.
driver mouse-down 12 "$(middle 9)" right >/dev/null
expect_look_for 0.6 "${SCENARIO_NAME}_right_held_9" looks "${SCENARIO_NAME}_right_held_9" 9 btn_on
driver mouse-up 12 "$(middle 9)" right >/dev/null
need_window --class '#32768' --visible >/dev/null
wait_screen_still 10 "${SCENARIO_NAME}_right_released_9"
driver keys esc >/dev/null
wait_for 5 "the menu to close" menu_gone
# The pointer still rests over button 9, and nothing lights it again.
expect_look_for 0.3 "${SCENARIO_NAME}_menu_closed" looks "${SCENARIO_NAME}_menu_closed"
running "$LAST_JOB" || fail "the panel ended"
