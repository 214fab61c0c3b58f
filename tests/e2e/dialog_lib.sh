# Helpers of the settings dialog's scenarios, sourced by them after lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/geometry.sh"
source "$(dirname "${BASH_SOURCE[0]}")/settings_lib.sh"

PANEL_TOP=0
# Starts the panel with automatic hiding off (so it stays where a click can reach it) unless
# a settings file is there already, and waits for its window. Sets PANEL, PANEL_PID and
# PANEL_TOP.
start_shown_panel() {
    [[ -f $PROGRAM_DIR/QimPA.QiF ]] || put_settings $'[Qim:PA]\nhide=0'
    start_panel "$@"
    PANEL_PID=$LAST_PID
    PANEL=$(panel_window "$LAST_PID")
    PANEL_TOP=$((SCREEN_H / 2 - PANEL_H / 2))
    wait_for 10 "the panel at its place on the left edge" rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H"
}

# A double click on the panel's face opens the dialog on its options page ("Настройки").
# The face's top corner is cut off by the window's shape, so the click goes low and left.
# Sets DIALOG.
open_dialog() {
    driver click 4 $((PANEL_TOP + 20)) double >/dev/null
    DIALOG=$(need_window --class QimForm --title "Qim Panel »»» Настройки…" --pid "$LAST_PID" --visible)
}

dialog_visible() { [[ $(driver visible "$DIALOG") == 1 ]]; }
dialog_hidden() { [[ $(driver visible "$DIALOG") == 0 ]]; }

# The screen point of a client point of the dialog.
dialog_point() {
    local left top width height
    read -r left top width height <<<"$(driver rect "$DIALOG")"
    local border=$(((width - 515) / 2))
    local caption=$((height - 325 - border))
    echo "$((left + border + $1)) $((top + caption + $2))"
}

# Clicks a client point of the dialog.
click_dialog() {
    local x y
    read -r x y <<<"$(dialog_point "$1" "$2")"
    driver click "$x" "$y" "${3:-left}" >/dev/null
}

# The controls of the dialog that are shown now, "class<TAB>caption" a line (driver controls).
shown_controls() {
    driver controls "$DIALOG" | awk -F'\t' '{ split($1, f, " "); if (f[3] == 1) print f[2] "\t" $2 }'
}

# A control with this class and caption is shown now.
control_shown() { shown_controls | grep -qxF "$(printf '%s\t%s' "$1" "$2")"; }

# The page button of each page (client point of its middle) and a control only that page shows.
declare -A DIALOG_PAGE_BUTTON=([options]="54 20" [buttons]="154 20" [interface]="254 20" [editor]="354 20" [information]="454 20")
declare -A DIALOG_PAGE_MARK=(
    [options]=" а в т о м а т и ч е с к и й    з а п у с к    п р о г р а м м ы "
    [interface]="ВСТРОЕННАЯ  (ПО УМОЛЧАНИЮ)"
    [buttons]="НАЗНАЧИТЬ"
    [editor]="СОЗДАТЬ  НОВУЮ  ТЕМУ"
)

# Switches the dialog to a page through its page button and waits until that page's mark is
# shown and the other known pages' marks are not.
show_dialog_page() {
    local page=$1 other
    # shellcheck disable=SC2086
    click_dialog ${DIALOG_PAGE_BUTTON[$page]}
    wait_for 5 "the $page page" page_is_shown "$page"
}

page_is_shown() {
    local page=$1 other shown
    shown=$(shown_controls)
    grep -qF "${DIALOG_PAGE_MARK[$page]}" <<<"$shown" || return 1
    for other in "${!DIALOG_PAGE_MARK[@]}"; do
        [[ $other == "$page" ]] && continue
        grep -qF "${DIALOG_PAGE_MARK[$other]}" <<<"$shown" && return 1
    done
    return 0
}

# The dialog's button (check box, radio button) with this caption is checked.
control_checked() {
    driver controls "$DIALOG" | awk -F'\t' -v t="$1" '$2 == t { split($1, f, " "); found = 1; if (f[5] == 1) ok = 1 }
        END { exit !(found && ok) }'
}

# The dialog's texts (driver contents) hold this text.
dialog_shows() { driver contents "$DIALOG" | grep -qF -- "$1"; }

# The panel's process shows no message box.
no_box() { ! driver find --class '#32770' --pid "$PANEL_PID" --visible >/dev/null 2>&1; }

# Clicks a point of the notebook's page shown now: the page starts at (5, 43) of the dialog.
# page_click X Y [BUTTON]
page_click() { click_dialog $((5 + $1)) $((43 + $2)) "${3:-left}"; }

# The dialog's drop-down lists show this item (the editor's object list among them).
combo_shows() { driver texts "$DIALOG" | grep -qxF "$(printf 'ComboBox\t%s' "$1")"; }

# The texts of the dialog's edits, one a line.
edit_texts() { driver texts "$DIALOG" | awk -F'\t' '$1 == "Edit" { print $2 }'; }

# The text of the control with the keyboard focus in window $1, and whether it is an edit.
focus_text() { driver focus "$1" | cut -f2-; }
focus_is_edit() { [[ $(driver focus "$1" | awk '{ print $2 }') == Edit* ]]; }

# Answers a file dialog of the panel's with this title by typing a path into its name field
# once that field has the keyboard (keys typed before would be lost), checking it there and
# giving Enter; waits until the file dialog is gone (GONE_MS, 10 s unless given). Sets
# ENTER_MS to the time (qim_ms) the Enter was given.
# answer_file_dialog TITLE PATH [GONE_MS]
answer_file_dialog() {
    local box path
    box=$(need_window --class '#32770' --title "$1" --pid "$PANEL_PID" --visible)
    path=$(qim_winpath "$2")
    wait_for 10 "the name field of \"$1\"" focus_is_edit "$box"
    xdotool type --delay 10 "$path"
    typed() { [[ $(focus_text "$box") == "$path" ]]; }
    if ! wait_until 5 typed; then
        xdotool key ctrl+a
        xdotool type --delay 20 "$path"
        wait_for 5 "the path in the name field of \"$1\"" typed
    fi
    ENTER_MS=$(qim_ms)
    xdotool key Return
    driver wait-gone "$box" --timeout "${3:-10000}" >/dev/null || fail "the dialog \"$1\" stayed"
}

# The button page. Its page starts at (5, 43) of the dialog and its group z_button at (3, -1)
# of the page, so a control at X,Y of the group, and a point DX,DY into that control, lie at
# 8 + X + DX, 42 + Y + DY of the dialog: button_page_point X Y [DX DY]
button_page_point() { echo "$((8 + $1 + ${3:-0})) $((42 + $2 + ${4:-0}))"; }
# Clicks that point: click_button_page X Y [DX DY]
click_button_page() {
    # shellcheck disable=SC2046
    click_dialog $(button_page_point "$@") >/dev/null
}

# Shows the button page through "КНОПКИ" and waits until it shows button 1.
open_button_page() {
    click_dialog 157 20
    wait_for 5 "the button page" dialog_shows "КНОПКА  #  1"
}

# Picks button N in the button page's list (Home, then N - 1 times Down, then Enter) and
# waits until the page shows it.
choose_button() {
    local n=$1 i
    click_button_page 12 17 50 9
    driver keys home >/dev/null
    for ((i = 1; i < n; i++)); do driver keys down >/dev/null; done
    driver keys enter >/dev/null
    wait_for 5 "button $n chosen" dialog_shows "КНОПКА  #  $n"
}

# Replaces the text of the button page's edit at X,Y of the group by typing TEXT (waits for
# nothing): type_into X Y TEXT
type_into() {
    click_button_page "$1" "$2" 20 9
    driver keys end >/dev/null
    driver keys shift+home >/dev/null
    driver keys delete >/dev/null
    driver type "$3" >/dev/null
}
