#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset, clang) and runs each for SECONDS
# seconds over its committed corpus in tests/fuzz/corpus/<target>/. New interesting inputs
# go to build-fuzz/corpus/<target>/ and anything that breaks a property or crashes to
# build-fuzz/findings/<target>/; neither touches the committed corpus. A finding is
# minimised (fuzz_<target> -minimize_crash=1 -runs=10000 FILE), committed as a corpus file
# and fixed. Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

tools/install-deps.sh --fuzz
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

status=0
summary=()
for target in textfile listselection mediacommands familyarchive wavlevels singleinstance gamesettings picturecachefile; do
    work=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    log=build-fuzz/fuzz-$target.log
    mkdir -p "$work" "$findings"
    echo "== fuzz_$target for ${seconds}s"
    if ! build-fuzz/tests/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$target" \
            > "$log" 2>&1; then
        status=1
        tail -n 40 "$log"
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    found=$(find "$findings" -type f | wc -l)
    summary+=("fuzz_$target: ${runs:-?} executions, $found finding(s) in $findings")
done
printf '%s\n' "${summary[@]}"
exit $status
