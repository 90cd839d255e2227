#!/usr/bin/env bash
# Prints how long mav2 takes from start to its prompt, and how long B takes on freedoom2.wad
# next to cp of the same file. Goals: prompt under 50 ms; B within twice the time of cp.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
wad=/usr/share/games/doom/freedoom2.wad
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 8 --target mav2 >/dev/null
mav2="$build/mav2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
export MAV2_DISPLAY=headless
runs=${RUNS:-20}

# Milliseconds of the best of $runs runs of a command (the least disturbed by other work).
best_ms() {
    local best=""
    for _ in $(seq "$runs"); do
        local start end ms
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    printf '%d.%03d' $((best / 1000)) $((best % 1000))
}

to_prompt() { echo q | "$mav2" -w "$wad"; }
build_wad() { printf 'b new.wad\nq\n' | "$mav2" -w "$wad"; }
copy_wad() { cp "$wad" copy.wad; }

echo "freedoom2.wad: $(stat -c %s "$wad") bytes, best of $runs runs"
p=$(best_ms to_prompt)
printf 'start to prompt (and quit):   %s ms   (goal < 50 ms)\n' "$p"
b=$(best_ms build_wad)
c=$(best_ms copy_wad)
printf 'session with B NEW.WAD:       %s ms\n' "$b"
awk -v b="$b" -v p="$p" 'BEGIN { printf "B alone (minus start-up):     %.3f ms\n", b - p }'
printf 'cp of the same file:          %s ms\n' "$c"
awk -v b="$b" -v p="$p" -v c="$c" 'BEGIN { printf "B / cp:                       %.2f   (goal <= 2; %.2f with start-up)\n", (b - p) / c, b / c }'
