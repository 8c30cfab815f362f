#!/bin/sh
# Frame times of the game's largest levels in a 1280x720 window on two cores, at each
# graphics quality, as a machine without a graphics card draws them (Mesa's software
# renderer under Xvfb). Each run plays: it closes the level's mission statement and
# steers the crocodile ahead, so the figures are of play, not of a menu over the level.
# The objective gameplay scene holds 30 fps, so read "work mean": the part of a frame
# spent working rather than waiting for the frame rate. "cpu mean" is the processor time
# the program used per frame (all its threads, the software renderer's included): steadier
# than the clock on a machine that is busy with other work. "run cpu per frame" is the same
# taken from outside over the whole run, start-up included, for programs without the figure.
#
# Several programs (say a build of an older commit and the current one) are measured
# side by side: every level and quality runs each program in turn, ROUNDS times over.
#
#   bench/level_frame_times.sh [-s SECONDS] [-c CORES] [-r ROUNDS] [-q "QUALITIES"] [PROGRAM ...]
#   (defaults: 10 seconds, cores 0,1, 1 round, "high medium low", build/release/src/app/snapjaw)
set -eu
seconds=10
cores=0,1
rounds=1
qualities="high medium low"
while getopts s:c:r:q: opt; do
    case $opt in
        s) seconds=$OPTARG ;;
        c) cores=$OPTARG ;;
        r) rounds=$OPTARG ;;
        q) qualities=$OPTARG ;;
        *) echo "usage: $0 [-s SECONDS] [-c CORES] [-r ROUNDS] [-q QUALITIES] [PROGRAM ...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build/release/src/app/snapjaw
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The last level of mode 0: close the mission statement, walk up the lane of sunbathers.
cat > "$work/objective.txt" <<'STEPS'
wait 2
tap Canvas/MissionPanel/OkButton
wait 0.5
axis Vertical 0.5
wait 3600
STEPS
# The kill-target level with the most people: start it and run up the beach.
cat > "$work/killtarget.txt" <<'STEPS'
wait 0.5
tap Canvas/ObjectivePanel/PlayButton
wait 0.3
axis Vertical 0.6
wait 3600
STEPS

run() {  # program, scene, saved keys without the quality, quality, steps
    data="$work/data"
    rm -rf "$data"
    mkdir -p "$data"
    printf '{%s,"GraphicsQuality":"%s"}\n' "$3" "$4" > "$data/saved-keys.json"
    timer=
    [ -x /usr/bin/time ] && timer=/usr/bin/time
    out=$(taskset -c "$cores" env SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 1280x720x24" ${timer:+$timer -f "cpu-seconds %U %S"} "$1" --content "$here/content" \
        --data-dir "$data" --scene "$2" --seconds "$seconds" --script "$5" --frame-stats 2>&1 || true)
    line=$(printf '%s\n' "$out" | grep '^frame-stats' | sed 's/^frame-stats: //; s/; first frame after.*//' || true)
    # Programs older than the "cpu mean" figure are compared by the processor time of the
    # whole run (start-up included) over its frames.
    frames=$(printf '%s\n' "$line" | sed -n 's/^frames \([0-9]*\),.*/\1/p')
    cpu=$(printf '%s\n' "$out" | awk '/^cpu-seconds/ {print $2 + $3}')
    run_cpu=$(awk -v c="${cpu:-0}" -v f="${frames:-0}" 'BEGIN { if (f > 0) printf "%.1f", c * 1000 / f; else print "?" }')
    printf '%s  %-14s %-6s %s; run cpu per frame %s ms\n' "$1" "$2" "$4" "${line:-no figures (the run failed)}" "$run_cpu"
}

round=1
while [ "$round" -le "$rounds" ]; do
    for quality in $qualities; do
        for program in "$@"; do
            run "$program" Mode0Gameplay '"Mode":0,"Level":14,"UnlockedLevel0":14,"ConsentAd":1' "$quality" "$work/objective.txt"
        done
        for program in "$@"; do
            run "$program" gameplay '"levelselected":10,"level":10,"ConsentAd":1' "$quality" "$work/killtarget.txt"
        done
    done
    round=$((round + 1))
done
