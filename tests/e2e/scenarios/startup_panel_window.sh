# The panel's window in an empty program folder: 24 x 355, against the left edge, centred
# vertically (1024 x 768: Top = 768 / 2 - 355 / 2 = 207), top-most, borderless and without
# a taskbar button; it is owned by the program's hidden application window, which carries the
# program's title. The pointer rests on the panel's place, so it does not hide meanwhile.
source "$(dirname "${BASH_SOURCE[0]}")/../geometry.sh"
pointer_on_panel
start_panel
panel=$(panel_window "$LAST_PID")
expected="0 $((SCREEN_H / 2 - PANEL_H / 2)) $PANEL_W $PANEL_H"
# The panel places itself once more about 100 ms after it appears.
wait_until 10 rect_is "$panel" "$expected" || true
expect_eq "$(driver rect "$panel")" "$expected" "window rectangle (left top width height)"
expect_eq "$(driver client "$panel")" "$PANEL_W $PANEL_H" "client size"
WS_POPUP=0x80000000 WS_CAPTION=0x00C00000 WS_THICKFRAME=0x00040000
WS_EX_TOPMOST=0x8 WS_EX_TOOLWINDOW=0x80 WS_EX_APPWINDOW=0x40000
expect_flags "$(driver style "$panel")" $WS_POPUP $((WS_CAPTION | WS_THICKFRAME)) "style"
expect_flags "$(driver exstyle "$panel")" $((WS_EX_TOPMOST | WS_EX_TOOLWINDOW)) $WS_EX_APPWINDOW "extended style"
owner=$(window_field "$panel" owner)
[[ $owner != 0x0 && -n $owner ]] || fail "the panel has no owner window"
expect_eq "$(window_field "$owner" class)|$(window_field "$owner" title)|$(window_field "$owner" visible)|$(window_field "$owner" pid)" \
    "QimApplication|Qim Panel|0|$LAST_PID" "the panel's owner (class|title|visible|pid)"
screenshot "$SCENARIO_NAME"
running "$LAST_JOB" || fail "the panel ended"
