# The panel at 144 DPI (150 %) on a 1024 x 768 screen: at scale 2, 48 x 710: see check_panel_at_dpi in dpi_lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dpi_lib.sh"
check_panel_at_dpi 144 2
