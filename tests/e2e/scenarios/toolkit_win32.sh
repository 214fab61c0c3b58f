# The toolkit's native peers and ports on the real system, checked by toolkit_check.exe (see
# tests/e2e/toolkit): real key presses through the focus and key route into edits, the
# drop-down list and the hot-key field; a file drop made in the program's own process; the
# hand cursor; the icons of Wine's own programs and libraries, read by the program's own
# readers and compared count for count and pixel for pixel with the shell's extraction; and the
# icon, cursor and animated-cursor files of the native tests, compared with the system's loader. Its output goes to
# build/screenshots/toolkit_win32.txt, the icons it read to build/screenshots/toolkit_*.bmp.
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
FIXTURES=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../native/fixtures/icons" && pwd)
CHECK_EXE=${CHECK_EXE:-${DRIVER_EXE%/*}/toolkit/toolkit_check.exe}
[[ -f $CHECK_EXE ]] || fail "$CHECK_EXE is missing; build the Windows test programs first"
cp "$CHECK_EXE" "$PROGRAM_DIR/"
cp "$FIXTURES/"*.ic? "$FIXTURES/"*.cur \
    "$FIXTURES/"*.ani "$PROGRAM_DIR/"

status=0
out=$(cd "$PROGRAM_DIR" && wine "$PROGRAM_DIR/toolkit_check.exe" "$(qim_winpath "$SHOT_DIR")" 2>>"$SCENARIO_LOG") || status=$?
out=${out//$'\r'/}
printf '%s\n' "$out" | tee "$SHOT_DIR/$SCENARIO_NAME.txt" | sed 's/^/  /'
grep -q '^0 failed$' <<<"$out" || fail "toolkit_check: $(grep -c '^FAIL' <<<"$out") checks failed (exit status $status)"
