# Helpers for the scenario scripts in scenarios/. run.sh sources this file and then one
# scenario in a fresh bash, with these set:
#   PROGRAM_DIR   a fresh program folder holding qimpanel.exe (nothing else)
#   DRIVER_EXE    qimdriver.exe;  MINIMAL_EXE  minimal.exe
#   SHOT_DIR      where screenshots go (build/screenshots)
#   SCREEN_W, SCREEN_H   the virtual screen's size;  SCENARIO_NAME  the scenario's name
#   QIM_RETRY_LOG   where every retry of the scenario is noted, one a line (note_retry);
#                   QIM_RETRY_LOG_WIN  the same file for Windows programs
# A failed expectation prints why and ends the scenario with status 1. Every wait has a
# deadline; nothing sleeps in place of a check.

LAST_PID=""   # Windows process id of the program start_panel started last
LAST_JOB=""   # its Linux job (the driver's "run", whose exit code is the program's)
EXIT_CODE=""  # set by wait_exit
DRIVER_STATUS=""  # the exit status of a driver that ended before its program started
QIM_JOBS=()

fail() {
    echo "  $*" >&2
    exit 1
}

# The driver, its output without carriage returns. Its exit status is passed on.
driver() {
    local out status=0
    # Named by the runner when a command outside the scenario's checks stops it.
    DRIVER_LAST="$*"
    out=$(cd "$PROGRAM_DIR" && wine "$DRIVER_EXE" "$@" 2>>"$SCENARIO_LOG") || status=$?
    # `move` never answers "no" and may be repeated: a 1 with no output came from Wine, not
    # from the driver (seen about once in a full run on a loaded machine). It is tried once
    # more and noted for the run's count.
    if [[ $1 == move && $status == 1 && -z $out ]]; then
        echo "lib.sh: driver $* ended with status 1 and said nothing; moving again" >>"$SCENARIO_LOG"
        note_retry "driver $*: status 1 from Wine"
        status=0
        out=$(cd "$PROGRAM_DIR" && wine "$DRIVER_EXE" "$@" 2>>"$SCENARIO_LOG") || status=$?
    fi
    # 1 is a command's "no" (a window not found), the caller's to judge; any other status is
    # logged, so that a driver ended by something else is told apart.
    ((status <= 1)) || echo "lib.sh: driver $* ended with status $status" >>"$SCENARIO_LOG"
    printf '%s' "${out//$'\r'/}"
    [[ -n $out ]] && printf '\n'
    return $status
}

# Starts qimpanel.exe from PROGRAM_DIR with the given arguments, the way a user would from
# its folder, and waits until its process id is known. Sets LAST_PID and LAST_JOB.
start_panel() {
    start_program "$PROGRAM_DIR/qimpanel.exe" "$@"
}

start_program() {
    local exe=$1
    shift
    # A start that Wine ended before the program existed says nothing of the program: the
    # driver ended with a status that is none of its own (127 it could not create the
    # program, 2 a usage error) and wrote no process id. Only that is tried again, once, and
    # the retry is noted for the run's count.
    start_program_once "$exe" "$@" && return 0
    [[ $DRIVER_STATUS == 127 || $DRIVER_STATUS == 2 ]] &&
        fail "start of $exe $*: the driver ended (status $DRIVER_STATUS) before the program started"
    echo "lib.sh: the driver ended (status $DRIVER_STATUS) before starting $exe; starting it again" >>"$SCENARIO_LOG"
    note_retry "start of ${exe##*/}: the driver ended (status $DRIVER_STATUS) before the program existed"
    start_program_once "$exe" "$@" && return 0
    fail "start of $exe $*: the driver ended (status $DRIVER_STATUS) before the program started, twice"
}

# Notes a retry in the scenario's retry log (run.sh counts them): note_retry WHAT
note_retry() { printf '%s\n' "$*" >>"${QIM_RETRY_LOG:-/dev/null}"; }

# One try of start_program: sets LAST_PID and LAST_JOB, or sets DRIVER_STATUS to the driver's
# exit status and returns 1 when it ended without a program.
start_program_once() {
    local exe=$1
    shift
    local pidfile
    pidfile=$(mktemp -u "$PROGRAM_DIR/../pid.XXXXXX")
    (cd "$PROGRAM_DIR" && exec wine "$DRIVER_EXE" run --pidfile "$(qim_winpath "$pidfile")" "$(qim_winpath "$exe")" "$@" \
        >>"$SCENARIO_LOG" 2>&1) &
    LAST_JOB=$!
    QIM_JOBS+=("$LAST_JOB")
    local deadline=$((SECONDS + 30))
    until [[ -s $pidfile ]]; do
        # The program may have started, and even ended, between the look and this one.
        if ! kill -0 "$LAST_JOB" 2>/dev/null && [[ ! -s $pidfile ]]; then
            DRIVER_STATUS=0
            wait "$LAST_JOB" || DRIVER_STATUS=$?
            return 1
        fi
        ((SECONDS > deadline)) && fail "start of $exe $*: no process within 30 s"
        sleep 0.05
    done
    LAST_PID=$(tr -d '\r\n ' <"$pidfile")
    rm -f "$pidfile"
}

# Waits for a started program to end (JOB from start_panel) and sets EXIT_CODE.
wait_exit() {
    local job=$1 timeout=${2:-20}
    local deadline=$((SECONDS + timeout))
    while kill -0 "$job" 2>/dev/null; do
        ((SECONDS > deadline)) && fail "program (job $job) still running after $timeout s"
        sleep 0.05
    done
    EXIT_CODE=0
    wait "$job" || EXIT_CODE=$?
}

# True while the program of JOB runs.
running() { kill -0 "$1" 2>/dev/null; }

# Polls a command until it succeeds, at most TIMEOUT_S seconds; the status tells which.
#   wait_until TIMEOUT_S COMMAND [ARGS...]
wait_until() {
    local timeout=$1
    shift
    local deadline=$((SECONDS + timeout))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS > deadline)) && return 1
        sleep 0.1
    done
    return 0
}

# The same, failing the scenario on the deadline: wait_for TIMEOUT_S WHAT COMMAND [ARGS...]
wait_for() {
    local timeout=$1 what=$2
    shift 2
    wait_until "$timeout" "$@" || fail "timed out after $timeout s waiting for $what"
}

# Milliseconds of the wall clock, without starting a process (the digits of EPOCHREALTIME,
# whose decimal mark follows the locale).
qim_ms() {
    local t=${EPOCHREALTIME//[!0-9]/}
    echo $((10#$t / 1000))
}

# Seconds, whole or with a fraction ("2", "0.25"), as milliseconds.
ms_of() {
    local whole=${1%%.*} frac=000
    [[ $1 == *.* ]] && frac=${1#*.}000
    echo $((10#${whole:-0} * 1000 + 10#${frac:0:3}))
}

# A command's status turned round, for the waits below: expect_for 2 "no box" not box_open
not() { ! "$@"; }

# Looks at the screen until what it shows passes a check, at most TIMEOUT_S seconds (a
# fraction allowed). Each try takes the screenshot SHOT afresh and runs CHECK [ARGS...] on it
# in a subshell, so the check may use expect_* and fail freely; the screenshot that passed
# stays in SHOT_DIR. When the deadline has passed the check runs once more on the last
# screenshot, and the scenario fails with the check's own reason.
#   wait_for_look TIMEOUT_S SHOT CHECK [ARGS...]
wait_for_look() {
    local timeout=$1 shot=$2 deadline tried
    shift 2
    deadline=$(($(qim_ms) + $(ms_of "$timeout")))
    while :; do
        tried=$(qim_ms)
        screenshot "$shot"
        ("$@") >/dev/null 2>&1 && return 0
        ((tried >= deadline)) && break
        sleep 0.05
    done
    echo "  $shot: not the expected look within $timeout s" >&2
    "$@" || fail "$shot: not the expected look within $timeout s"
}

# The pixel X,Y of a fresh screenshot SHOT is "R,G,B" (rounded as shot_pixel), within TIMEOUT_S.
#   wait_for_pixel TIMEOUT_S SHOT X Y R,G,B WHAT
wait_for_pixel() { wait_for_look "$1" "$2" expect_pixel "$2" "$3" "$4" "$5" "$6"; }
expect_pixel() { expect_eq "$(shot_pixel "$1" "$2" "$3")" "$4" "$1: $5 at $2,$3"; }

# Waits until two screenshots in a row are the same picture (everything painted, nothing in
# motion), at most TIMEOUT_S seconds; the last one stays as SHOT. For pictures kept for the
# eye, where no pixel is checked.
#   wait_screen_still TIMEOUT_S SHOT
wait_screen_still() {
    local timeout=$1 shot=$2 deadline before="" now
    deadline=$(($(qim_ms) + $(ms_of "$timeout")))
    while :; do
        screenshot "$shot"
        now=$(identify -format '%#' "$SHOT_DIR/$shot.png" 2>/dev/null) || now=""
        [[ -n $now && $now == "$before" ]] && return 0
        (($(qim_ms) > deadline)) && fail "$shot: the screen did not come to rest within $timeout s"
        before=$now
        sleep 0.1
    done
}

# Something that must go on holding for a time: polls COMMAND [ARGS...] for SECONDS (a
# fraction allowed) and fails the moment it does not hold. This waits on purpose: it is the
# check that a thing does NOT happen within a time (a hint before its pause, a second box, a
# file replaced twice). What the command prints to stderr is kept, to say why.
#   expect_for SECONDS WHAT COMMAND [ARGS...]
expect_for() {
    local span=$1 what=$2 end
    shift 2
    end=$(($(qim_ms) + $(ms_of "$span")))
    while :; do
        "$@" >/dev/null || fail "$what: broken within $span s"
        (($(qim_ms) >= end)) && return 0
        sleep 0.1
    done
}

# A state that settles after an action the program handles in steps: waits up to DEADLINE
# seconds for COMMAND [ARGS...] to hold for SPAN seconds without a break (a failure starts the
# span again), and fails with WHAT when it never does. A state that breaks for good, or never
# comes, fails; one passing moment of another state on the way does not.
#   wait_steady DEADLINE SPAN WHAT COMMAND [ARGS...]
wait_steady() {
    local deadline=$1 span=$2 what=$3 now end since
    shift 3
    end=$(($(qim_ms) + $(ms_of "$deadline")))
    since=$(qim_ms)
    while :; do
        now=$(qim_ms)
        if "$@" >/dev/null; then
            ((now - since >= $(ms_of "$span"))) && return 0
        else
            since=$now
        fi
        ((now >= end)) && fail "$what: not steady for $span s within $deadline s"
        sleep 0.1
    done
}

# A look that must stay on the screen for a time: screenshots SHOT are taken and checked by
# CHECK [ARGS...] for SECONDS (a fraction allowed), and the first that fails the check fails
# the scenario with the check's reason. Timed on purpose: what shows must not change within it.
#   expect_look_for SECONDS SHOT CHECK [ARGS...]
expect_look_for() {
    local span=$1 shot=$2 end
    shift 2
    end=$(($(qim_ms) + $(ms_of "$span")))
    while :; do
        screenshot "$shot"
        "$@" || fail "$shot: the look changed within $span s"
        (($(qim_ms) >= end)) && return 0
        sleep 0.1
    done
}

# Time that passes on purpose between two user actions, as part of what a scenario does (a
# pointer resting while a timer of the program runs, a pause a measurement needs); nothing is
# waited for and nothing checked. WHY says what the time is for.
#   pause_for SECONDS WHY
pause_for() { sleep "$1"; }

# The window's rectangle ("left top width height") is exactly the one given.
rect_is() { [[ $(driver rect "$1") == "$2" ]]; }

# The first window matching the driver's filters (--class --title --pid --visible), waited
# for up to 15 s; the scenario fails without one.
need_window() {
    local hwnd
    hwnd=$(driver wait-window --timeout 15000 "$@") || fail "no window $*"
    printf '%s\n' "$hwnd"
}

# The message box of a process, once it is complete: the box window shows a moment before
# its buttons and texts are there.
need_message_box() {
    local box
    box=$(need_window --class '#32770' --pid "$1" --visible)
    wait_for 10 "the buttons of the message box" box_has_buttons "$box"
    printf '%s\n' "$box"
}
box_has_buttons() { [[ -n $(box_buttons "$1") ]]; }

# Fails when a window matching the filters exists now.
expect_no_window() {
    local found
    if found=$(driver find "$@"); then fail "unexpected window $*: $found"; fi
}

# Puts the pointer where a panel with default settings stands (left edge, centred), so that
# the panel does not hide itself while a scenario looks at it.
pointer_on_panel() { driver move 12 $((SCREEN_H / 2)) >/dev/null; }

# The visible panel window of a process.
panel_window() { need_window --class QimForm --title "Qim Panel" --pid "$1" --visible; }

# One field of the driver's "info": class, title, pid, rect, client, style, exstyle,
# visible, owner.
window_field() {
    driver info "$1" | sed -n "s/^$2 //p"
}

# The texts of a message box's Static children that are not empty (the icon is a Static
# without text), one a line.
box_text() {
    driver texts "$1" | sed -n '2,$p' | awk -F'\t' '$1 == "Static" && $2 != "" { print $2 }'
}

# The captions of a message box's buttons, one a line.
box_buttons() {
    driver texts "$1" | sed -n '2,$p' | awk -F'\t' '$1 == "Button" { print $2 }'
}

screenshot() {
    mkdir -p "$SHOT_DIR"
    import -display "$DISPLAY" -window root "$SHOT_DIR/$1.png" 2>>"$SCENARIO_LOG" ||
        echo "  (screenshot $1 failed)" >&2
}

# The colour "r,g,b" of a pixel of a bitmap file, and of a screenshot's pixel, both rounded
# to the nearest step: file_pixel FILE X Y, shot_pixel SHOT X Y
file_pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.g+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:
}
shot_pixel() { file_pixel "$SHOT_DIR/$1.png" "$2" "$3"; }

# The colour of a screenshot's pixel as "r,g,b".
pixel() {
    convert "$SHOT_DIR/$1.png" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

expect_eq() {
    [[ $1 == "$2" ]] || fail "${3:-value}: expected '$2', got '$1'"
}

expect_ne() {
    [[ $1 != "$2" ]] || fail "${3:-value}: expected anything but '$2'"
}

# expect_flags VALUE SET CLEAR WHAT: every bit of SET is on and every bit of CLEAR off.
expect_flags() {
    local value=$(($1)) set=$(($2)) clear=$(($3))
    (((value & set) == set)) || fail "$4: $1 lacks $(printf '0x%x' $((set & ~value)))"
    (((value & clear) == 0)) || fail "$4: $1 has $(printf '0x%x' $((value & clear)))"
}

# A second start with these arguments while a panel runs is refused: the box with the
# program's message and no caption, no panel of its own, exit code 1, and the running
# panel left as it was.
expect_second_start_refused() {
    local first first_job panel rect_before second second_job box
    pointer_on_panel
    start_panel
    first=$LAST_PID first_job=$LAST_JOB
    panel=$(panel_window "$first")
    rect_before=$(driver rect "$panel")

    start_panel "$@"
    second=$LAST_PID second_job=$LAST_JOB
    box=$(need_message_box "$second")
    screenshot "$SCENARIO_NAME"
    expect_eq "$(window_field "$box" title)" "" "caption of the box"
    expect_eq "$(box_text "$box")" "Программа «Qim Panel» уже запущена!" "text of the box"
    expect_eq "$(box_buttons "$box")" "ОК" "buttons of the box (OK alone)"
    expect_no_window --class QimForm --pid "$second"

    driver answer "$box" IDOK >/dev/null
    wait_exit "$second_job" 20
    expect_eq "$EXIT_CODE" 1 "exit code of the refused start"

    running "$first_job" || fail "the first panel ended"
    expect_eq "$(driver visible "$panel")" 1 "first panel visible"
    expect_eq "$(driver rect "$panel")" "$rect_before" "first panel's place"
}
