# Damaged picture sources on the button page of the real qimpanel.exe: Wine's notepad.exe cut
# to 100 KB and to half its size, libraries with broken resource tables, an icon group claiming
# 65,535 images, a 138-byte NE file, icon libraries with a far image or claiming 65,535 icons,
# animated cursors with a huge RIFF size, a frame list past their end or 2^31 frames (made by
# tests/native/fixtures/icons/make_modules.py), and folders named like sources. Each is typed
# into the picture field and converted with Enter, then stored with "СОХРАНИТЬ": the panel
# lives on, a damaged program or library and a folder store the no-picture image (the same
# picture a missing file gives), the animated cursor whose frames lie past its end the bare key
# colour, the sound files and the frames that lie inside their file the icon. Then the
# converter's memory over 100 conversions of the 2^31-frames cursor, measured by icon_probe.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
PROBE_EXE=${PROBE_EXE:-${DRIVER_EXE%/*}/icon_probe/icon_probe.exe}
[[ -f $PROBE_EXE ]] || fail "$PROBE_EXE is missing; build the Windows test programs first"
MAKE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../native/fixtures/icons" && pwd)/make_modules.py
src=$PROGRAM_DIR/../damaged
mkdir -p "$src"
python3 "$MAKE" "$src" 2>>"$SCENARIO_LOG" || fail "cannot make the damaged files"
notepad=$WINEPREFIX/drive_c/windows/system32/notepad.exe
[[ -f $notepad ]] || notepad=$WINEPREFIX/drive_c/windows/notepad.exe
[[ -f $notepad ]] || fail "no notepad.exe in the prefix"
python3 "$MAKE" --from-program "$notepad" "$src" 2>>"$SCENARIO_LOG" || fail "cannot cut notepad.exe"
cp "$notepad" "$src/whole.exe"
mkdir -p "$src/folder.exe" "$src/folder.bmp" "$src/folder.ico"
echo "  notepad.exe: $(stat -c %s "$notepad") bytes" >>"$SCENARIO_LOG"

# name: what the stored picture must be (noicon, bare, icon).
declare -A expected=(
    [cut_100k.exe]=noicon [cut_half.exe]=noicon [types_past_end.dll]=noicon [subdirectory_outside.dll]=noicon
    [data_outside.dll]=noicon [data_too_long.dll]=noicon [group_65535.dll]=noicon [group_longer_than_its_data.dll]=noicon [group_missing_image.dll]=noicon
    [group_repeats_image.dll]=noicon [cut_half.dll]=noicon [ne_138.exe]=noicon [far_image.icl]=noicon
    [icons_65535.icl]=noicon [folder.exe]=noicon [folder.bmp]=noicon [folder.ico]=noicon
    [list_past_end.ani]=bare [huge_riff.ani]=icon [frames_2g.ani]=icon
    [whole.exe]=icon [sound.dll]=icon [sound.icl]=icon [sound.ani]=icon
)
order=(whole.exe sound.dll cut_100k.exe cut_half.exe types_past_end.dll subdirectory_outside.dll data_outside.dll
    data_too_long.dll group_65535.dll group_longer_than_its_data.dll group_missing_image.dll group_repeats_image.dll cut_half.dll ne_138.exe
    sound.icl far_image.icl icons_65535.icl sound.ani list_past_end.ani huge_riff.ani frames_2g.ani
    folder.exe folder.bmp folder.ico)

start_shown_panel
job=$LAST_JOB  # the driver that started the panel, which runs as long as the panel
open_dialog
field_is() { driver contents "$DIALOG" | cut -f2- | tr -d '\r' | grep -qxF -- "$1"; }
open_button_page

# Types a source into the picture field, converts it with Enter and stores it; the stored
# 32 x 32 picture is copied to $src/result_NAME.bmp.
convert_and_store() {
    local text=$1 name=$2
    click_button_page 104 211 20 9
    driver keys end >/dev/null
    driver keys shift+home >/dev/null
    driver keys delete >/dev/null
    driver type "$text" >/dev/null
    wait_for 5 "the picture field holding $name" field_is "$text"
    driver keys enter >/dev/null
    rm -f "$PROGRAM_DIR/img1.bmp"
    click_button_page 119 14 55 12  # "СОХРАНИТЬ"
    wait_for 10 "the picture of $name stored" test -s "$PROGRAM_DIR/img1.bmp"
    running "$job" || fail "the panel ended on $name"
    cp "$PROGRAM_DIR/img1.bmp" "$src/result_$name.bmp"
}

convert_and_store 'C:\no\such\file.exe' missing
for name in "${order[@]}"; do
    convert_and_store "$(qim_winpath "$src/$name")" "$name"
done
screenshot "${SCENARIO_NAME}_page"
running "$job" || fail "the panel ended"
dialog_visible || fail "the dialog is gone"

mkdir -p "$SHOT_DIR"
python3 - "$src" "${order[@]}" >"$SHOT_DIR/$SCENARIO_NAME.txt" 2>>"$SCENARIO_LOG" <<EOF || fail "a damaged source did not give its picture ($(tail -n 1 "$SCENARIO_LOG"))"
import struct, sys
src, names = sys.argv[1], sys.argv[2:]
expected = {$(for n in "${order[@]}"; do printf "'%s': '%s', " "$n" "${expected[$n]}"; done)}
def pixels(path):
    d = open(path, "rb").read()
    off = struct.unpack_from("<I", d, 10)[0]
    w, h = struct.unpack_from("<ii", d, 18)
    bpp = struct.unpack_from("<H", d, 28)[0]
    stride = (w * bpp // 8 + 3) // 4 * 4
    step = bpp // 8
    return [tuple(d[off + (abs(h) - 1 - y) * stride + step * x + 2 - c] for c in range(3)) for y in range(abs(h)) for x in range(w)]
noicon = pixels(f"{src}/result_missing.bmp")
bad = []
for name in names:
    got = pixels(f"{src}/result_{name}.bmp")
    kind = "noicon" if got == noicon else "bare" if set(got) == {(0, 255, 0)} else "icon"
    print(f"{name}: {kind} (expected {expected[name]})")
    if kind != expected[name]:
        bad.append(name)
print("wrong: " + " ".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
EOF

# The converter's memory over 100 conversions of the cursor claiming 2^31 frames.
memory=$( (cd "$PROGRAM_DIR" && wine "$PROBE_EXE" --time 100 "$(qim_winpath "$src/frames_2g.ani")") 2>>"$SCENARIO_LOG" | tr -d '\r')
echo "100 conversions of frames_2g.ani: $memory" | tee -a "$SCENARIO_LOG" >>"$SHOT_DIR/$SCENARIO_NAME.txt"
read -r before after <<<"$(awk '{ for (i = 1; i < NF; i++) { if ($i == "private_kb_before") b = $(i + 1); if ($i == "private_kb_after") a = $(i + 1) } } END { print b, a }' <<<"$memory")"
[[ -n $before && -n $after ]] && ((before > 0)) || fail "no memory figures from icon_probe: $memory"
((after - before < 2048)) || fail "100 conversions of frames_2g.ani took $((after - before)) KB more"
echo "$(date -u +%FT%TZ) 100 conversions of an .ani claiming 2^31 frames, Wine: $memory" >>"$SHOT_DIR/../work-figures.txt"
