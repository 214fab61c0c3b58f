# An external theme on the right edge whose buttons have right-edge variants ("button" = 2):
# the buttons show the ".bxp" bitmaps while the face and the hide button keep ".bmp"; the
# theme's hide button place is used. On the left edge the same theme shows ".bmp" only.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null
theme_dir=$PROGRAM_DIR/../themes
text=$'[info]\nname=Тестовая\n[skin]\nshape=1\nbutton=2\n[hide]\nx=5\ny=330\na=14\nb=12'
make_theme "$theme_dir" "$text" bmp
make_theme "$theme_dir" "$text" bxp
qsf="$(qim_winpath "$theme_dir")\\test.qsf"

rgb() { tr ' ' ',' <<<"$(theme_colour "$1" "$2")"; }

put_settings "$(printf '[Qim:PA]\nhide=0\nright=1\nskin_ext=1\nskin_qif=%s' "$qsf")"
# The theme on the right edge, on the screenshot SHOT.
right_look() {
    local shot=$1
    expect_eq "$(shot_pixel "$shot" 1000 207)" "$(rgb face bmp)" "face (top-left corner, shape 1)"
    expect_eq "$(shot_pixel "$shot" 1023 $((207 + 354)))" "$(rgb face bmp)" "face (bottom-right corner)"
    expect_eq "$(shot_pixel "$shot" 1000 $((207 + BUTTON_TOP)))" "$(rgb btn_of bxp)" "button 1"
    expect_eq "$(shot_pixel "$shot" 1012 $((207 + BUTTON_TOP + BUTTON_PITCH * 14 + 1)))" "$(rgb btn_of bxp)" "icon place of button 15"
    expect_eq "$(shot_pixel "$shot" 1005 $((207 + 330)))" "$(rgb bhd_of bmp)" "hide button's top-left"
    expect_eq "$(shot_pixel "$shot" 1018 $((207 + 341)))" "$(rgb bhd_of bmp)" "hide button's bottom-right"
    expect_eq "$(shot_pixel "$shot" 1019 $((207 + 341)))" "$(rgb face bmp)" "beside the hide button"
}
start_panel_at "1000 207 $PANEL_W $PANEL_H"
wait_for_look 10 "${SCENARIO_NAME}_right" right_look "${SCENARIO_NAME}_right"
expect_eq "$(settings_key skin_ext)" 1 "skin_ext"
stop_programs

put_settings "$(printf '[Qim:PA]\nhide=0\nright=0\nskin_ext=1\nskin_qif=%s' "$qsf")"
start_panel_at "0 207 $PANEL_W $PANEL_H"
wait_for_pixel 10 "${SCENARIO_NAME}_left" 0 $((207 + BUTTON_TOP)) "$(rgb btn_of bmp)" "button 1 on the left"
