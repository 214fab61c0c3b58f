# Helpers of the settings dialog's scenarios, sourced by them after lib.sh.
source "$(dirname "${BASH_SOURCE[0]}")/geometry.sh"
source "$(dirname "${BASH_SOURCE[0]}")/settings_lib.sh"

PANEL_TOP=0
# The display's scale the dialog is laid out at (LogPixels, see dialog_dpi_lib.sh), and the
# panel's whole-number scale there; 96 and 1 unless a scenario sets them.
DIALOG_DPI=${DIALOG_DPI:-96}
PANEL_K=${PANEL_K:-1}
# A coordinate of the dialog's 96-DPI layout at DIALOG_DPI: the nearest pixel, a half up.
dialog_px() {
    local v=$(($1 * DIALOG_DPI + 48))
    if ((v < 0 && v % 96 != 0)); then echo $((v / 96 - 1)); else echo $((v / 96)); fi
}
# Starts the panel with automatic hiding off (so it stays where a click can reach it) unless
# a settings file is there already, and waits for its window (PANEL_K times its size). Sets
# PANEL and PANEL_TOP.
start_shown_panel() {
    [[ -f $PROGRAM_DIR/QimPA.QiF ]] || put_settings $'[Qim:PA]\nhide=0'
    start_panel "$@"
    PANEL=$(panel_window "$LAST_PID")
    PANEL_TOP=$((SCREEN_H / 2 - PANEL_H * PANEL_K / 2))
    wait_for 10 "the panel at its place on the left edge" rect_is "$PANEL" \
        "0 $PANEL_TOP $((PANEL_W * PANEL_K)) $((PANEL_H * PANEL_K))"
}

# A double click on the panel's face opens the dialog on its options page ("Настройки").
# The face's top corner is cut off by the window's shape, so the click goes low and left.
# Sets DIALOG.
open_dialog() {
    driver click $((4 * PANEL_K)) $((PANEL_TOP + 20 * PANEL_K)) double >/dev/null
    DIALOG=$(need_window --class QimForm --title "Qim Panel »»» Настройки…" --pid "$LAST_PID" --visible)
}

dialog_visible() { [[ $(driver visible "$DIALOG") == 1 ]]; }
dialog_hidden() { [[ $(driver visible "$DIALOG") == 0 ]]; }

# The screen point of a client point of the dialog, given in the layout's 96-DPI pixels.
dialog_point() {
    local left top width height
    read -r left top width height <<<"$(driver rect "$DIALOG")"
    local border=$(((width - $(dialog_px 515)) / 2))
    local caption=$((height - $(dialog_px 325) - border))
    echo "$((left + border + $(dialog_px "$1"))) $((top + caption + $(dialog_px "$2")))"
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
