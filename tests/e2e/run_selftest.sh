#!/bin/bash
# The end-to-end runner's own check: run.sh on a few small scenarios of its own, whose lines,
# counts and exit status are compared with what they must be.
# - a scenario stopped once by a command outside its checks (bash -c 'exit 3') is a failure:
#   nothing runs it again;
# - a start of a program that the driver reports ended before the program existed is tried
#   once more and counted; a start the driver itself refused (status 127) is not tried again;
# - "retried: K (NAMES)" comes before the closing line, and a run in which more than one
#   scenario needed a retry fails even when every scenario passed.
#
#   tests/e2e/run_selftest.sh
# Environment: QIM_WINDOWS_BUILD (default build/windows).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d /tmp/qim-runner-check.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/scenarios" "$WORK/state"
export QIM_SELFTEST_STATE=$WORK/state
failures=0

scenario() { cat >"$WORK/scenarios/$1.sh"; }

scenario fails_once <<'EOF'
# Stopped by a failing command the first time it runs, passing any later time.
if [[ ! -e $QIM_SELFTEST_STATE/fails_once ]]; then
    : >"$QIM_SELFTEST_STATE/fails_once"
    bash -c 'exit 3'
fi
EOF

# A start whose first try the driver ends with STATUS before the program existed, as Wine
# now and then ends it; the second try is the real one.
start_scenario() {
    scenario "$1" <<EOF
eval "real_start_once() \$(declare -f start_program_once | tail -n +2)"
first_try=1
start_program_once() {
    if ((first_try)); then
        first_try=0
        DRIVER_STATUS=$2
        return 1
    fi
    real_start_once "\$@"
}
start_program "\$MINIMAL_EXE"
running "\$LAST_JOB" || fail "minimal.exe is not running"
EOF
}
start_scenario start_retried 3
start_scenario start_retried_too 5
start_scenario start_refused 127

scenario passes <<'EOF'
expect_eq "$((1 + 1))" 2 "sum"
EOF

# run_case WHAT EXPECTED_STATUS SCENARIO... <<< "lines the output must hold, one a line"
run_case() {
    local what=$1 expected=$2 out status=0 line
    shift 2
    local wanted
    wanted=$(cat)
    rm -f "$QIM_SELFTEST_STATE"/*
    out=$(QIM_SCENARIO_DIR=$WORK/scenarios "$HERE/run.sh" "$@" 2>&1) || status=$?
    local ok=1
    if ((expected == 0 ? status != 0 : status == 0)); then
        echo "runner check '$what': exit status $status" >&2
        ok=0
    fi
    while IFS= read -r line; do
        [[ -z $line ]] && continue
        grep -qxF -- "$line" <<<"$(sed -E 's/ \([0-9]+ s\)$//' <<<"$out")" || {
            echo "runner check '$what': no line '$line'" >&2
            ok=0
        }
    done <<<"$wanted"
    # The count comes right before the closing line.
    [[ $(tail -n 2 <<<"$out" | head -n 1) == retried:* || $(tail -n 3 <<<"$out" | head -n 1) == retried:* ]] || {
        echo "runner check '$what': the count is not before the closing line" >&2
        ok=0
    }
    if ((ok)); then
        echo "PASS runner check: $what"
    else
        echo "FAIL runner check: $what; the run said:"
        sed 's/^/  /' <<<"$out"
        failures=$((failures + 1))
    fi
}

run_case "a failure is never run again; one scenario's start retry is counted" 1 \
    fails_once start_refused start_retried passes <<'EOF'
FAIL fails_once
FAIL start_refused
PASS start_retried
  retried 1 times:
    start of minimal.exe: the driver ended (status 3) before the program existed
PASS passes
retried: 1 (start_retried)
2 passed, 2 failed
EOF

run_case "two scenarios that needed a retry fail the run" 1 start_retried start_retried_too passes <<'EOF'
PASS start_retried
PASS start_retried_too
retried: 2 (start_retried, start_retried_too)
3 passed, 0 failed
run.sh: 2 scenarios needed a retry; more than one fails the run
EOF

run_case "one retry in a run that passes" 0 passes start_retried <<'EOF'
PASS passes
PASS start_retried
retried: 1 (start_retried)
2 passed, 0 failed
EOF

((failures == 0))
