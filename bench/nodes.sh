#!/usr/bin/env bash
# Benchmark: mavnodes rebuilding every level of freedoom2.wad; prints the total and per-level
# wall times with the segs, sub-sectors, nodes, new Vertexes and tree depth of each level.
# RUNS=N sets the number of timed runs (best one reported); THREADS=N also times N threads.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
wad=/usr/share/games/doom/freedoom2.wad
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j 8 --target mavnodes >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best wall time of $runs runs (seconds, measured around the whole process) and its output.
time_runs() {
    local best="" i start end took
    for i in $(seq "$runs"); do
        start=$(date +%s.%N)
        build/release/mavnodes "$wad" "$work/rebuilt.wad" >"$work/run.txt"
        end=$(date +%s.%N)
        took=$(echo "$end - $start" | bc -l)
        if [ -z "$best" ] || [ "$(echo "$took < $best" | bc -l)" = 1 ]; then
            best=$took
            cp "$work/run.txt" "$work/best.txt"
        fi
    done
    echo "$best"
}

echo "mavnodes on all levels of $wad ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg))"
total=$(time_runs)
printf "total wall time, best of %d runs: %.3f s (goal: under 0.8 s)\n\n" "$runs" "$total"
awk '/^level/ {print; next} /^MAP/ {print}' "$work/best.txt"
awk '/^MAP/ {segs += $4; subs += $5; nodes += $6; new += $3; if ($7 > depth) depth = $7}
     END {printf "\nsums: %d segs, %d sub-sectors, %d nodes, %d new Vertexes; deepest tree %d\n",
                 segs, subs, nodes, new, depth}' "$work/best.txt"
if [ -n "${THREADS:-}" ]; then
    one=$(MAV2_THREADS=$THREADS time_runs)
    printf "with MAV2_THREADS=%s: %.3f s\n" "$THREADS" "$one"
fi
