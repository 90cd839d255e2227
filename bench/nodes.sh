#!/usr/bin/env bash
# Benchmark: whole-process times of mavnodes on all levels of freedoom2.wad and on MAP12 alone,
# at 1, 2 and all threads, and its start-up on a WAD with one tiny level. Runs are interleaved
# (each round runs every program once), best of RUNS rounds. When zdbsp is installed it is timed
# side by side (`zdbsp -R -t`, ZDBSP overrides the command) and the ratios are printed; so they are
# for REFERENCE=/path/to/another/mavnodes (an older build, say), whose output must be the same.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-7}
wad=/usr/share/games/doom/freedoom2.wad
all=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j 6 --target mavnodes >/dev/null
mavnodes=$PWD/build/release/mavnodes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

zdbsp=${ZDBSP:-}
if [ -z "$zdbsp" ] && command -v zdbsp >/dev/null; then zdbsp="zdbsp -R -t"; fi
reference=${REFERENCE:-}

# A main WAD with one square room: the start-up and the smallest build.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
name8() { printf "%-8s" "$1" | tr ' ' '\0'; }
tiny_wad() {
    { le16 64; le16 64; le16 0; le16 1; le16 7; } >things
    { for v in "0 0" "0 128" "128 128" "128 0"; do set -- $v; le16 $1; le16 $2; done; } >vertexes
    { for i in 0 1 2 3; do le16 $i; le16 $(((i + 1) % 4)); le16 1; le16 0; le16 0; le16 $i; le16 -1; done; } >linedefs
    { for i in 0 1 2 3; do le16 0; le16 0; name8 -; name8 -; name8 STARTAN3; le16 0; done; } >sidedefs
    { le16 0; le16 128; name8 FLOOR4_8; name8 CEIL3_5; le16 160; le16 0; le16 0; } >sectors
    local entries=(MAP01 THINGS LINEDEFS SIDEDEFS VERTEXES SEGS SSECTORS NODES SECTORS REJECT BLOCKMAP)
    local offset=12
    : >body
    : >directory
    for e in "${entries[@]}"; do
        local file=$(echo "$e" | tr 'A-Z' 'a-z') size=0
        if [ -f "$file" ]; then size=$(stat -c %s "$file"); cat "$file" >>body; fi
        { le32 $offset; le32 $size; name8 "$e"; } >>directory
        offset=$((offset + size))
    done
    { printf IWAD; le32 ${#entries[@]}; le32 $offset; cat body directory; } >tiny.wad
}
tiny_wad

# Wall time of one run of a command, in seconds (bash's own clock: no process of its own).
seconds() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.5f", b - a }'
}
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

declare -A best
# The work: name, then the command line after the program (OUT stands for the output file).
works=("freedoom2 all levels|$wad OUT" "MAP12 alone|$wad OUT MAP12" "start-up, tiny level|tiny.wad OUT")
for round in $(seq "$runs"); do
    for w in "${works[@]}"; do
        label=${w%%|*}
        args=${w#*|}
        for t in 1 2 "$all"; do
            [ "$label" = "start-up, tiny level" ] && [ "$t" != 1 ] && continue
            key="$label|$t"
            took=$(MAV2_THREADS=$t seconds "$mavnodes" ${args//OUT/new.wad})
            best["$key|mavnodes"]=$(min "$took" "${best["$key|mavnodes"]:-}")
            if [ -n "$reference" ]; then
                took=$(MAV2_THREADS=$t seconds "$reference" ${args//OUT/ref.wad})
                best["$key|reference"]=$(min "$took" "${best["$key|reference"]:-}")
                cmp -s new.wad ref.wad || { echo "different output from $reference: $label" >&2; exit 1; }
            fi
            if [ -n "$zdbsp" ] && [ "$label" != "start-up, tiny level" ]; then
                input=$wad
                if [ "$label" = "MAP12 alone" ]; then
                    [ -f map12.wad ] || "$mavnodes" "$wad" map12.wad MAP12 >/dev/null
                    input=map12.wad
                fi
                took=$(seconds $zdbsp -o zdbsp.wad "$input")
                best["$key|zdbsp"]=$(min "$took" "${best["$key|zdbsp"]:-}")
            fi
        done
    done
done

echo "mavnodes, whole-process wall times, best of $runs interleaved rounds ($all cores, load $(cut -d' ' -f1 /proc/loadavg))"
printf "%-22s %8s %10s" "work" "threads" "mavnodes"
[ -n "$reference" ] && printf " %10s %7s" "reference" "ratio"
[ -n "$zdbsp" ] && printf " %10s %7s" "zdbsp" "ratio"
echo
for w in "${works[@]}"; do
    label=${w%%|*}
    for t in 1 2 "$all"; do
        key="$label|$t"
        [ -n "${best["$key|mavnodes"]:-}" ] || continue
        m=${best["$key|mavnodes"]}
        printf "%-22s %8s %8.1f ms" "$label" "$t" "$(awk -v s="$m" 'BEGIN { print s * 1000 }')"
        for other in reference zdbsp; do
            [ -n "${best["$key|$other"]:-}" ] || continue
            o=${best["$key|$other"]}
            printf " %8.1f ms %7.2f" "$(awk -v s="$o" 'BEGIN { print s * 1000 }')" \
                "$(awk -v a="$m" -v b="$o" 'BEGIN { print a / b }')"
        done
        echo
    done
done
echo "goals: at most 0.6 of zdbsp at 1 thread, 0.4 at 2, 0.25 at all; start-up under 5 ms"

# The levels one by one (all threads), with the segs, sub-sectors, nodes, new Vertexes and depth.
echo
"$mavnodes" "$wad" new.wad >levels.txt
awk '/^level/ {print; next} /^MAP/ {print}' levels.txt
awk '/^MAP/ {segs += $4; subs += $5; nodes += $6; new += $3; if ($7 > depth) depth = $7}
     END {printf "\nsums: %d segs, %d sub-sectors, %d nodes, %d new Vertexes; deepest tree %d\n",
                 segs, subs, nodes, new, depth}' levels.txt
