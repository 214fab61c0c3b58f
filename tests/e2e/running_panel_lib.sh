# Helpers of the scenarios of the running panel (auto-hide, button actions, hot keys, macros,
# the menu, restarts) and of the measurements in measure/, sourced after lib.sh. The panel
# stands on a 1024 x 768 screen unless a scenario says otherwise.

source "$(dirname "${BASH_SOURCE[0]}")/geometry.sh"
source "$(dirname "${BASH_SOURCE[0]}")/settings_lib.sh"

panel_top() { echo $((SCREEN_H / 2 - PANEL_H / 2)); }
# Screen row of the middle of button N's icon on a shown panel.
button_y() { echo $(($(panel_top) + $(button_top "$1") + BUTTON_PITCH / 2)); }

# A command line that makes FILE (relative to the folder it starts in) as a launched program.
touch_command() { printf '"%s" touch %s' "$(qim_winpath "$DRIVER_EXE")" "$1"; }

# Opens the panel's menu with a right click at X Y and chooses the item N places from the
# bottom with the arrow keys (separators are skipped), then Enter.
choose_from_bottom() {
    local x=$1 y=$2 n=$3 i
    driver click "$x" "$y" right >/dev/null
    wait_for 10 "the popup menu" driver wait-window --class '#32768' --visible --timeout 200
    # Away from the panel and the menu, so that no show delay armed by the click runs.
    driver move 500 400 >/dev/null
    for ((i = 0; i < n; i++)); do driver keys up >/dev/null; done
    driver keys enter >/dev/null
}

# The Windows command lines of running qimpanel.exe processes started from FOLDER (a Unix
# path), as Wine shows them to ps.
panel_command_lines() {
    local win
    win=$(qim_winpath "$1")
    ps -eo args= | grep -F -- "$win" | grep -i 'qimpanel.exe' | grep -v -i 'qimdriver' || true
}

# True once the Linux job has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# The clipboard's text is exactly TEXT.
clipboard_is() { [[ $(driver clipboard) == "$1" ]]; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Appends a measured figure to build/work-figures.txt for the report.
record_figure() {
    mkdir -p "$SHOT_DIR/.."
    echo "$(date -u +%FT%TZ) $SCENARIO_NAME: $*" >>"$SHOT_DIR/../work-figures.txt"
    echo "  $*"
}
