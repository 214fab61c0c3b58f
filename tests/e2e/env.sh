# The virtual screen and the Wine prefix the end-to-end tests run in, for sourcing by
# run.sh, bench_startup.sh and tools/run-panel.sh. Everything started here is remembered
# by its process id and ended by qim_env_stop, which the caller puts in an EXIT trap.
#
#   qim_env_start WORKDIR [WIDTHxHEIGHT]   Xvfb on a free display, the Russian locale, a fresh
#                                          prefix under WORKDIR (wineboot -i)
#   qim_env_resize WIDTHxHEIGHT            end the prefix's processes, restart Xvfb at a new size
#                                          (the prefix is kept)
#   qim_env_stop                           end the prefix's processes, the window manager
#                                          and Xvfb
#   qim_wm_start NAME LOG                  a window manager (openbox) on the screen, once it
#                                          has taken it over;  qim_wm_stop  ends it
#   qim_winpath PATH                       the Windows path Wine gives a Unix path (Z:\...)

QIM_XVFB_PID=""
QIM_DISPLAY_NUMBER=""
QIM_WORK_DIR=""
QIM_WM_PID=""

qim_winpath() {
    local p
    p=$(readlink -f -- "$1" 2>/dev/null || printf '%s' "$1")
    printf 'Z:%s' "${p//\//\\}"
}

# Xvfb picks a free display itself (-displayfd) and reports its number once it listens, so
# two runs starting at the same moment can never share or fight over one display.
qim_start_xvfb() {
    local size=$1 work=$2 deadline numfile
    numfile=$(mktemp "$work/display.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$numfile" >/dev/null 2>&1 &
    QIM_XVFB_PID=$!
    deadline=$((SECONDS + 15))
    until [[ -s $numfile ]] && QIM_DISPLAY_NUMBER=$(tr -dc '0-9' <"$numfile") && [[ -n $QIM_DISPLAY_NUMBER ]] &&
        xdpyinfo -display ":$QIM_DISPLAY_NUMBER" >/dev/null 2>&1; do
        if ! kill -0 "$QIM_XVFB_PID" 2>/dev/null || ((SECONDS > deadline)); then
            echo "env: Xvfb did not start" >&2
            rm -f "$numfile"
            return 1
        fi
        sleep 0.05
    done
    rm -f "$numfile"
    export DISPLAY=":$QIM_DISPLAY_NUMBER"
}

qim_stop_xvfb() {
    if [[ -n $QIM_XVFB_PID ]]; then
        kill "$QIM_XVFB_PID" 2>/dev/null
        wait "$QIM_XVFB_PID" 2>/dev/null
        QIM_XVFB_PID=""
    fi
}

# Ends every process of the prefix, wineserver included, and waits until it is gone.
qim_wine_stop() {
    if [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]]; then
        wineserver -k >/dev/null 2>&1
        timeout 20 wineserver -w >/dev/null 2>&1
    fi
}

# The window manager has taken the screen over once the root window names the window it
# checks its presence with (the EWMH way every current manager announces itself) and that
# window exists: the name stays on the root window after a manager has ended.
qim_wm_running() {
    local id
    id=$(xprop -display "$DISPLAY" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
    [[ -n $id ]] && xprop -display "$DISPLAY" -id "$id" _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1
}

qim_wm_start() {
    local name=$1 log=$2 deadline
    case $name in
    openbox) openbox --sm-disable >"$log" 2>&1 & ;;
    *)
        echo "env: no such window manager: $name" >&2
        return 1
        ;;
    esac
    QIM_WM_PID=$!
    deadline=$((SECONDS + 15))
    until qim_wm_running; do
        if ! kill -0 "$QIM_WM_PID" 2>/dev/null || ((SECONDS > deadline)); then
            echo "env: $name did not take the screen over" >&2
            qim_wm_stop
            return 1
        fi
        sleep 0.05
    done
}

qim_wm_stop() {
    if [[ -n $QIM_WM_PID ]]; then
        kill "$QIM_WM_PID" 2>/dev/null
        wait "$QIM_WM_PID" 2>/dev/null
        QIM_WM_PID=""
    fi
}

qim_env_start() {
    local work=$1 size=${2:-1024x768}
    mkdir -p "$work"
    QIM_WORK_DIR=$work
    qim_start_xvfb "$size" "$work" || return 1

    # The Russian locale gives the ANSI code page 1251. Wine also needs the Linux locale
    # itself to pass non-ASCII file names and arguments; it is compiled into the run's own
    # folder when the system has none.
    if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
        mkdir -p "$work/locale"
        localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >/dev/null 2>&1
        if [[ -d $work/locale/ru_RU.UTF-8 ]]; then
            export LOCPATH="$work/locale"
        else
            echo "env: no ru_RU.UTF-8 locale; non-ASCII paths may not work" >&2
        fi
    fi
    { export LC_ALL=ru_RU.UTF-8; } 2>/dev/null
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="  # no Mono or Gecko installer in a fresh prefix
    export WINEPREFIX="$work/prefix"
    mkdir -p "$WINEPREFIX"
    if ! timeout 120 wineboot -i >/dev/null 2>&1; then
        echo "env: wineboot -i failed" >&2
        return 1
    fi
    return 0
}

qim_env_resize() {
    qim_wine_stop
    qim_stop_xvfb
    qim_start_xvfb "$1" "$QIM_WORK_DIR"
}

qim_env_stop() {
    qim_wine_stop
    qim_wm_stop
    qim_stop_xvfb
}
