# Helpers for the scenario scripts in scenarios/. run.sh sources this file and then one
# scenario in a fresh bash, with these set:
#   PROGRAM_DIR   a fresh program folder holding qimpanel.exe (nothing else)
#   DRIVER_EXE    qimdriver.exe;  MINIMAL_EXE  minimal.exe
#   SHOT_DIR      where screenshots go (build/screenshots)
#   SCREEN_W, SCREEN_H   the virtual screen's size;  SCENARIO_NAME  the scenario's name
# A failed expectation prints why and ends the scenario with status 1. Every wait has a
# deadline; nothing sleeps in place of a check.

LAST_PID=""   # Windows process id of the program start_panel started last
LAST_JOB=""   # its Linux job (the driver's "run", whose exit code is the program's)
EXIT_CODE=""  # set by wait_exit
QIM_JOBS=()

fail() {
    echo "  $*" >&2
    exit 1
}

# The driver, its output without carriage returns. Its exit status is passed on.
driver() {
    local out status
    out=$(cd "$PROGRAM_DIR" && wine "$DRIVER_EXE" "$@" 2>>"$SCENARIO_LOG")
    status=$?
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
    local pidfile
    pidfile=$(mktemp -u "$PROGRAM_DIR/../pid.XXXXXX")
    (cd "$PROGRAM_DIR" && exec wine "$DRIVER_EXE" run --pidfile "$(qim_winpath "$pidfile")" "$(qim_winpath "$exe")" "$@" \
        >>"$SCENARIO_LOG" 2>&1) &
    LAST_JOB=$!
    QIM_JOBS+=("$LAST_JOB")
    local deadline=$((SECONDS + 30))
    until [[ -s $pidfile ]]; do
        kill -0 "$LAST_JOB" 2>/dev/null || fail "start of $exe $*: the driver ended before the program started"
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
