# screen: 1280x1024
# The same start on a larger screen: the vertical centre follows the screen's height
# (1024 / 2 - 355 / 2 = 335).
source "$(dirname "${BASH_SOURCE[0]}")/startup_panel_window.sh"
