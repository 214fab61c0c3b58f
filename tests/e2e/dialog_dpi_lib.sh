# The settings dialog at a display scale (LogPixels set in the prefix before the panel starts),
# sourced by the dialog_captions*.sh scenarios after lib.sh and dialog_lib.sh:
# check_dialog_at_dpi DPI opens the dialog at DPI and checks that its client area is the
# 96-DPI layout's at that scale, and, on every page, that each caption fits the room its
# control gives it, measured with the control's own font (made for the scale) under this
# system's font metrics, and overlaps no other control. A picture of the dialog on each page
# goes to the screenshots. The prefix is set back to 96 DPI after the scenario.
source "$(dirname "${BASH_SOURCE[0]}")/dpi_lib.sh"

# Sets the prefix's scale to DPI (and back to 96 after the scenario; a fresh prefix is at 96)
# and the dialog's and the panel's scale for the helpers of dialog_lib.sh: use_dpi DPI
use_dpi() {
    DIALOG_DPI=$1
    PANEL_K=$(((DIALOG_DPI + 48) / 96))
    ((PANEL_K >= 1)) || PANEL_K=1
    ((DIALOG_DPI == 96)) && return  # the prefix's own scale
    set_dpi "$DIALOG_DPI" >>"$SCENARIO_LOG" 2>&1
    trap 'qim_wine_stop; set_dpi 96 >>"$SCENARIO_LOG" 2>&1' EXIT
    qim_wine_stop
    QIM_JOBS=()
}

check_dialog_at_dpi() {
    use_dpi "$1"
    # Every page's report, for a person to read: build/SCENARIO.txt
    : >"$SHOT_DIR/../${SCENARIO_NAME}.txt"
    start_shown_panel
    open_dialog
    expect_eq "$(driver client "$DIALOG")" "$(dialog_px 515) $(dialog_px 325)" "the client size at $DIALOG_DPI DPI"
    local page status report left top width height
    for page in options buttons interface editor information; do
        show_dialog_page "$page"
        status=0
        # The font named is the one the dialog asks for at 96 DPI; each control's own height
        # (as made for the scale) replaces its height.
        report=$(driver captions "$DIALOG" --font "Small Fonts" -9 204 --dpi "$DIALOG_DPI") || status=$?
        printf '%s page at %s DPI:\n%s\n' "$page" "$DIALOG_DPI" "$report" >>"$SHOT_DIR/../${SCENARIO_NAME}.txt"
        screenshot "${SCENARIO_NAME}_$page"
        read -r left top width height <<<"$(driver rect "$DIALOG")"
        convert "$SHOT_DIR/${SCENARIO_NAME}_$page.png" -crop "${width}x${height}+${left}+${top}" +repage \
            "$SHOT_DIR/${SCENARIO_NAME}_$page.png" 2>>"$SCENARIO_LOG"
        if ((status != 0)); then
            fail "captions of the $page page at $DIALOG_DPI DPI that do not fit:
$(grep -v '^ok ' <<<"$report")"
        fi
        [[ $page == information ]] || grep -q '^ok ' <<<"$report" || fail "no caption measured on the $page page"
        # The closing buttons' captions fit at the dialog's own height, made for the scale.
        grep -q "^ok Button need .* font $(dialog_px 9)"$'\t'"ОТМЕНА\$" <<<"$report" ||
            fail "ОТМЕНА not in a font $(dialog_px 9) pixels high at $DIALOG_DPI DPI: $(grep 'ОТМЕНА' <<<"$report")"
    done
}
