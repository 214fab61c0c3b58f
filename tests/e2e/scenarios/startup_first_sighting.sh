# The panel is first seen at its place: its show handler places it before its window becomes
# visible. A right-side panel with an offset, looked for every millisecond from the moment
# its process is created, is already at the right edge and at its offset when it first shows.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null
put_settings $'[Qim:PA]\nhide=0\nright=1\noffset=-50'
expected="$((SCREEN_W - PANEL_W)) $((SCREEN_H / 2 - PANEL_H / 2 - 50)) $PANEL_W $PANEL_H"
for attempt in 1 2 3; do
    seen=$(driver first-sighting "$(qim_winpath "$PROGRAM_DIR/qimpanel.exe")") || fail "no panel seen"
    expect_eq "$seen" "$expected" "the panel's place at its first sighting (start $attempt)"
done
