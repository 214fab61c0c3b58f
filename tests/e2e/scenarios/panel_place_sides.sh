# The panel's place on a 1024 x 768 screen: left edge, right edge with an offset, and parked
# (started hidden) on the right, one pixel wide at the very edge. Automatic hiding is off so
# that the panel stays where it was put.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null

put_settings $'[Qim:PA]\nhide=0'
start_panel_at "0 207 $PANEL_W $PANEL_H"
screenshot "${SCENARIO_NAME}_left"
stop_programs

put_settings $'[Qim:PA]\nhide=0\nright=1\noffset=-50'
start_panel_at "1000 157 $PANEL_W $PANEL_H"
screenshot "${SCENARIO_NAME}_right"
stop_programs

put_settings $'[Qim:PA]\nright=1\nshow=0'
start_panel_at "1023 207 1 $PANEL_H"
