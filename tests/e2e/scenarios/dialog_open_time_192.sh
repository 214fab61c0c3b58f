# How long the dialog takes to appear at 192 DPI (200 %) on a 2048 x 1536 screen, as
# dialog_open_time.sh measures it at 96; the figures go to build/dialog_open_time_192.txt.
# screen: 2048x1536
# timeout: 180
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_dpi_lib.sh"
use_dpi 192
source "$(dirname "${BASH_SOURCE[0]}")/dialog_open_time.sh"
