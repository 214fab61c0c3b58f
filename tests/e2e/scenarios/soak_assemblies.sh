# The panel assembled a thousand times on the real system gives back what each run takes:
# soak.exe builds the panel and its dialog as qimpanel.exe does, in a program folder with
# everything a busy panel uses (fifteen icons, fifteen hot keys and hints, an external theme
# with right-edge variants and rounded corners, transparency, the help file), and prints the
# process's GDI objects, USER objects and private bytes after runs 1, 10, 100 and 1000. It
# fails when the handles grew from run 10 to the last or the private bytes by more than 1 MiB.
# The figures also go to build/screenshots/soak_assemblies.txt.
# timeout: 300
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
SOAK_EXE=${SOAK_EXE:-${DRIVER_EXE%/*}/soak/soak.exe}
[[ -f $SOAK_EXE ]] || fail "$SOAK_EXE is missing; build the Windows test programs first"
cp "$SOAK_EXE" "$PROGRAM_DIR/"

theme_dir=$PROGRAM_DIR/../themes
theme=$'[info]\nname=Круглая\nversion=2.0\nauthor=Тест\n[skin]\nshape=2\nface=2\nbutton=2\nhide=2\n[hide]\na=12\nb=8\nx=6\ny=330'
make_theme "$theme_dir" "$theme" bmp
make_theme "$theme_dir" "$theme" bxp
qsf="$(qim_winpath "$theme_dir")\\test.qsf"

settings=$(printf '[Qim:PA]\nright=1\noffset=-30\nshow=1\nhide=1\ntransparent=1\nopacity=30\nreact_show=300\nreact_hide=800\nwait=400\nhint=3000\nsystem=0\ncolor=12345\nskin_ext=1\nskin_qif=%s' "$qsf")
letters=(A B C D E F G H I J K L M N O)
for n in $(seq 1 15); do
    settings+=$(printf '\n[Qim:PA:%d]\naction=1\nshell=prog%d.exe\nworkdir=C:\\\nhint=Кнопка %d\nhk=Ctrl+Alt+%s' \
        "$n" "$n" "$n" "${letters[n - 1]}")
done
# Fifteen icons, each with its own transparent colour in pixel (0, 0) and its own mark.
python3 - "$PROGRAM_DIR" <<'EOF'
import struct, sys
for n in range(1, 16):
    rows = []
    for y in range(16):
        row = b""
        for x in range(16):
            row += bytes([10 * n, 0, 0]) if (x + n) % 16 == y else bytes([0, n, 255])
        rows.append(row)
    pixels = b"".join(reversed(rows))
    head = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    open(f"{sys.argv[1]}/ico{n}.bmp", "wb").write(head + info + pixels)
EOF
put_settings "$settings"
printf 'help' >"$PROGRAM_DIR/qimphelp.hlp"

# A thousand runs with the settings dialog hidden, as at every show of the panel; then three
# hundred with it open, as when it applies or previews settings.
: >"$SHOT_DIR/$SCENARIO_NAME.txt"
for run_mode in 1000: 300:--dialog; do
    runs=${run_mode%%:*} mode=${run_mode#*:}
    echo "soak.exe $runs $mode"
    status=0
    # shellcheck disable=SC2086
    out=$(cd "$PROGRAM_DIR" && wine "$PROGRAM_DIR/soak.exe" "$runs" $mode 2>>"$SCENARIO_LOG") || status=$?
    out=${out//$'\r'/}
    printf '%s\n' "$out" | sed 's/^/  /'
    printf 'soak.exe %s %s\n%s\n' "$runs" "$mode" "$out" >>"$SHOT_DIR/$SCENARIO_NAME.txt"
    grep -q '15 hot keys held; panel shown' <<<"$out" || fail "soak $runs $mode: it did not run on a busy, shown panel"
    for run in 1 10 100 "$runs"; do
        grep -q "^after *$run: GDI [0-9]* *USER [0-9]* *private bytes [0-9]*" <<<"$out" ||
            fail "soak $runs $mode: no figures after run $run"
    done
    grep -q '^verdict: nothing grew$' <<<"$out" || fail "soak $runs $mode: something grew (exit status $status)"
    expect_eq "$status" 0 "soak $runs $mode: exit status"
done
