# Another program moves and sizes the panel's window (window_mover.exe, SetWindowPos from its
# own process; no window manager): the panel goes back to its place each time, shown at its
# edge or parked one pixel wide there, and is woken and clicked there afterwards. A program
# that moves it again and again at once is not fought, but the panel is never left where its
# edge does not reach it: it is then parked as a slide-out parks it, two columns on the screen.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
MOVER_EXE=${MOVER_EXE:-${DRIVER_EXE%/*}/window_mover/window_mover.exe}
[[ -f $MOVER_EXE ]] || fail "$MOVER_EXE is missing; build the Windows test programs first"

# Moves the panel to L T W H (TIMES in a row); the rectangle the program sees after it.
move_panel() { (cd "$PROGRAM_DIR" && wine "$MOVER_EXE" "$PANEL" "$@" 2>>"$SCENARIO_LOG") | tr -d '\r'; }
# The panel answers each move at once, before the mover's call returns: the mover sees it back.
moved_back() {
    local want=$1
    shift
    expect_eq "$(move_panel "$@")" "$want" "the panel after a move to $*"
    expect_for 1 "the panel holding its place $want" rect_is "$PANEL" "$want"
}
# Moves of one program that come a while apart (more than the second the panel gives the
# system to settle) are separate moves, each answered afresh.
apart() { pause_for 2.5; }

top=$(panel_top)
settings='[Qim:PA]
hide=0
react_show=300
[Qim:PA:15]
action=2
macros=2'

# Shown on the right: moved into the screen, sized, pushed past the edge.
put_settings "$(printf '%s\n' "$settings" | sed 's/^\[Qim:PA\]$/[Qim:PA]\nright=1/')"
driver move 500 400 >/dev/null
shown="$((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H"
start_panel_at "$shown"
moved_back "$shown" 400 300 $PANEL_W $PANEL_H
apart
moved_back "$shown" $((SCREEN_W - PANEL_W)) $top 200 $PANEL_H
apart
moved_back "$shown" $((SCREEN_W + 10)) 0 $PANEL_W $PANEL_H
y15=$((top + $(button_top 15) + BUTTON_PITCH / 2))
driver move $((SCREEN_W - 12)) "$y15" >/dev/null
driver click $((SCREEN_W - 12)) "$y15" >/dev/null
wait_for 10 "the panel hidden by its button 15 (it is at $(driver rect "$PANEL"))" \
    rect_is "$PANEL" "$((SCREEN_W - 2)) $top $PANEL_W $PANEL_H"
stop_programs

# Parked on the right (started hidden): moved away, and made wide where it stood.
put_settings "$(printf '%s\n' "$settings" | sed 's/^\[Qim:PA\]$/[Qim:PA]\nright=1\nshow=0/')"
driver move 500 400 >/dev/null
parked="$((SCREEN_W - 1)) $top 1 $PANEL_H"
start_panel_at "$parked"
moved_back "$parked" 500 100 1 $PANEL_H
apart
moved_back "$parked" $((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H
driver move $((SCREEN_W - 1)) $((top + 200)) >/dev/null
wait_for 10 "the parked panel woken at the right edge (it is at $(driver rect "$PANEL"))" rect_is "$PANEL" "$shown"
stop_programs

# Shown on the left: moved once, then by a program that moves it three times at once.
put_settings "$settings"
driver move 500 400 >/dev/null
shown="0 $top $PANEL_W $PANEL_H"
start_panel_at "$shown"
moved_back "$shown" 300 $((top - 50)) $PANEL_W $PANEL_H
apart
after=$(move_panel 300 $((top - 50)) $PANEL_W $PANEL_H 3)
expect_eq "$after" "$((2 - PANEL_W)) $top $PANEL_W $PANEL_H" "the panel moved three times at once"
expect_for 1 "the panel holding its place at the left edge" rect_is "$PANEL" "$after"
screenshot "${SCENARIO_NAME}_left_insisted"
driver move 0 $((top + 150)) >/dev/null
wait_for 10 "the panel woken at the left edge (it is at $(driver rect "$PANEL"))" \
    rect_is "$PANEL" "0 $top $PANEL_W $PANEL_H"
y15=$((top + $(button_top 15) + BUTTON_PITCH / 2))
driver move 12 "$y15" >/dev/null
driver click 12 "$y15" >/dev/null
wait_for 10 "the panel hidden by its button 15 (it is at $(driver rect "$PANEL"))" \
    rect_is "$PANEL" "$((2 - PANEL_W)) $top $PANEL_W $PANEL_H"
running "$LAST_JOB" || fail "the panel ended"
