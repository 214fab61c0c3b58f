# The dialog's captions at 144 DPI: see check_dialog_at_dpi in dialog_dpi_lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_dpi_lib.sh"
check_dialog_at_dpi 144
