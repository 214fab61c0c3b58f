# screen: 1280x1024
# The panel's place on a larger screen: right edge (Left = 1280 - 24), left edge moved down
# by its offset (Top = 512 - 177 + 100), and the odd-height rule is covered natively.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 700 900 >/dev/null

put_settings $'[Qim:PA]\nhide=0\nright=1'
start_panel_at "1256 335 $PANEL_W $PANEL_H"
screenshot "${SCENARIO_NAME}_right"
stop_programs

put_settings $'[Qim:PA]\nhide=0\noffset=100'
start_panel_at "0 435 $PANEL_W $PANEL_H"
