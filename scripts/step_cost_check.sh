#!/usr/bin/env bash
# Counts the instructions of the game's frames in fixed headless runs of the largest
# level (bench/level_steps under callgrind: a fixed seed and frame count, nobody at the
# controls, counting only the measured frames) and compares them with the figures in
# bench/step_cost_baseline.txt. Fails when a run costs 20 % more than its baseline; prints
# every figure either way. Instruction counts do not depend on the machine's load, so the
# check is stable where a timing would not be.
#
# The counts are those of the release build (build/release), which this script builds:
# the sanitizer build runs many times slower and is no measure of the game's cost.
#
# After a change that makes a step cheaper, or one whose extra cost is wanted, write the
# new figures into the baseline and commit them with the change:
#   scripts/step_cost_check.sh --update
# SJ_BUILD_JOBS limits the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
baseline=bench/step_cost_baseline.txt
limit_percent=20
update=0
if [ "${1:-}" = "--update" ]; then update=1; fi
command -v valgrind >/dev/null || { echo "step cost: valgrind is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

cmake --preset release >/dev/null
cmake --build --preset release --target level_steps ${SJ_BUILD_JOBS:+-j "$SJ_BUILD_JOBS"} >/dev/null

# name, then the program's arguments. Frames are the scene's own length (1/30 s in the
# objective scenes, so 300 frames are 500 fixed steps).
runs=(
    "largest-level|--scene Mode0Gameplay --level 14 --warmup 30 --frames 300 --seed 7"
    "largest-level-60-walkers|--scene Mode0Gameplay --level 14 --add-walkers 60 --warmup 30 --frames 300 --seed 7"
    "kill-target-level-60-agents|--scene gameplay --level 15 --add-agents 51 --warmup 30 --frames 300 --seed 7"
)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
declare -A measured
for run in "${runs[@]}"; do
    name=${run%%|*}
    args=${run#*|}
    # shellcheck disable=SC2086 # the arguments are words
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.cg" --collect-atstart=no \
        --toggle-collect='sj::runMeasuredFrames*' build/release/bench/level_steps $args \
        >"$out/$name.txt" 2>"$out/$name.log" || { cat "$out/$name.log" >&2; exit 1; }
    count=$(sed -n 's/^==[0-9]*== Collected : *//p' "$out/$name.log")
    if [ -z "$count" ] || [ "$count" -eq 0 ]; then
        echo "step cost: $name counted no instructions" >&2
        cat "$out/$name.log" >&2
        exit 1
    fi
    measured[$name]=$count
done

if [ "$update" = 1 ]; then
    {
        echo "# Instructions of the measured frames of each run of scripts/step_cost_check.sh"
        echo "# (release build, callgrind). Written by: scripts/step_cost_check.sh --update"
        for run in "${runs[@]}"; do name=${run%%|*}; echo "$name ${measured[$name]}"; done
    } >"$baseline"
    echo "step cost: baseline written to $baseline"
fi

for run in "${runs[@]}"; do
    name=${run%%|*}
    now=${measured[$name]}
    was=$(awk -v n="$name" '$1 == n { print $2 }' "$baseline" 2>/dev/null || true)
    if [ -z "$was" ]; then
        echo "step cost: $name: $now instructions, no baseline (run scripts/step_cost_check.sh --update)"
        failed=1
        continue
    fi
    percent=$(awk -v a="$now" -v b="$was" 'BEGIN { printf "%+.1f", (a - b) * 100 / b }')
    verdict=ok
    if awk -v a="$now" -v b="$was" -v l="$limit_percent" 'BEGIN { exit !(a > b * (1 + l / 100)) }'; then
        verdict="FAILED: more than $limit_percent % above the baseline"
        failed=1
    fi
    echo "step cost: $name: $now instructions, $((now / 300)) a frame (baseline $was, $percent %) $verdict"
done
exit $failed
