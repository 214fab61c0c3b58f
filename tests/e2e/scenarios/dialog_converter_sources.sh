# The button page's picture converter on picture sources nobody here wrote, through the
# system's own icon functions: the prefix's notepad.exe and shell32.dll (with many icons), a
# library without icons, and icon, cursor, animated-cursor and bitmap files made with
# ImageMagick, each in the VGA, HIGH and SKIN styles (VGA taking an icon file's 16-colour
# picture, HIGH its full-colour one). icon_probe.exe runs qimpanel.exe's
# converter with the Win32 icons port on each and stores both results; it also times one
# trigger of the converter (its two passes) with notepad.exe as the source.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
PROBE_EXE=${PROBE_EXE:-${DRIVER_EXE%/*}/icon_probe/icon_probe.exe}
[[ -f $PROBE_EXE ]] || fail "$PROBE_EXE is missing; build the Windows test programs first"
src=$PROGRAM_DIR/../sources
out=$PROGRAM_DIR/../converted
mkdir -p "$src" "$out"

# An icon file with a 16-colour and a full-colour 16 x 16 picture, a cursor, a bitmap, and an
# animated cursor whose two frames are ImageMagick cursors.
convert -size 16x16 gradient:red-blue -alpha set -channel A -fx 'i<4?0:1' +channel "$src/g16.png"
convert \( "$src/g16.png" -alpha off -colors 16 -type Palette \) \( -size 16x16 plasma:fractal \) "$src/two.ico"
convert "$src/g16.png" "$src/arrow.cur"
convert -size 16x16 xc:yellow -fill black -draw 'rectangle 4,4 11,11' "$src/frame2.png"
convert "$src/frame2.png" "$src/frame2.cur"
convert -size 16x16 gradient:green-white -colors 16 -type Palette BMP3:"$src/pic.bmp"
python3 - "$src" <<'EOF'
import struct, sys
src = sys.argv[1]
frames = [open(f"{src}/{name}.cur", "rb").read() for name in ("arrow", "frame2")]
def chunk(kind, data):
    return kind + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
anih = struct.pack("<9I", 36, len(frames), len(frames), 0, 0, 0, 0, 10, 1)
icons = b"".join(chunk(b"icon", f) for f in frames)
body = b"ACON" + chunk(b"anih", anih) + chunk(b"LIST", b"fram" + icons)
open(f"{src}/spin.ani", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
EOF

win() { qim_winpath "$1"; }
sources=("C:\\windows\\notepad.exe" "C:\\windows\\system32\\shell32.dll" "C:\\windows\\system32\\kernel32.dll"
    "$(win "$src/two.ico")" "$(win "$src/arrow.cur")" "$(win "$src/spin.ani")" "$(win "$src/pic.bmp")"
    "C:\\no\\such\\file.exe")
(cd "$PROGRAM_DIR" && wine "$PROBE_EXE" "$(win "$out")" "${sources[@]}") >"$out/lines.txt" 2>>"$SCENARIO_LOG" ||
    fail "icon_probe failed"
tr -d '\r' <"$out/lines.txt" >"$out/report.txt"
sed 's/^/  /' "$out/report.txt" >>"$SCENARIO_LOG"

# line STYLE SOURCE: "<kind> <count> <colours>" of one row.
# (The names go through the environment: awk -v would read their backslashes as escapes.)
line() {
    STYLE=$1 SOURCE=$2 awk '$1 == ENVIRON["STYLE"] { src = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", src)
        if (src == ENVIRON["SOURCE"]) print $2, $3, $4 }' "$out/report.txt"
}
expect_kind() {
    local style=$1 source=$2 kind=$3 got
    got=$(line "$style" "$source")
    [[ ${got%% *} == "$kind" ]] || fail "$style $source: expected a $kind source, got '$got'"
}
for style in vga high skin; do
    expect_kind "$style" "C:\\windows\\notepad.exe" module
    expect_kind "$style" "C:\\windows\\system32\\shell32.dll" module
    expect_kind "$style" "C:\\windows\\system32\\kernel32.dll" nopicture
    expect_kind "$style" "$(win "$src/two.ico")" iconfile
    expect_kind "$style" "$(win "$src/arrow.cur")" iconfile
    expect_kind "$style" "$(win "$src/spin.ani")" iconfile
    expect_kind "$style" "$(win "$src/pic.bmp")" bitmap
    expect_kind "$style" "C:\\no\\such\\file.exe" nopicture
done
read -r _ count _ <<<"$(line vga "C:\\windows\\system32\\shell32.dll")"
((count > 10)) || fail "shell32.dll offers only $count icons"
read -r _ count _ <<<"$(line vga "C:\\windows\\system32\\kernel32.dll")"
expect_eq "$count" 0 "icons of kernel32.dll"

# Python reads the results back: each real source leaves more than the key colour, the
# 16 x 16 result is the 32 x 32 one with every second row and column dropped, the icon file's
# two pictures differ by style, and SKIN puts the theme's greys behind the sources.
python3 - "$out" "${#sources[@]}" >>"$SCENARIO_LOG" <<'EOF' || fail "the converted pictures are not what they should be"
import struct, sys
out, count = sys.argv[1], int(sys.argv[2])
def bmp(path):
    d = open(path, "rb").read()
    off = struct.unpack_from("<I", d, 10)[0]
    w, h = struct.unpack_from("<ii", d, 18)
    bpp = struct.unpack_from("<H", d, 28)[0]
    assert bpp == 24, (path, bpp)
    stride = (w * 3 + 3) // 4 * 4
    return w, h, [[tuple(d[off + (h - 1 - y) * stride + 3 * x + 2 - c] for c in range(3)) for x in range(w)] for y in range(h)]
LIME = (0, 255, 0)
bad = []
for s in range(1, count + 1):
    for style in ("vga", "high", "skin"):
        w, h, full = bmp(f"{out}/{s}_{style}_32.bmp")
        w2, h2, half = bmp(f"{out}/{s}_{style}_16.bmp")
        if (w, h, w2, h2) != (32, 32, 16, 16):
            bad.append(f"{s} {style}: sizes {w}x{h} {w2}x{h2}")
            continue
        if any(half[y][x] != full[2 * y][2 * x] for y in range(16) for x in range(16)):
            bad.append(f"{s} {style}: the halving is not the dropping of pixels")
        colours = {p for row in full for p in row}
        if len(colours) < 2:
            bad.append(f"{s} {style}: only {len(colours)} colours")
        if style == "skin" and LIME in colours and s not in (3, 8):
            bad.append(f"{s} skin: the key colour shows instead of the theme's button")
# The 16-colour picture for VGA, the full-colour one for HIGH: the two results differ, and
# VGA's holds no more than the 16 colours and the key.
ico_vga = bmp(f"{out}/4_vga_32.bmp")[2]
ico_high = bmp(f"{out}/4_high_32.bmp")[2]
vga_colours = {p for row in ico_vga for p in row}
high_colours = {p for row in ico_high for p in row}
print(f"VGA and HIGH pictures of the two-picture icon file: {len(vga_colours)} and {len(high_colours)} colours")
if ico_vga == ico_high:
    bad.append("VGA and HIGH give the same picture of the two-picture icon file")
if len(vga_colours) > 17 or len(high_colours) <= 17:
    bad.append(f"VGA shows {len(vga_colours)} colours, HIGH {len(high_colours)}")
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
EOF

# One trigger of the converter (two passes) with a program file as the source.
timing=$( (cd "$PROGRAM_DIR" && wine "$PROBE_EXE" --time 50 "C:\\windows\\notepad.exe") 2>>"$SCENARIO_LOG" | tr -d '\r')
[[ $timing == median_us* ]] || fail "no timing from icon_probe: $timing"
echo "  converter trigger with notepad.exe under Wine: $timing"
mkdir -p "$SHOT_DIR"
echo "$(date -u +%FT%TZ) converter trigger (two passes), notepad.exe, Wine: $timing" >>"$SHOT_DIR/../work-figures.txt"
# A picture of the results, enlarged, for a person to look at.
montage "$out"/*_32.bmp -filter point -resize 200% -tile 6x -geometry +4+4 -background white \
    "$SHOT_DIR/${SCENARIO_NAME}.png" 2>>"$SCENARIO_LOG" || true
