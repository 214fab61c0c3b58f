# The information page under Wine: its links go through the shell to the programs registered
# for their address kinds (here a stand-in browser and mail program: the driver's touch writing
# the address it was given), the help row offers the download without a help file, and two
# Ctrl-clicks on the title rename the dialog once its animation has run.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
marks=$PROGRAM_DIR/../marks
mkdir -p "$marks"
wmarks=$(qim_winpath "$marks")
reg() { wine reg "$@" >>"$SCENARIO_LOG" 2>&1 || fail "wine reg $*"; }
for kind in http mailto; do
    reg add "HKCR\\$kind" /ve /d "URL:$kind" /f
    reg add "HKCR\\$kind" /v "URL Protocol" /d "" /f
    reg add "HKCR\\$kind\\shell\\open\\command" /ve \
        /d "\"$(qim_winpath "$DRIVER_EXE")\" touch \"$wmarks\\$kind.txt\" \"%1\"" /f
done

start_shown_panel
open_dialog
click_dialog 457 20   # ИНФОРМАЦИЯ
# A client area of the dialog shows more than one colour: something is drawn there.
area_drawn() {
    local sx sy
    read -r sx sy <<<"$(dialog_point "$1" "$2")"
    screenshot "${SCENARIO_NAME}_probe"
    (($(convert "$SHOT_DIR/${SCENARIO_NAME}_probe.png" -crop "${3}x${4}+$sx+$sy" +repage -unique-colors -format '%w' info:) > 1))
}
wait_for 10 "the title drawn" area_drawn 7 45 500 46
wait_for 10 "the help row drawn" area_drawn 7 253 500 16
screenshot "${SCENARIO_NAME}_page"

# The page's labels lie on the notebook at (5, 43); each link is centred in its row.
link_point() { echo "257 $((43 + $1 + 8))"; }
opened() { [[ -f $marks/$1.txt ]]; }

read -r x y <<<"$(link_point 134)"   # w_web_a: the home page
click_dialog "$x" "$y"
wait_for 15 "the browser started for the home page" opened http
expect_eq "$(tr -d '\r' <"$marks/http.txt")" "http://qimpanel.example.org" "the home page's address"
rm -f "$marks/http.txt"

read -r x y <<<"$(link_point 188)"   # w_upd: the updates page
click_dialog "$x" "$y"
wait_for 15 "the browser started for the updates page" opened http
expect_eq "$(tr -d '\r' <"$marks/http.txt")" "http://qimpanel.example.org/update" "the updates page's address"
rm -f "$marks/http.txt"

read -r x y <<<"$(link_point 210)"   # w_hlp_get: no help file, so the download is offered
click_dialog "$x" "$y"
wait_for 15 "the browser started for the help download" opened http
expect_eq "$(tr -d '\r' <"$marks/http.txt")" "http://qimpanel.example.org/appz/qimphelp.hlp" "the help download"

read -r x y <<<"$(link_point 118)"   # w_mail
click_dialog "$x" "$y"
wait_for 15 "the mail program started" opened mailto
# The stand-in's own command line splits the subject's quoted words apart; joined again they
# give the address with its subject.
expect_eq "$(tr -d '\r' <"$marks/mailto.txt" | paste -sd' ')" 'mailto:qimpanel@example.org?subject=Qim Panel' "the mail address"

# A right click opens nothing.
rm -f "$marks/http.txt"
read -r x y <<<"$(link_point 134)"
click_dialog "$x" "$y" right
expect_for 1 "no link opened by a right click" not opened http

# Two Ctrl-clicks on the title: the animation runs for a second and renames the dialog.
read -r x y <<<"$(dialog_point 257 70)"
driver ctrl-click "$x" "$y" >/dev/null
driver ctrl-click "$x" "$y" >/dev/null
renamed() { [[ $(driver info "$DIALOG" | sed -n 's/^title //p') == "Qim Панель »»» Настройки…" ]]; }
wait_for 10 "the dialog's new caption" renamed
wait_screen_still 10 "${SCENARIO_NAME}_renamed"
rm -f "$SHOT_DIR/${SCENARIO_NAME}_probe.png"
running "$LAST_JOB" || fail "the panel ended"
# A browser started by the right click would have come by now, seconds later.
if opened http; then fail "a right click opened the link"; fi
