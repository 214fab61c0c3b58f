# "/safemode" passes the single-instance rule: a second panel starts beside the first, and
# neither shows a box.
start_panel
first=$LAST_PID first_job=$LAST_JOB
panel1=$(panel_window "$first")

start_panel /safemode
second=$LAST_PID second_job=$LAST_JOB
panel2=$(panel_window "$second")
screenshot startup_safemode_second_panel
expect_ne "$panel2" "$panel1" "the second panel's window"
expect_no_window --class '#32770' --pid "$second" --visible
expect_no_window --class '#32770' --pid "$first" --visible
running "$first_job" || fail "the first panel ended"
running "$second_job" || fail "the second panel ended"
