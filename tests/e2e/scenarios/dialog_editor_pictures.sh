# The dialog's own pictures under Wine take the system's colours: the convert arrow stands
# on the window colour (its top-left colour) instead of key green, the drop box shows its own
# picture, and the editor's cover ends the preview's column with the window colour above its
# torn edge and the dialog's own face below it, the face the rest of the preview shows.
# timeout: 120
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

start_shown_panel
open_dialog
shot=${SCENARIO_NAME}_buttons
# Screen pixel of a client point of the dialog.
client_pixel() {
    local x y
    read -r x y <<<"$(dialog_point "$2" "$3")"
    shot_pixel "$1" "$x" "$y"
}
show_dialog_page buttons
screenshot "$shot"
window=255,255,255
# i_cvt at (88,24) of the icon group (240,10) of the button group (3,-1), page at (5,43).
cvt_x=$((5 + 3 + 240 + 88)) cvt_y=$((43 - 1 + 10 + 24))
expect_eq "$(client_pixel "$shot" "$cvt_x" "$cvt_y")" "$window" "the convert button's background"
expect_eq "$(client_pixel "$shot" $((cvt_x + 3)) $((cvt_y + 7)))" "0,0,0" "the convert button's arrow"
# i_dnd at (16,20) of the drop box (424,84): the window-coloured well and the page's paper.
dnd_x=$((5 + 3 + 424 + 16)) dnd_y=$((43 - 1 + 84 + 20))
expect_eq "$(client_pixel "$shot" "$dnd_x" "$dnd_y")" "$window" "the drop box picture's well"
expect_eq "$(client_pixel "$shot" $((dnd_x + 12)) $((dnd_y + 6)))" "255,255,224" "the drop box picture's page"

show_dialog_page editor
shot=${SCENARIO_NAME}_editor
screenshot "$shot"
# The preview at (391,20) of the page; the cover over its column's rows 113 to 124.
pv_x=$((5 + 391)) pv_y=$((43 + 20))
face=$(client_pixel "$shot" $((pv_x + 60)) $((pv_y + 60)))
expect_ne "$face" "$window" "the preview's face"
expect_eq "$(client_pixel "$shot" "$pv_x" $((pv_y + 113)))" "$window" "the cover above its torn edge"
expect_eq "$(client_pixel "$shot" "$pv_x" $((pv_y + 124)))" "$face" "the cover below its torn edge"
expect_eq "$(client_pixel "$shot" $((pv_x + 23)) $((pv_y + 124)))" "$face" "the cover's foot at its right end"
running "$LAST_JOB" || fail "the panel ended"
