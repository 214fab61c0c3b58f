# The dialog's captions at 192 DPI (200 %) on a 2048 x 1536 screen, where the dialog and the
# panel at scale 2 fit: see check_dialog_at_dpi in dialog_dpi_lib.sh.
# screen: 2048x1536
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_dpi_lib.sh"
check_dialog_at_dpi 192
