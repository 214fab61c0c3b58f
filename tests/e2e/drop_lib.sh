# Helpers of the scenarios that drop files on the program from an X client (the file manager's
# way), sourced by them after lib.sh and settings_lib.sh.

# Builds the X client that drags and drops files (xdnd/xdnd_drop.c) beside the program folder
# for this run and sets XDND to it; fails when it cannot be built.
build_xdnd_client() {
    XDND=$PROGRAM_DIR/../xdnd_drop
    cc -O1 -o "$XDND" "$(dirname "${BASH_SOURCE[0]}")/xdnd/xdnd_drop.c" -lX11 2>>"$SCENARIO_LOG" ||
        fail "cannot build the XDND client (libx11-dev)"
}

# Copies arg_recorder.exe into the program folder's "tools" folder as NAME, makes the "work"
# folder and writes settings in which button 3 starts it in that folder (where it writes
# args.txt), the panel not hiding, with the lines MORE after them.
# put_recorder_settings NAME [MORE]
put_recorder_settings() {
    local recorder=${DRIVER_EXE%/*}/drop_probe/arg_recorder.exe
    [[ -f $recorder ]] || fail "arg_recorder.exe is missing; build the Windows programs first"
    mkdir -p "$PROGRAM_DIR/tools" "$PROGRAM_DIR/work"
    cp "$recorder" "$PROGRAM_DIR/tools/$1"
    put_settings "[Qim:PA]
hide=0
[Qim:PA:3]
action=0
shell=$(qim_winpath "$PROGRAM_DIR/tools/$1")
workdir=$(qim_winpath "$PROGRAM_DIR/work")\\${2:+
$2}"
}
