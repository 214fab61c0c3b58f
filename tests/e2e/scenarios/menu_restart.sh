# "Перезапуск" from a program folder whose path has blanks: the program ends with code 0 and
# exactly one new instance runs, started with "/reboot" as its first argument.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
folder="$PROGRAM_DIR/../Qim Panel copy"
mkdir -p "$folder"
cp "$PROGRAM_DIR/qimpanel.exe" "$folder/"
put_settings "[Qim:PA]
hide=0" "$folder"
start_program "$folder/qimpanel.exe"
old=$LAST_PID job=$LAST_JOB
panel_window "$old" >/dev/null
choose_from_bottom 12 $(($(panel_top) + 100)) 2
wait_exit "$job" 20
expect_eq "$EXIT_CODE" 0 "exit code of the restarted program"
new=$(need_window --class QimForm --title "Qim Panel" --visible)
pids=$(driver find --class QimForm --title "Qim Panel" --visible | awk '{print $2}' | sort -u)
expect_eq "$(echo "$pids" | wc -l)" 1 "panel instances after the restart"
[[ $pids != "$old" ]] || fail "no new instance"
expect_no_window --class '#32770' --visible
lines=$(panel_command_lines "$folder")
expect_eq "$(echo "$lines" | grep -c .)" 1 "qimpanel.exe processes from the folder"
[[ $lines == *'qimpanel.exe /reboot' ]] || fail "the new instance's command line: $lines"
screenshot "$SCENARIO_NAME"
