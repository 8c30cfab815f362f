#!/bin/sh
# Frame times of the game's largest levels in a 1280x720 window on two cores, at each
# graphics quality, as a machine without a graphics card draws them (Mesa's software
# renderer under Xvfb). The objective gameplay scene holds 30 fps, so read "work mean":
# the part of a frame spent working rather than waiting for the frame rate.
#
#   bench/level_frame_times.sh [PROGRAM] [SECONDS] [CORES]
#   (defaults: build/release/src/app/snapjaw, 10, 0,1)
set -eu
program=${1:-build/release/src/app/snapjaw}
seconds=${2:-10}
cores=${3:-0,1}
here=$(cd "$(dirname "$0")/.." && pwd)

run() {  # scene, saved keys without the quality, quality
    data=$(mktemp -d)
    printf '{%s,"GraphicsQuality":"%s"}\n' "$2" "$3" > "$data/saved-keys.json"
    line=$(taskset -c "$cores" env SDL_AUDIODRIVER=dummy \
        xvfb-run -a -s "-screen 0 1280x720x24" "$program" --content "$here/content" \
        --data-dir "$data" --scene "$1" --seconds "$seconds" --frame-stats 2>/dev/null | grep '^frame-stats' || true)
    printf '%-14s %-6s %s\n' "$1" "$3" "${line:-no figures (the run failed)}"
    rm -rf "$data"
}

for quality in high medium low; do
    # The last level of mode 0 and of the kill-target flow: the most people and props.
    run Mode0Gameplay '"Mode":0,"Level":14,"ConsentAd":1' "$quality"
    run gameplay '"levelselected":10,"level":10,"ConsentAd":1' "$quality"
done
