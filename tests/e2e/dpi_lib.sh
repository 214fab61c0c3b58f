# The panel at a display scale (LogPixels set in the prefix before the panel starts, read by
# the programs started after it), sourced by the scenarios panel_dpi_*.sh after lib.sh and
# panel_lib.sh: check_panel_at_dpi DPI SCALE checks that the panel stands SCALE times its size
# at the left edge and centred, its region the built-in shape with every point times SCALE,
# button 15 lit by the pointer at its scaled place with each pixel of the hover picture a
# SCALE x SCALE block, a click on it (the macro that hides the panel) sliding it out in as many
# ticks as at 96 DPI to -22 x SCALE, and the columns left on the screen waking it again; then
# a theme's rounded shape on the right edge. Each region is made of SCALE x SCALE blocks. The
# prefix is set back to 96 DPI after the scenario.
source "$(dirname "${BASH_SOURCE[0]}")/running_panel_lib.sh"

set_dpi() {
    set_registry_dword 'HKCU\Control Panel\Desktop' LogPixels "$1"
    set_registry_dword 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' LogPixels "$1"
}

# Writes a DWORD value with Wine's reg tool. A write that fails is tried once more, noted for
# the run's count: the first Wine program after a restart of the screen and of wineserver has
# been seen to fail this way (status 1) once in a full run; a second failure fails.
#   set_registry_dword KEY NAME VALUE
set_registry_dword() {
    wine reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f && return 0
    echo "dpi_lib.sh: wine reg add $1 $2 = $3 failed (status $?); trying once more"
    note_retry "wine reg add $2 = $3: failed once"
    wine reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f || fail "wine reg add $1 $2 = $3 failed twice"
}

check_panel_at_dpi() {
    local dpi=$1
    k=$2
    set_dpi "$dpi" >>"$SCENARIO_LOG" 2>&1
    trap 'stop_programs; set_dpi 96 >>"$SCENARIO_LOG" 2>&1' EXIT
    stop_programs

    put_settings $'[Qim:PA]\nhide=0\nreact_show=300\n[Qim:PA:15]\naction=2\nmacros=2'
    driver move 500 $((SCREEN_H - 10)) >/dev/null
    top=$((SCREEN_H / 2 - PANEL_H * k / 2))
    start_panel_at "0 $top $((PANEL_W * k)) $((PANEL_H * k))"

    # The built-in shape's cut corners face the screen's centre; every point of it scaled.
    region_points_at "the region at $dpi DPI" 1,3=in 22,1=out 12,177=in 23,100=in 22,352=out 1,350=in
    region_in_blocks "the built-in shape at $dpi DPI"

    local y15=$((top + k * ($(button_top 15) + BUTTON_PITCH / 2)))
    driver move $((12 * k)) "$y15" >/dev/null
    wait_for_look 5 "${SCENARIO_NAME}_hover_15" lit_15 "${SCENARIO_NAME}_hover_15"

    local start slid
    start=$(now_ms)
    driver click $((12 * k)) "$y15" >/dev/null
    wait_for 10 "the panel slid out to $((-22 * k)) (it is at $(driver rect "$PANEL"))" \
        rect_is "$PANEL" "$((-(PANEL_W - 2) * k)) $top $((PANEL_W * k)) $((PANEL_H * k))"
    slid=$(($(now_ms) - start))
    echo "slide-out at $dpi DPI: $slid ms" >>"$SCENARIO_LOG"
    # 22 ticks of 10 ms at the least, as at 96 DPI.
    ((slid >= 220)) || fail "slid out in $slid ms, fewer than 22 ticks"
    screenshot "${SCENARIO_NAME}_hidden"

    driver move 1 $((top + 300)) >/dev/null
    wait_for 10 "the panel woken by its sensor (it is at $(driver rect "$PANEL"))" \
        rect_is "$PANEL" "0 $top $((PANEL_W * k)) $((PANEL_H * k))"
    screenshot "${SCENARIO_NAME}_shown"

    # A theme's own shape, the rounded corners on the right edge, cut in the same blocks.
    stop_programs
    local theme_dir=$PROGRAM_DIR/../themes
    make_theme "$theme_dir" $'[skin]\nshape=2'
    put_settings "$(printf '[Qim:PA]\nhide=0\nright=1\nskin_ext=1\nskin_qif=%s' "$(qim_winpath "$theme_dir")\\test.qsf")"
    start_panel_at "$((SCREEN_W - PANEL_W * k)) $top $((PANEL_W * k)) $((PANEL_H * k))"
    region_points_at "the rounded region at $dpi DPI" 20,1=in 2,1=out 0,3=out 3,4=in 0,100=in 12,354=out 1,352=out 12,353=in
    region_in_blocks "the rounded shape at $dpi DPI"
}

# Points of the panel's 96-DPI shape, each X,Y=in or X,Y=out, checked at their places times
# the scale k: region_points_at WHAT POINT...
region_points_at() {
    local what=$1 points=() want=() item x y rest
    shift
    for item in "$@"; do
        x=${item%%,*}
        rest=${item#*,}
        y=${rest%=*}
        points+=("$((x * k)),$((y * k))")
        want+=("$((x * k)),$((y * k)) ${rest#*=}")
    done
    expect_eq "$(driver region "$PANEL" "${points[@]}")" "$(printf '%s\n' "${want[@]}")" "$what"
}

# The window's region is made of whole blocks of the scale: every rectangle the system lists
# for it starts and ends on a multiple of k, across and down, so its diagonals and curves go
# in stairs k pixels wide and k high (a polygon scaled point by point steps by single pixels).
region_in_blocks() {
    local rects bad
    rects=$(driver region "$PANEL")
    [[ -n $rects && $rects != none ]] || fail "$1: the window has no region"
    bad=$(awk -v k="$k" '{ for (i = 1; i <= 4; i++) if ($i % k != 0) { print; exit } }' <<<"$rects")
    [[ -z $bad ]] || fail "$1: the region's rectangle $bad is not made of $k x $k blocks"
    echo "$1: $(wc -l <<<"$rects") rectangles" >>"$SCENARIO_LOG"
}

# Button N's rim at the panel's own pixel BX,BY (on the button) shows bitmap NAME's pixel
# there in every screen pixel of its block.
rim_is() {
    local shot=$1 n=$2 name=$3 bx by dx dy want got point
    for point in "1 1" "2 0" "0 10" "3 15" "23 19" "12 0"; do
        read -r bx by <<<"$point"
        want=$(builtin_pixel "$name" "$bx" "$by")
        for ((dx = 0; dx < k; dx++)); do
            for ((dy = 0; dy < k; dy++)); do
                got=$(shot_pixel "$shot" $((k * bx + dx)) $((top + k * ($(button_top "$n") + by) + dy)))
                [[ $got == "$want" ]] || { echo "$shot: button $n at $bx,$by+$dx,$dy: $got, not $name's $want" >&2; return 1; }
            done
        done
    done
}
lit_15() { rim_is "$1" 15 btn_on && rim_is "$1" 14 btn_of; }
