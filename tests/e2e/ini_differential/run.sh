#!/usr/bin/env bash
# Differential check of our INI reader and writer against the platform's profile functions:
# runs the same script through ini_probe.exe under Wine and through the native ini_probe, then
# diffs what they print. Exits non-zero on any difference (or when a side cannot run).
#
# Environment (all optional):
#   INI_PROBE_EXE     a built ini_probe.exe (else built here with MinGW)
#   INI_PROBE_NATIVE  a built native ini_probe (else built here with c++)
#   OUT_DIR           where the two outputs and the diff are kept (else a temporary folder)
#   PLATFORM_ONLY=1   only print the platform's answers (for learning its rules)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${OUT_DIR:-$(mktemp -d)}"
mkdir -p "$out"

exe="${INI_PROBE_EXE:-}"
if [[ -z "$exe" ]]; then
  exe="$out/ini_probe.exe"
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -o "$exe" "$here/ini_probe.cpp"
fi
native="${INI_PROBE_NATIVE:-}"
if [[ -z "$native" && "${PLATFORM_ONLY:-0}" != 1 ]]; then
  native="$out/ini_probe"
  c++ -std=c++20 -O1 -I"$root/src" -o "$native" "$here/ini_probe.cpp" "$root/src/settings/ini.cpp" \
    "$root/src/settings/settings_file.cpp" "$root/src/settings/text_encoding.cpp" "$root/src/ui/cp1251.cpp" \
    "$root/src/base/utf8.cpp"
fi

export WINEPREFIX
WINEPREFIX="$(mktemp -d)"
export WINEDEBUG=-all
# Code page 1251, as on the Russian systems the settings file is written on. Passed through
# env so that this shell does not try (and fail) to load the locale itself.
in_wine() { env LC_ALL=ru_RU.UTF-8 "$@"; }
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
in_wine wineboot -i >/dev/null 2>&1

mkdir -p "$out/work-platform" "$out/work-native"
# Ours first: the files it writes are then read by the platform's side ("openwritten").
if [[ "${PLATFORM_ONLY:-0}" != 1 ]]; then
  "$native" "$here/cases" "$here/script.txt" "$out/work-native" >"$out/native.txt"
fi
in_wine wine "$exe" "Z:$here/cases" "Z:$here/script.txt" "Z:$out/work-platform" "Z:$out/work-native" |
  tr -d '\r' >"$out/platform.txt"
if [[ "${PLATFORM_ONLY:-0}" == 1 ]]; then
  cat "$out/platform.txt"
  exit 0
fi

# The "bytes" lines show each side's own layout; they are kept for reading, not compared.
if diff -u <(grep -v '^bytes ' "$out/platform.txt") <(grep -v '^bytes ' "$out/native.txt") >"$out/diff.txt"; then
  echo "ini differential: $(grep -c -v -e '^==' -e '^bytes ' "$out/platform.txt") answers agree"
else
  cat "$out/diff.txt"
  echo "ini differential: answers differ (platform -, ours +); outputs in $out" >&2
  exit 1
fi
