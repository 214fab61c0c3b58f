# Files dragged from an X client over the sensor of the hidden panel show it, as the pointer
# does, and the drag then drops them on button 3, whose program starts with them. While the
# drag lasts the pointer is grabbed by the dragging client, so the panel sees none of its
# moves: the control case, the same grab and rest of the pointer over the sensor without a
# drag, leaves the panel hidden.
# timeout: 180
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../drop_lib.sh"

build_xdnd_client
drops="$PROGRAM_DIR/../dragged"
mkdir -p "$drops"
: >"$drops/over the edge.txt"
put_recorder_settings recorder.exe
start_shown_panel
hidden_rect="-22 $PANEL_TOP $PANEL_W $PANEL_H"
choose_from_bottom 12 $((PANEL_TOP + 100)) 5  # Скрыть
wait_for 10 "the panel hidden" rect_is "$PANEL" "$hidden_rect"

edge_y=$((PANEL_TOP + 150))
"$XDND" --grab-only 0 "$edge_y" 2000 500 400 "$drops/over the edge.txt" 2>>"$SCENARIO_LOG" ||
    fail "the X client could not rest the pointer on the edge"
expect_for 1.5 "the panel still hidden after the pointer alone rested on the sensor" rect_is "$PANEL" "$hidden_rect"

"$XDND" --hover 0 "$edge_y" 3000 12 "$(button_y 3)" "$drops/over the edge.txt" 2>>"$SCENARIO_LOG" ||
    fail "the drag over the sensor and onto button 3 was not taken"
wait_for 10 "the panel shown by the drag" rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H"
wait_for 20 "button 3's program started by the drop" test -f "$PROGRAM_DIR/work/args.txt"
cp "$PROGRAM_DIR/work/args.txt" "$SHOT_DIR/$SCENARIO_NAME-args.txt"
expect_eq "$(grep '^arg=' "$PROGRAM_DIR/work/args.txt")" "arg=$(qim_winpath "$drops")\\over the edge.txt" "the program's argument"
screenshot "$SCENARIO_NAME"
