# Checking autostart writes "Qim Panel" with the quoted path and " /auto" into the Wine
# registry at the click: for all users first (no choice made), then moved to the current
# user; unchecking removes it from both.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
run_key='Software\Microsoft\Windows\CurrentVersion\Run'
start_shown_panel
open_dialog
expected="\"$(qim_winpath "$PROGRAM_DIR/qimpanel.exe")\" /auto"
click_dialog 24 62    # o_autostart
wait_for 5 "the value under HKLM" driver reg-read HKLM "$run_key" "Qim Panel"
expect_eq "$(driver reg-read HKLM "$run_key" "Qim Panel")" "$expected" "HKLM value"
driver reg-read HKCU "$run_key" "Qim Panel" >/dev/null && fail "a value under HKCU too"
click_dialog 40 78    # o_user
wait_for 5 "the value under HKCU" driver reg-read HKCU "$run_key" "Qim Panel"
expect_eq "$(driver reg-read HKCU "$run_key" "Qim Panel")" "$expected" "HKCU value"
driver reg-read HKLM "$run_key" "Qim Panel" >/dev/null && fail "the HKLM value stayed"
screenshot "$SCENARIO_NAME"
click_dialog 24 62    # o_autostart off
no_user_value() { ! driver reg-read HKCU "$run_key" "Qim Panel" >/dev/null; }
wait_until 5 no_user_value ||
    fail "the HKCU value stayed after unchecking"
driver reg-read HKLM "$run_key" "Qim Panel" >/dev/null && fail "a value under HKLM after unchecking"


# A value of another type under the name (a number another program left there) is the entry
# all the same: the next showing finds it, checks the box and rewrites it as the command
# instead of deleting it.
driver keys esc >/dev/null
wait_for 5 "the dialog hidden" dialog_hidden
driver reg-write HKCU "$run_key" "Qim Panel" dword 1 || fail "could not write a number value"
expect_eq "$(driver reg-type HKCU "$run_key" "Qim Panel")" REG_DWORD "the value before the showing"
open_dialog
user_value_is_command() { [[ $(driver reg-read HKCU "$run_key" "Qim Panel") == "$expected" ]]; }
wait_for 5 "the number rewritten as the command" user_value_is_command
control_checked "ЗАПУСКАТЬ  С  ОПЕРАЦИОННОЙ  СИСТЕМОЙ" || fail "autostart not checked for a number value"
control_checked "ДЛЯ  ТЕКУЩЕГО  ПОЛЬЗОВАТЕЛЯ" || fail "the current user not chosen for a number value"
