# A save of the settings file through the program's own Win32 file system, killed at random
# moments 150 times: savetest.exe saves QimPA.QiF in a loop in a child process and ends the
# child with TerminateProcess at a random moment of its saving; after every kill the file is
# one whole version, the last one seen or a newer one. It also checks that the kills landed in
# the middle of saves (their temporary files are left) and that the saves went on between
# them. The figures go to build/screenshots/files_save_killed.txt.
SAVETEST_EXE=${SAVETEST_EXE:-${DRIVER_EXE%/*}/savetest/savetest.exe}
[[ -f $SAVETEST_EXE ]] || fail "$SAVETEST_EXE is missing; build the Windows test programs first"
folder=$PROGRAM_DIR/../killed
mkdir -p "$folder"
status=0
out=$(wine "$SAVETEST_EXE" kill-test "$(qim_winpath "$folder")" 150 2>&1) || status=$?
out=${out//$'\r'/}
printf '%s\n' "$out" | sed 's/^/  /'
printf '%s\n' "$out" >"$SHOT_DIR/$SCENARIO_NAME.txt"
expect_eq "$status" 0 "savetest kill-test: exit status"
grep -q '^kills 150, .* the file whole every time$' <<<"$out" || fail "savetest did not report 150 kills"
