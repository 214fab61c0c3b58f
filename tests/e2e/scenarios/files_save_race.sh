# Four programs save their own keys of one settings file at the same moment, 25 saves each,
# through the program's own settings accessor (savetest.exe edit-race): afterwards every key of
# every writer is there, no save failed and no writer holds more handles than before its
# saves. The same race without the edit lock loses keys, which shows that the writers really
# met. The race again with every second writer saving through a symbolic link in another
# folder: the link's target is what the lock is taken for. A program that holds the lock and hangs delays a save by the lock's wait (5 s) and does
# not make it fail; once that program has died, the next save takes the lock at once. Last,
# the cost of the lock: median save times with and without it. The figures go to
# build/screenshots/files_save_race.txt.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../files_lib.sh"
report=$SHOT_DIR/$SCENARIO_NAME.txt
: >"$report"
note() { printf '%s\n' "$*" | tee -a "$report" | sed 's/^/  /'; }

# One race of 4 writers x 25 saves in a fresh folder; "unlocked" leaves the lock out.
race() {
    local folder
    folder=$(mktemp -d "$PROGRAM_DIR/../race.XXXXXX")
    savetest edit-race "$(qim_winpath "$folder")" 4 25 "$@"
}

status=0
out=$(race) || status=$?
note "$out"
expect_eq "$status" 0 "edit-race with the lock: exit status"
[[ $out =~ ^locked:\ 4\ writers,\ 25\ saves\ each,\ [0-9]+\ ms:\ 0\ failed,\ 0\ keys\ lost$ ]] ||
    fail "edit-race with the lock: $out"

# Half the writers through a link to the file; the file is there, as it is when one links to it.
folder=$(mktemp -d "$PROGRAM_DIR/../race.XXXXXX")
printf '[Qim:PA]\r\nright=1\r\n' >"$folder/QimPA.QiF"
mkdir "$folder/linked"
ln -s ../QimPA.QiF "$folder/linked/QimPA.QiF"
status=0
out=$(savetest edit-race "$(qim_winpath "$folder")" 4 25 --through "$(qim_winpath "$folder")\\linked\\QimPA.QiF") ||
    status=$?
note "$out"
expect_eq "$status" 0 "edit-race through a link: exit status"
[[ $out =~ :\ 0\ failed,\ 0\ keys\ lost$ ]] || fail "edit-race through a link: $out"
[[ -L $folder/linked/QimPA.QiF ]] || fail "the link was replaced by a plain file"
grep -qx $'right=1\r' "$folder/QimPA.QiF" || fail "the key that was there before the race was lost"

# Without the lock the writers drop each other's keys; a few tries, in case one race happened
# to let every writer through in turn.
lost=0
for try in 1 2 3; do
    out=$(race unlocked) || true
    note "$out"
    [[ $out =~ ,\ ([0-9]+)\ keys\ lost$ ]] || fail "edit-race without the lock: $out"
    lost=${BASH_REMATCH[1]}
    ((lost > 0)) && break
done
((lost > 0)) || fail "three races without the lock lost no key: the writers did not meet"

# A program that takes the lock, hangs for 10 s and dies without letting it go.
held=$(mktemp -d "$PROGRAM_DIR/../held.XXXXXX")
file=$(qim_winpath "$held")\\QimPA.QiF
ready=$(mktemp -u "$PROGRAM_DIR/../ready.XXXXXX")
(cd "$PROGRAM_DIR" && exec wine "$SAVETEST_EXE" lock-hold "$file" 10 "$(qim_winpath "$ready")" >>"$SCENARIO_LOG" 2>&1) &
holder=$!
QIM_JOBS+=("$holder")
wait_for 30 "the lock held by another program" test -f "$ready"
out=$(savetest save-one "$file" Qim:PA right 1) || fail "a save beside a hung holder of the lock failed: $out"
note "beside a hung holder of the lock: $out"
[[ $out =~ ^saved\ in\ ([0-9]+)\ ms$ ]] || fail "save-one: $out"
ms=${BASH_REMATCH[1]}
((ms >= 4500 && ms < 7500)) || fail "the save beside a hung holder took $ms ms, not the lock's wait of 5 s"
running "$holder" || fail "the holder of the lock ended before the save was done"
wait_exit "$holder" 30
out=$(savetest save-one "$file" Qim:PA hide 0) || fail "a save after the holder died failed: $out"
note "after the holder died holding the lock: $out"
[[ $out =~ ^saved\ in\ ([0-9]+)\ ms$ ]] || fail "save-one: $out"
ms=${BASH_REMATCH[1]}
((ms < 2000)) || fail "the save after the holder died took $ms ms: the lock it left was not taken over"
text=$(tr -d '\r' <"$held/QimPA.QiF")
expect_eq "$text" $'[Qim:PA]\nright=1\nhide=0' "the file after both saves"

out=$(savetest edit-time "$(qim_winpath "$(mktemp -d "$PROGRAM_DIR/../time.XXXXXX")")" 41) ||
    fail "edit-time: $out"
note "$out"
