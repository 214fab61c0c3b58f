# The window's shape, point by point (window coordinates), for the built-in theme (shape 0)
# and external themes of shapes 1, 2 and an unknown 7, on both sides. The corners are cut or
# rounded on the side that faces the screen's centre; shape 2 leaves the bottom row outside.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
driver move 500 700 >/dev/null
theme_dir=$PROGRAM_DIR/../themes

# check_region SIDE POINT=in|out ...
check_region() {
    local side=$1 rect
    shift
    rect="0 207 $PANEL_W $PANEL_H"
    [[ $side == right ]] && rect="1000 207 $PANEL_W $PANEL_H"
    start_panel_at "$rect"
    local item points=() want=()
    for item in "$@"; do
        points+=("${item%=*}")
        want+=("${item%=*} ${item#*=}")
    done
    local got
    got=$(driver region "$PANEL" "${points[@]}")
    expect_eq "$got" "$(printf '%s\n' "${want[@]}")" "region of shape $shape on the $side"
    stop_programs
}

settings_for() {
    local right=0
    [[ $2 == right ]] && right=1
    if [[ $1 == builtin ]]; then
        put_settings "$(printf '[Qim:PA]\nhide=0\nright=%s' "$right")"
    else
        put_settings "$(printf '[Qim:PA]\nhide=0\nright=%s\nskin_ext=1\nskin_qif=%s' "$right" "$(qim_winpath "$theme_dir")\\test.qsf")"
    fi
}

shape=0
settings_for builtin left
check_region left 1,3=in 22,1=out 3,20=in 12,177=in 23,100=in 22,352=out 1,350=in
settings_for builtin right
check_region right 22,5=in 1,1=out 20,8=in 12,177=in 0,100=in 1,352=out 22,345=in

for shape in 1 7; do
    make_theme "$theme_dir" "$(printf '[skin]\nshape=%s' "$shape")"
    for side in left right; do
        settings_for theme "$side"
        check_region "$side" 0,0=in 23,0=in 0,354=in 23,354=in 12,177=in
    done
done

shape=2
make_theme "$theme_dir" $'[skin]\nshape=2'
settings_for theme right
check_region right 23,0=in 12,0=in 5,0=out 0,1=out 0,100=in 23,353=in 23,354=out 12,354=out 0,353=out
settings_for theme left
check_region left 0,0=in 10,0=in 18,0=out 23,1=out 23,100=in 0,353=in 0,354=out 12,354=out 23,353=out
