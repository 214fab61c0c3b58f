# The settings file of a scenario, written and read as the program stores it (Windows-1251,
# CR LF line ends), the text given and returned as UTF-8. Sourced by the scenarios'
# libraries (dialog_lib.sh, panel_lib.sh, running_panel_lib.sh).

# put_settings TEXT [FOLDER]: the settings file of FOLDER (the program folder unless given).
put_settings() {
    printf '%s\n' "$1" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"${2:-$PROGRAM_DIR}/QimPA.QiF"
}

# settings_key KEY [SECTION]: one key of a section (default "Qim:PA") of the program folder's
# settings file as it is on disk now, or nothing; fails without the file.
settings_key() {
    local section=${2:-Qim:PA}
    [[ -f $PROGRAM_DIR/QimPA.QiF ]] || return 1
    iconv -f CP1251 -t UTF-8 "$PROGRAM_DIR/QimPA.QiF" | tr '\r' '\n' |
        awk -F= -v k="$1" -v sec="[$section]" '/^\[/ { s = ($0 == sec) } s && $1 == k { sub(/^[^=]*=/, ""); print; exit }'
}
