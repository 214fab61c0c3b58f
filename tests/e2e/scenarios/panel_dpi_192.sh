# The panel at 192 DPI (LogPixels 192 in the prefix, read by the programs started after it is
# set) on a 2048 x 1536 screen: twice its size, 48 x 710 at the left edge and centred, its
# region the built-in shape doubled, button 15 lit by the pointer at its doubled place with
# each pixel of the hover picture a 2 x 2 block, a click on it (the macro that hides the
# panel) sliding it out in as many ticks as at 96 DPI to -44, and the two columns left on the
# screen waking it again. The prefix is set back to 96 DPI after the scenario.
# screen: 2048x1536
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f
}
set_dpi 192 >>"$SCENARIO_LOG" 2>&1
trap 'stop_programs; set_dpi 96 >>"$SCENARIO_LOG" 2>&1' EXIT
stop_programs

panel_settings $'[Qim:PA]\nhide=0\nreact_show=300\n[Qim:PA:15]\naction=2\nmacros=2'
driver move 1000 700 >/dev/null
top=$((1536 / 2 - 710 / 2))
start_panel_at "0 $top 48 710"

# The built-in shape's cut corners face the screen's centre, each of its points doubled.
got=$(driver region "$PANEL" 2,6 3,7 44,2 45,3 24,354 46,200 44,704 2,700)
expect_eq "$got" "$(printf '%s\n' '2,6 in' '3,7 in' '44,2 out' '45,3 out' '24,354 in' '46,200 in' '44,704 out' '2,700 in')" \
    "the region at 192 DPI"

# Button N's rim at the panel's own pixel BX,BY (on the button) shows bitmap NAME's pixel
# there in all four screen pixels of its block.
rim_is() {
    local shot=$1 n=$2 name=$3 bx by dx dy want got
    for point in "1 1" "2 0" "0 10" "3 15" "23 19" "12 0"; do
        read -r bx by <<<"$point"
        want=$(builtin_pixel "$name" "$bx" "$by")
        for dx in 0 1; do
            for dy in 0 1; do
                got=$(shot_pixel "$shot" $((2 * bx + dx)) $((top + 2 * (27 + 20 * (n - 1) + by) + dy)))
                [[ $got == "$want" ]] || { echo "$shot: button $n at $bx,$by+$dx,$dy: $got, not $name's $want" >&2; return 1; }
            done
        done
    done
}
lit_15() { rim_is "$1" 15 btn_on && rim_is "$1" 14 btn_of; }
driver move 24 $((top + 2 * (27 + 20 * 14 + 10))) >/dev/null
wait_for_look 5 "${SCENARIO_NAME}_hover_15" lit_15 "${SCENARIO_NAME}_hover_15"

start=$(now_ms)
driver click 24 $((top + 2 * (27 + 20 * 14 + 10))) >/dev/null
wait_for 10 "the panel slid out to -44 (it is at $(driver rect "$PANEL"))" rect_is "$PANEL" "-44 $top 48 710"
slid=$(($(now_ms) - start))
echo "slide-out at 192 DPI: $slid ms" >>"$SCENARIO_LOG"
# 22 ticks of 10 ms at the least, as at 96 DPI.
((slid >= 220)) || fail "slid out in $slid ms, fewer than 22 ticks"
screenshot "${SCENARIO_NAME}_hidden"

driver move 1 $((top + 300)) >/dev/null
wait_for 10 "the panel woken by its sensor (it is at $(driver rect "$PANEL"))" rect_is "$PANEL" "0 $top 48 710"
screenshot "${SCENARIO_NAME}_shown"
