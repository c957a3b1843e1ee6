#!/usr/bin/env bash
# The pace of a whole kwiba-sim process: start-up, Autostart pressed, then TICKS ticks of autoplay (20
# million by default), timed from outside, beside the pace of kwiba_bench's autoplay without wins and
# the goal that the process keeps within 1.2 times of it, and beside the same games inside one process.
# Usage: bench/sim_pace.sh [BUILD_DIR] [TICKS]   (default: build, 20000000)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ticks=${2:-20000000}
sim="$build/kwiba-sim"
bench="$build/kwiba_bench"
[ -x "$sim" ] || { echo "no $sim: build first (tools/setup.sh)"; exit 1; }

goal_ratio=1.2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'until 30\npress autostart\ntick %s\nstep\n' "$ticks" > "$work/autoplay.kwiba"

start=$(date +%s.%N)
"$sim" "$work/autoplay.kwiba" > "$work/out"
end=$(date +%s.%N)
sim_pace=$(awk -v t="$ticks" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", t / (b - a) }')
echo "kwiba-sim: $ticks ticks in $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') s, $sim_pace ticks/s ($(cat "$work/out"))"

[ -x "$bench" ] || { echo "no $bench: the benchmark's pace is not compared"; exit 0; }
bench_pace=$("$bench" --benchmark_filter='^BM_AutoplayWithoutWins' --benchmark_format=json |
  sed -n 's/.*"ticks_per_s": \([0-9.e+]*\).*/\1/p' | head -1)
awk -v s="$sim_pace" -v b="$bench_pace" -v g="$goal_ratio" 'BEGIN {
  printf "kwiba_bench BM_AutoplayWithoutWins: %.0f ticks/s; the benchmark is %.2f times the process (goal: at most %.1f)\n", b, b / s, g
}'
# The script's autoplay draws its games at random, wins and all, so the no-win benchmark runs lighter
# games than the process does: the same games inside one process show what the process itself costs.
same_pace=$("$bench" --benchmark_filter='^BM_RandomAutoplay' --benchmark_format=json |
  sed -n 's/.*"ticks_per_s": \([0-9.e+]*\).*/\1/p' | head -1)
awk -v s="$sim_pace" -v b="$same_pace" 'BEGIN {
  printf "kwiba_bench BM_RandomAutoplay (the same games): %.0f ticks/s; it is %.2f times the process\n", b, b / s
}'
