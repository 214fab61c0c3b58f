# The panel at 96 DPI, the prefix's own scale: the panel as it always was, 24 x 355: see check_panel_at_dpi in dpi_lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dpi_lib.sh"
check_panel_at_dpi 96 1
