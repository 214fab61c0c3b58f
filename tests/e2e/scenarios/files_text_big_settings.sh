# A settings file of 20 MB of blank lines between the general section and a button: the panel
# shows within a few seconds, and a side switch from the menu stores "right" within a few
# seconds more, keeping the button's hint. The figures are recorded for the report.
# timeout: 180
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
file=$PROGRAM_DIR/QimPA.QiF
python3 - "$file" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    f.write(b"[Qim:PA]\r\nhide=0\r\n")
    f.write(b"\r\n" * 10_000_000)
    f.write(b"[Qim:PA:3]\r\nhint=\xef\xee\xf1\xeb\xe5\r\n")
PY
top=$(panel_top)
driver move 500 700 >/dev/null
started=$(now_ms)
start_panel_at "0 $top $PANEL_W $PANEL_H"
shown=$(($(now_ms) - started))
record_figure "panel shown with 20 MB of blank lines in the settings file: $shown ms from the start"
((shown < 8000)) || fail "the panel took $shown ms to show"

open_panel_menu 12 $((top + 200))
before=$(now_ms)
choose_side_item 1
stored_right() { tail -c 200 "$file" | grep -q $'^right=1\r$' || head -c 200 "$file" | grep -q $'^right=1\r$'; }
wait_for 20 "the side stored" stored_right
stored=$(($(now_ms) - before))
record_figure "side switch stored into the 20 MB file: $stored ms from the menu choice"
((stored < 8000)) || fail "the side took $stored ms to be stored"
expect_eq "$(stat -c %s "$file")" $((18 + 20000000 + 24 + 9)) "every line kept and one key added"
expect_eq "$(tail -c 24 "$file" | iconv -f CP1251 -t UTF-8 | tr -d "\r")" $'[Qim:PA:3]\nhint=после' "the button kept"
