# The panel at 192 DPI (200 %) on a 2048 x 1536 screen: at scale 2, 48 x 710: see check_panel_at_dpi in dpi_lib.sh.
# screen: 2048x1536
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dpi_lib.sh"
check_panel_at_dpi 192 2
