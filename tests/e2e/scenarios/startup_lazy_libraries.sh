# The idle panel has not loaded the common controls, the common dialogs or the shell; each
# comes with its first use: the common controls with the dialog's first showing, the shell
# with the first launch through it, the common dialogs with the first open dialog. The common
# controls are those of version 6, which the program's manifest asks for.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
action=0
shell=$(qim_winpath "$PROGRAM_DIR/launched.bat")
workdir=$(qim_winpath "$PROGRAM_DIR")"
printf 'echo x > launched.txt\r\n' >"$PROGRAM_DIR/launched.bat"
start_shown_panel
pid=$LAST_PID

loaded() { driver modules "$pid" | grep -qx "$1"; }
expect_loaded() {
    local name
    for name in comctl32.dll comdlg32.dll shell32.dll; do
        if [[ " $* " == *" $name "* ]]; then
            loaded "$name" || fail "$name not loaded $STEP"
        else
            if loaded "$name"; then fail "$name loaded $STEP"; fi
        fi
    done
}
loaded user32.dll || fail "the module list of the panel is not readable: $(driver modules "$pid" | head -3)"

STEP="by the idle panel"
expect_loaded

STEP="after the dialog's first showing"
open_dialog
expect_loaded comctl32.dll
# The program's manifest, activated at this first need, gives the controls of version 6: the
# library from the side-by-side store, not the system folder's older one.
comctl=$(driver modules "$pid" --paths | grep 'comctl32\.dll$')
[[ $comctl == *'\winsxs\'*common-controls*6.0.* ]] ||
    fail "the common controls are not those of version 6: $comctl"
click_dialog 57 304  # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden

STEP="after a launch"
pointer_on_panel
driver click 12 "$(button_y 1)" >/dev/null
wait_for 15 "the launched batch file's marker" test -f "$PROGRAM_DIR/launched.txt"
expect_loaded comctl32.dll shell32.dll

STEP="after the first open dialog"
open_dialog
click_dialog 257 20   # ИНТЕРФЕЙС
click_dialog 120 112  # ЗАГРУЗИТЬ  ВНЕШНЮЮ  ТЕМУ
box=$(need_window --class '#32770' --title "Укажите файл темы интерфейса…" --pid "$pid" --visible)
expect_loaded comctl32.dll shell32.dll comdlg32.dll
