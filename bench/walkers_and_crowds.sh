#!/usr/bin/env bash
# The cost of walkers and crowd agents, before and after a change, side by side in one run:
# the largest level's real-time factor on one core (taskset -c 0, the best of three runs),
# and the instructions per fixed step (callgrind, which does not depend on the machine's
# load) of the level as shipped, with 60 more walkers and of the kill-target level with 60
# crowd agents; from those, what one walker and one crowd agent add to a fixed step.
#
#   bench/walkers_and_crowds.sh REVISION
#
# REVISION (a commit, say the one before the change) is built in build/compare/before with
# this tree's bench/level_steps.cpp; this tree is built in build/release.
# SJ_BUILD_JOBS limits the builds' parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: bench/walkers_and_crowds.sh REVISION" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
jobs=${SJ_BUILD_JOBS:+-j "$SJ_BUILD_JOBS"}

before=build/compare/before
# The files keep their commit times, so a second run for the same revision rebuilds nothing.
revision=$(git rev-parse --verify "$1^{commit}")
if [ "$(cat "$before/.revision" 2>/dev/null)" != "$revision" ]; then rm -rf "$before"; fi
mkdir -p "$before"
git archive "$revision" | tar -x -C "$before"
echo "$revision" >"$before/.revision"
cp bench/level_steps.cpp "$before/bench/"
if ! grep -q level_steps "$before/bench/CMakeLists.txt"; then
    printf 'add_executable(level_steps level_steps.cpp)\ntarget_link_libraries(level_steps PRIVATE sj_flags sj_app)\n' \
        >>"$before/bench/CMakeLists.txt"
fi
(cd "$before" && cmake --preset release >/dev/null && cmake --build --preset release --target level_steps $jobs >/dev/null)
cmake --preset release >/dev/null
cmake --build --preset release --target level_steps $jobs >/dev/null

declare -A program=([before]="$before/build/release/bench/level_steps" [after]=build/release/bench/level_steps)
frames=300
shipped="--content content --scene Mode0Gameplay --level 14 --warmup 30 --frames $frames --seed 7"
walkers="$shipped --add-walkers 60"
agents="--content content --scene gameplay --level 15 --add-agents 51 --warmup 30 --frames $frames --seed 7"

# Instructions of the measured frames, and the fixed steps they hold.
count() {
    local log
    log=$(mktemp)
    # shellcheck disable=SC2086
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --collect-atstart=no \
        --toggle-collect='sj::runMeasuredFrames*' "$1" $2 >/dev/null 2>"$log"
    sed -n 's/^==[0-9]*== Collected : *//p' "$log"
    rm -f "$log"
}
# The best real-time factor of three runs on one core.
factor() {
    local best=0 f
    for _ in 1 2 3; do
        # shellcheck disable=SC2086
        f=$(taskset -c 0 "$1" $2 --frames 1500 2>/dev/null | sed -n 's/.*real-time factor \([0-9.]*\)x.*/\1/p')
        best=$(awk -v a="$best" -v b="$f" 'BEGIN { print (b > a ? b : a) }')
    done
    echo "$best"
}

# Mode0Gameplay runs 30 frames a second and gameplay 60, fixed steps 50 a second.
steps30=$((frames * 50 / 30))
steps60=$((frames * 50 / 60))
declare -A rt shippedI walkersI agentsI
for side in before after; do
    p=${program[$side]}
    rt[$side]=$(factor "$p" "$shipped")
    rt[$side-walkers]=$(factor "$p" "$walkers")
    rt[$side-agents]=$(factor "$p" "$agents")
    shippedI[$side]=$(count "$p" "$shipped")
    walkersI[$side]=$(count "$p" "$walkers")
    agentsI[$side]=$(count "$p" "$agents")
done

row() { printf '%-58s %14s %14s\n' "$@"; }
per() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", a / b }'; }
row "" "before" "after"
row "largest level, real-time factor on one core" "${rt[before]}x" "${rt[after]}x"
row "  with 60 more walkers" "${rt[before-walkers]}x" "${rt[after-walkers]}x"
row "kill-target level with 60 crowd agents" "${rt[before-agents]}x" "${rt[after-agents]}x"
row "largest level, instructions a fixed step" "$(per "${shippedI[before]}" $steps30)" "$(per "${shippedI[after]}" $steps30)"
row "  with 60 more walkers" "$(per "${walkersI[before]}" $steps30)" "$(per "${walkersI[after]}" $steps30)"
row "one walker, instructions a fixed step" \
    "$(per $((walkersI[before] - shippedI[before])) $((steps30 * 60)))" \
    "$(per $((walkersI[after] - shippedI[after])) $((steps30 * 60)))"
row "kill-target level with 60 agents, instructions a step" "$(per "${agentsI[before]}" $steps60)" "$(per "${agentsI[after]}" $steps60)"
row "one crowd agent (of 60), instructions a fixed step" \
    "$(per "${agentsI[before]}" $((steps60 * 60)))" "$(per "${agentsI[after]}" $((steps60 * 60)))"
