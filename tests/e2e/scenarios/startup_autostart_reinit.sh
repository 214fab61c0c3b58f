# Autostart with re-initialization: "/auto" with "reinit" = 1 restarts once with
# "/reinitialize" (after "pause" ms); the new instance does not restart again; with
# "reinit" = 0 nothing restarts.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
put_settings "[Qim:PA]
hide=0
reinit=1
pause=1750"
start_panel /auto
old=$LAST_PID job=$LAST_JOB
panel_window "$old" >/dev/null
wait_exit "$job" 20
expect_eq "$EXIT_CODE" 0 "exit code of the autostarted program"
need_window --class QimForm --title "Qim Panel" --visible >/dev/null
lines=$(panel_command_lines "$PROGRAM_DIR")
expect_eq "$(echo "$lines" | grep -c .)" 1 "instances after the re-initialization"
[[ $lines == *'qimpanel.exe /reinitialize' ]] || fail "the new instance's command line: $lines"
new=$(driver find --class QimForm --title "Qim Panel" --visible | awk '{print $2}' | head -1)
[[ $new != "$old" ]] || fail "no new instance"
# It stays: no second restart within three times the delay.
panel_pid() { driver find --class QimForm --title "Qim Panel" --visible | awk '{print $2}' | head -1; }
restarted_again() { [[ $(panel_pid) != "$new" ]]; }
if wait_until 6 restarted_again; then fail "the re-initialized instance restarted: $(panel_command_lines "$PROGRAM_DIR")"; fi

# reinit = 0: the autostarted program keeps running.
wineserver -k
wineserver -w
put_settings "[Qim:PA]
hide=0
reinit=0
pause=1750"
start_panel /auto
job=$LAST_JOB
panel_window "$LAST_PID" >/dev/null
if wait_until 6 ended "$job"; then fail "the program ended with reinit = 0"; fi
