# The panel at 120 DPI (125 %): still at scale 1, 24 x 355, the nearest whole number: see check_panel_at_dpi in dpi_lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dpi_lib.sh"
check_panel_at_dpi 120 1
