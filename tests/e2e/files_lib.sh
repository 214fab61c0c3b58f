# Helpers of the settings-file scenarios (scenarios/files_*.sh), sourced by them after lib.sh
# and dialog_lib.sh.

SAVETEST_EXE=${SAVETEST_EXE:-${DRIVER_EXE%/*}/savetest/savetest.exe}
[[ -f $SAVETEST_EXE ]] || fail "$SAVETEST_EXE is missing; build the Windows test programs first"
HOLDER_JOB=""

# savetest.exe with the given arguments, its output without carriage returns; a status other
# than 0 is noted on stderr.
savetest() {
    local out status=0
    out=$(cd "$PROGRAM_DIR" && wine "$SAVETEST_EXE" "$@" 2>>"$SCENARIO_LOG") || status=$?
    printf '%s' "${out//$'\r'/}"
    # Shown with the scenario's output when it fails; savetest's own messages are in the log.
    ((status == 0)) || echo "  (savetest $1: exit status $status)" >&2
    return $status
}

# Another program opens FILE for reading, sharing it for reading and writing but not for
# deleting (as an editor or a virus scanner may), and holds it SECONDS seconds. Returns once
# the file is held; sets HOLDER_JOB.
hold_file() {
    local file=$1 seconds=$2 ready
    ready=$(mktemp -u "$PROGRAM_DIR/../held.XXXXXX")
    (cd "$PROGRAM_DIR" && exec wine "$SAVETEST_EXE" hold "$(qim_winpath "$file")" "$seconds" "$(qim_winpath "$ready")" \
        >>"$SCENARIO_LOG" 2>&1) &
    HOLDER_JOB=$!
    QIM_JOBS+=("$HOLDER_JOB")
    wait_for 30 "the file held by another program" test -f "$ready"
}

# No message box of any of the processes given is there now.
expect_no_box() {
    local pid
    for pid in "$@"; do expect_no_window --class '#32770' --pid "$pid"; done
}
