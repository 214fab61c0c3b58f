#!/bin/bash
# Every test of the project, in the order that finds faults cheapest first:
#   0. the sources laid out as .clang-format says (tools/format.sh --check)
#   1. the native build (g++) and its GoogleTest suite through CTest
#   2. the libFuzzer targets (clang), each for a bounded time from its seed corpus
#   3. the Windows build (MinGW-w64)
#   4. the INI differential check against the platform's profile functions under Wine
#   5. the end-to-end runner's own check, then the scenarios of qimpanel.exe under Wine on
#      Xvfb, with the count of what they tried again ("retried: K (NAMES)") in the summary
# Every step runs even after an earlier one failed (unless it needs that one's build); a
# summary ends the run and the exit status is non-zero when any step failed. The three builds
# treat the compiler's warnings as errors (QIM_WERROR).
#
#   tools/test-all.sh
# Environment: QIM_FUZZ_SECONDS (default 60 a target), QIM_JOBS (default: the cores).
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=deps.sh
source "$ROOT/tools/deps.sh"
qim_need_packages "${QIM_PACKAGES_BUILD[@]}" "${QIM_PACKAGES_RUN[@]}" "${QIM_PACKAGES_TEST[@]}" || exit 1

FUZZ_SECONDS=${QIM_FUZZ_SECONDS:-60}
JOBS=${QIM_JOBS:-$(nproc)}
NATIVE=$ROOT/build/native
FUZZ=$ROOT/build/fuzz
WINDOWS=$ROOT/build/windows
results=()
failures=0

step() {
    local name=$1
    shift
    echo
    echo "=== $name"
    local start=$SECONDS
    if "$@"; then
        results+=("PASS  $name ($((SECONDS - start)) s)")
        return 0
    fi
    results+=("FAIL  $name ($((SECONDS - start)) s)")
    failures=$((failures + 1))
    return 1
}

native_tests() {
    cmake -S "$ROOT" -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
        -DQIM_WERROR=ON >/dev/null &&
        cmake --build "$NATIVE" -j "$JOBS" &&
        ctest --test-dir "$NATIVE" --output-on-failure -j "$JOBS"
}

fuzz_targets() {
    cmake -S "$ROOT" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQIM_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ -DQIM_WERROR=ON >/dev/null &&
        cmake --build "$FUZZ" -j "$JOBS" || return 1
    local ok=0 source name exe corpus
    for source in "$ROOT"/fuzz/*_fuzz.cpp; do
        name=$(basename "$source" .cpp)
        exe=$(find "$FUZZ" -type f -name "$name" -perm -u+x | head -1)
        [[ -n $exe ]] || { echo "fuzz: $name was not built"; ok=1; continue; }
        # The seeds are copied: what the fuzzer adds to its corpus stays out of the tree.
        corpus=$(mktemp -d /tmp/qim-fuzz.XXXXXX)
        [[ -d $ROOT/fuzz/corpus/${name%_fuzz} ]] && cp -r "$ROOT/fuzz/corpus/${name%_fuzz}/." "$corpus/"
        echo "fuzz: $name for $FUZZ_SECONDS s"
        if ! (cd "$corpus" && "$exe" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$corpus" \
            >"$corpus.log" 2>&1); then
            echo "fuzz: $name found a fault:"
            tail -40 "$corpus.log"
            ok=1
        else
            grep -E '^stat::number_of_executed_units' "$corpus.log" | sed "s/^/  $name /"
        fi
        rm -rf "$corpus" "$corpus.log"
    done
    return $ok
}

windows_build() { qim_build_windows "$ROOT" "$WINDOWS" -DQIM_WERROR=ON; }

ini_differential() {
    local exe=$WINDOWS/tests/e2e/ini_differential/ini_probe.exe
    if [[ -f $exe ]]; then
        INI_PROBE_EXE=$exe "$ROOT/tests/e2e/ini_differential/run.sh"
    else
        "$ROOT/tests/e2e/ini_differential/run.sh"
    fi
}

# The scenarios' output is shown as it comes and kept for the summary's count of retries.
E2E_OUT=$(mktemp /tmp/qim-e2e-out.XXXXXX)
trap 'rm -f "$E2E_OUT"' EXIT
end_to_end() {
    QIM_WINDOWS_BUILD=$WINDOWS "$ROOT/tests/e2e/run.sh" | tee "$E2E_OUT"
    return "${PIPESTATUS[0]}"
}
runner_self_test() { QIM_WINDOWS_BUILD=$WINDOWS "$ROOT/tests/e2e/run_selftest.sh"; }

step "sources laid out as .clang-format says" "$ROOT/tools/format.sh" --check
step "native build and tests" native_tests
step "fuzz targets (${FUZZ_SECONDS} s each)" fuzz_targets
if step "Windows build" windows_build; then
    if [[ -x $ROOT/tests/e2e/ini_differential/run.sh ]]; then
        step "INI differential check" ini_differential
    fi
    step "end-to-end runner's own check" runner_self_test
    step "end-to-end scenarios under Wine" end_to_end
    retried_line=$(grep '^retried: ' "$E2E_OUT" | tail -n 1)
    results+=("      end-to-end ${retried_line:-retried: no count (the run ended before its summary)}")
else
    results+=("SKIP  end-to-end scenarios (no Windows build)")
fi

echo
echo "=== Summary"
printf '%s\n' "${results[@]}"
((failures == 0))
