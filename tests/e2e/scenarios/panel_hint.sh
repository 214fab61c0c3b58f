# A button's hint, in Cyrillic, appears after the hint pause when the pointer rests on the
# button's icon, and the button's rim shows none; once the pointer leaves the panel the hint
# goes, long before its own pause runs out.
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
put_settings $'[Qim:PA]\nhide=0\nwait=1500\nhint=60000\n[Qim:PA:2]\nhint=Проводник «Мои документы»\n[Qim:PA:6]\nhint=Не видна на ободке'
driver move 500 700 >/dev/null
start_panel_at "0 207 $PANEL_W $PANEL_H"
pid=$LAST_PID

hint_shown() { driver find --class QimHintWindow --pid "$pid" --visible; }

# On the rim of button 6 (outside its icon) nothing comes, well past the pause.
driver move 1 $((207 + BUTTON_TOP + 100 + 10)) >/dev/null
expect_for 2.5 "no hint on a button's rim" not hint_shown

# On button 2's icon the hint waits for its pause of 1.5 s.
driver move 12 $((207 + BUTTON_TOP + 20 + 10)) >/dev/null
expect_for 0.5 "no hint before its pause" not hint_shown
wait_for 10 "the hint" hint_shown
hint=$(hint_shown | head -1 | cut -d' ' -f1)
expect_eq "$(driver texts "$hint" | head -1)" "Проводник «Мои документы»" "hint text"
wait_screen_still 10 "$SCENARIO_NAME"

# Off the panel the hint goes at once, long before its own pause of 60 s.
driver move 500 700 >/dev/null
wait_for 10 "the hint's hiding once the pointer left the panel" not hint_shown
