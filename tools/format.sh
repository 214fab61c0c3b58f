#!/bin/bash
# Formats the tracked C++ sources (git ls-files '*.cpp' '*.h' '*.c') with the repository's
# .clang-format and clang-format 14.
#
#   tools/format.sh            rewrites the files in place
#   tools/format.sh --check    changes nothing; lists the files it would change and exits 1
#                              when there are any
# Environment: CLANG_FORMAT (default clang-format-14, else clang-format).
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT" || exit 2
check=0
case ${1:-} in
    --check) check=1 ;;
    "") ;;
    *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac

tool=${CLANG_FORMAT:-}
if [[ -z $tool ]]; then
    tool=$(command -v clang-format-14 || command -v clang-format) || {
        echo "format.sh: no clang-format found (Debian: apt-get install clang-format)" >&2
        exit 2
    }
fi
version=$("$tool" --version)
[[ $version == *" version 14."* ]] || echo "format.sh: $tool is not clang-format 14 ($version); its layout may differ" >&2

mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
if ((check == 0)); then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$tool" -i --style=file || exit 2
    exit 0
fi

changed=0
for f in "${files[@]}"; do
    formatted=$("$tool" --style=file --assume-filename="$f" <"$f") || exit 2
    if [[ $formatted != "$(cat "$f")" ]]; then
        echo "$f"
        changed=1
    fi
done
exit "$changed"
