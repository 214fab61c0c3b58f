# A settings file saved as "Unicode" by a text editor (UTF-16LE with its byte order mark, and
# then UTF-16BE and UTF-8 with theirs): the panel reads it, so it stands at the right edge and
# its hot key copies the button's Cyrillic hint (a character outside the code page too, as
# the file holds it); the side switch from the menu saves the
# file in its own encoding, with nothing appended in another.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
text=$'[Qim:PA]\r\nhide=0\r\nright=1\r\n[Qim:PA:3]\r\nhk=Ctrl+Alt+U\r\naction=2\r\nmacros=5\r\nhint=Подсказка «ёлка» 日\r\n'
file=$PROGRAM_DIR/QimPA.QiF
top=$((SCREEN_H / 2 - PANEL_H / 2))
for encoding in UTF-16LE UTF-16BE UTF-8; do
    case $encoding in
        UTF-16LE) mark='fffe' ;;
        UTF-16BE) mark='feff' ;;
        UTF-8) mark='efbbbf' ;;
    esac
    { printf '%s' "$mark" | xxd -r -p; printf '%s' "$text" | iconv -f UTF-8 -t "$encoding"; } >"$file"
    driver move 500 700 >/dev/null
    start_panel_at "$((SCREEN_W - PANEL_W)) $top $PANEL_W $PANEL_H"
    pid=$LAST_PID
    driver keys ctrl+alt+u >/dev/null
    wait_for 10 "$encoding: the hint on the clipboard" clipboard_is "Подсказка «ёлка» 日"

    open_panel_menu $((SCREEN_W - 12)) $((top + 200))
    choose_side_item 2
    wait_for 10 "$encoding: the panel on the left" rect_is "$PANEL" "0 $top $PANEL_W $PANEL_H"
    stored_left() { tail -c +$((${#mark} / 2 + 1)) "$file" | iconv -f "$encoding" -t UTF-8 | grep -q $'^right=0\r$'; }
    wait_for 10 "$encoding: the side stored" stored_left
    expect_no_window --class '#32770' --pid "$pid"
    expect_eq "$(head -c $((${#mark} / 2)) "$file" | xxd -p)" "$mark" "$encoding: the byte order mark"
    expected=${text/right=1/right=0}
    expect_eq "$(tail -c +$((${#mark} / 2 + 1)) "$file" | iconv -f "$encoding" -t UTF-8 | od -c)" \
        "$(printf '%s' "$expected" | od -c)" "$encoding: the whole file"
    stop_programs
done
