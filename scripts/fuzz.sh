#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under the address and undefined-behaviour
# sanitizers (build/fuzz) and runs each for SJ_FUZZ_SECONDS (30 by default) on its seed
# corpus in tests/fuzz/<name>/. Inputs the fuzzer finds go to build/fuzz/corpus, never into
# the repository; an input that crashes is kept in build/fuzz/crashes/<name>/ and fails the
# run. Every crash found belongs in the seed corpus once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${SJ_FUZZ_SECONDS:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz ${SJ_BUILD_JOBS:+-j "$SJ_BUILD_JOBS"}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in scene_loader saved_keys script navmesh png jpeg art_cache; do
    corpus=build/fuzz/corpus/$target
    crashes=build/fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    dict=()
    if [ -f "tests/fuzz/$target.dict" ]; then dict=(-dict="tests/fuzz/$target.dict"); fi
    log=build/fuzz/$target.log
    if ! "build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$crashes/" \
        "${dict[@]}" "$corpus" "tests/fuzz/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target: FAILED; the input is in $crashes/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no crash"
done
