#!/usr/bin/env bash
# The web build's game logic against the native build's: each level's play-through script
# (the native suite's, tests/fixtures/level_play) is played headless by both programs from
# the same saved keys, and what they print, log and save must be the same bytes.
#
#   scripts/web/test.sh NATIVE_SNAPJAW WEB_BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
native="$1"
web="$2/src/app/snapjaw_node.js"
[ -x "$native" ] || { echo "web test: no native program at $native" >&2; exit 2; }
[ -f "$web" ] || { echo "web test: no web build at $web (cmake --build --preset web)" >&2; exit 2; }
export NODE_PATH=/usr/share/nodejs
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# level, the saved keys it starts from, the script that plays it
cases=(
    '0|{"TotalEarning": 25, "Mode": 0, "Level": 0}|level0_to_success.txt'
    '5|{"Mode": 0, "Level": 5, "UnlockedLevel0": 5}|level5_boar_to_success.txt'
    '7|{"Mode": 0, "Level": 7, "UnlockedLevel0": 7}|level7_two_cats_to_success.txt'
    '11|{"Mode": 0, "Level": 11, "UnlockedLevel0": 11}|level11_invisible_cats_to_success.txt'
    '13|{"Mode": 0, "Level": 13, "UnlockedLevel0": 13}|level13_boar_and_cat_to_success.txt'
    '14|{"Mode": 0, "Level": 14, "UnlockedLevel0": 14}|level14_to_success.txt'
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r level keys script <<<"$c"
    for side in native web; do
        d="$work/$level/$side"
        mkdir -p "$d/data"
        printf '%s' "$keys" >"$d/data/saved-keys.json"
        args=(--headless --content "$root/content" --data-dir "$d/data" --scene Mode0Gameplay --seed 1
              --script "$root/tests/fixtures/level_play/$script")
        set +e
        if [ "$side" = native ]; then
            "$native" "${args[@]}" >"$d/out" 2>"$d/err"
        else
            node "$web" "${args[@]}" >"$d/out" 2>"$d/err"
        fi
        echo $? >"$d/status"
        set -e
        # The log names the data folder, which differs between the two runs.
        sed "s|$d/data|DATA|g" "$d/data/snapjaw.log" >"$d/log" 2>/dev/null || : >"$d/log"
        sed -i "s|$d/data|DATA|g" "$d/err"
    done
    n="$work/$level/native" w="$work/$level/web"
    problem=""
    [ "$(cat "$n/status")" = 0 ] || problem+=" native run failed ($(cat "$n/status"));"
    for f in status out err log data/saved-keys.json; do
        cmp -s "$n/$f" "$w/$f" || problem+=" $f differs;"
    done
    if ! grep -q "Level Complete" "$n/log"; then problem+=" the level was not completed;"; fi
    if [ -n "$problem" ]; then
        echo "web test: level $level ($script):$problem" >&2
        for f in out err log data/saved-keys.json; do
            cmp -s "$n/$f" "$w/$f" || diff -u "$n/$f" "$w/$f" | head -20 >&2 || true
        done
        failed=1
    else
        echo "web test: level $level plays the same in the web build ($(wc -l <"$n/out") lines, keys $(tr -d ' \n' <"$n/data/saved-keys.json" | head -c 80))"
    fi
done
exit $failed
