# A button of action 0 opens a document through the shell's association for its type: the
# prefix gets a document type of its own, ".qimdoc", whose open command is the driver's
# touch writing a marker with the document's path "%1" into the folder it was started in.
# The document's name has Cyrillic letters and blanks, so the whole text of "shell" must
# reach the shell as one file name in the ANSI code page, and the marker must appear in the
# button's folder, not in the program's.
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
docs="$PROGRAM_DIR/../мои документы"
mkdir -p "$docs"
printf 'годовой отчёт\r\n' >"$docs/отчёт за год.qimdoc"
wdocs=$(qim_winpath "$docs")
wdoc="$wdocs\\отчёт за год.qimdoc"

# Under HKEY_CLASSES_ROOT itself: Wine's shell did not look at HKCU\Software\Classes.
reg() { wine reg "$@" >>"$SCENARIO_LOG" 2>&1 || fail "wine reg $*"; }
reg add 'HKCR\.qimdoc' /ve /d QimTest.Document /f
reg add 'HKCR\QimTest.Document\shell\open\command' /ve \
    /d "\"$(qim_winpath "$DRIVER_EXE")\" touch opened.txt \"%1\"" /f

put_settings "[Qim:PA]
hide=0
[Qim:PA:1]
action=0
shell=$wdoc
workdir=$wdocs"
start_panel
panel_window "$LAST_PID" >/dev/null
driver click 12 "$(button_y 1)" >/dev/null
opened() { [[ -f $docs/opened.txt || -f $PROGRAM_DIR/opened.txt ]]; }
wait_for 15 "the association's marker" opened
[[ ! -e $PROGRAM_DIR/opened.txt ]] || fail "the association ran in the program's folder, not in the button's"
expect_eq "$(tr -d '\r' <"$docs/opened.txt")" "$wdoc" "the document the association was given"
screenshot "$SCENARIO_NAME"
running "$LAST_JOB" || fail "the panel ended"
