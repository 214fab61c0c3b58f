# Hover looks under real pointer input: the button under the pointer shows its hover picture
# on its rim (its icon is composed onto the idle picture), moving straight to the next button
# moves the light, a click leaves every button idle, and leaving the panel sideways clears
# the light within a quarter of a second. The buttons run an unknown macro, which does
# nothing, so a click starts no program.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
settings=$'[Qim:PA]\nhide=0'
for n in 3 4 5; do settings+=$'\n'"[Qim:PA:$n]"$'\naction=2\nmacros=6'; done
put_settings "$settings"
driver move 500 700 >/dev/null
start_panel_at "0 207 $PANEL_W $PANEL_H"

top() { echo $((207 + BUTTON_TOP + BUTTON_PITCH * ($1 - 1))); }
# The rim of button N (two top rows and four left columns) shows the bitmap NAME.
expect_rim() {
    expect_panel_area "$1" 0 207 0 $((BUTTON_TOP + BUTTON_PITCH * ($2 - 1))) $PANEL_W 2 "$3" 2
    expect_panel_area "$1" 0 207 0 $((BUTTON_TOP + BUTTON_PITCH * ($2 - 1))) 4 20 "$3" 2
}

# On the screenshot SHOT button 3 is lit, its icon place keeps the idle picture the blank
# icon was composed onto, and button 4 is idle.
lit_3() {
    expect_rim "$1" 3 btn_on
    expect_rim "$1" 4 btn_of
    expect_panel_area "$1" 0 207 4 $(($(button_top 3) + 2)) 16 16 btn_of 5 4 2
}
# Button 3 idle again and button 4 lit.
lit_4() {
    expect_rim "$1" 3 btn_of
    expect_rim "$1" 4 btn_on
}

driver move 12 $(($(top 3) + 10)) >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_3" lit_3 "${SCENARIO_NAME}_3"

driver move 12 $(($(top 4) + 10)) >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_4" lit_4 "${SCENARIO_NAME}_4"

driver click 12 $(($(top 4) + 10)) >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_clicked" expect_rim "${SCENARIO_NAME}_clicked" 4 btn_of

# Lit on button 5, then straight out sideways: the light goes within a quarter of a second
# (give or take the screenshots' own time).
driver move 12 $(($(top 5) + 10)) >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_5" expect_rim "${SCENARIO_NAME}_5" 5 btn_on
driver move 300 $(($(top 5) + 10)) >/dev/null
wait_for_look 1.5 "${SCENARIO_NAME}_left_sideways" expect_rim "${SCENARIO_NAME}_left_sideways" 5 btn_of
running "$LAST_JOB" || fail "the panel ended"
