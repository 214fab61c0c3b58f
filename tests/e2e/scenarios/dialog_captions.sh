# Every caption of the dialog's shown pages fits the room its control gives it, measured with
# the control's own font under this system's font metrics, and overlaps no other control: a
# cut-off last letter or a caption running under a neighbour fails. The page buttons and the
# closing buttons are measured with each page.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
start_shown_panel
open_dialog
for page in options buttons interface editor; do
    show_dialog_page "$page"
    status=0
    report=$(driver captions "$DIALOG" --font "Small Fonts" -9 204) || status=$?
    screenshot "${SCENARIO_NAME}_$page"
    if ((status != 0)); then
        fail "captions of the $page page that do not fit:
$(grep -v '^ok ' <<<"$report")"
    fi
    grep -q '^ok ' <<<"$report" || fail "no caption measured on the $page page"
done
