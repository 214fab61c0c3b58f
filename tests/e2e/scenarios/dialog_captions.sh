# Every caption of the dialog's pages fits the room its control gives it at 96 DPI, measured
# with the control's own font under this system's font metrics, and overlaps no other
# control: a cut-off last letter or a caption running under a neighbour fails. The page
# buttons and the closing buttons are measured with each page. See dialog_dpi_lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_dpi_lib.sh"
check_dialog_at_dpi 96
