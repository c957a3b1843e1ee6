#!/usr/bin/env bash
# Instructions a tick of the two autoplays that hold the machine's pace, counted by callgrind, which no
# other program running beside it disturbs: the no-win autoplay (kwiba_bench's BM_AutoplayWithoutWins)
# beside its goal of 440, and the random autoplay (BM_RandomAutoplay). Each is played for 100 games and
# for 3100, and the figure is the difference of the two counts over the difference of their ticks, which
# leaves the start-up out. The speed tricks' figures in the comments are this script's.
# Usage: bench/instructions_a_tick.sh [BUILD_DIR]   (default: build; a Release build, as tools/setup.sh makes)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
goal=440
driver="$build/kwiba_ticks_driver"

command -v valgrind > /dev/null || { echo "no valgrind: the count needs it (apt-get install valgrind)" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || { echo "no build in $build: build first (tools/setup.sh)" >&2; exit 1; }
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  echo "warning: $build is no Release build; its figures are not those of the goal" >&2
# The build defines the driver where it found valgrind: configured before valgrind came, it finds it now.
grep -q '^KWIBA_VALGRIND:FILEPATH=/' "$build/CMakeCache.txt" || cmake "$build" > /dev/null
cmake --build "$build" --target kwiba_ticks_driver > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Instructions and ticks of one run of the driver.
count() {
  local ticks
  ticks=$(valgrind --tool=callgrind --callgrind-out-file="$work/out" "$driver" "$1" "$2" 2> /dev/null)
  echo "$(sed -n 's/^summary: //p' "$work/out") $ticks"
}
for mode in nowin random; do
  read -r i0 t0 <<< "$(count "$mode" 100)"
  read -r i1 t1 <<< "$(count "$mode" 3100)"
  awk -v m="$mode" -v i0="$i0" -v t0="$t0" -v i1="$i1" -v t1="$t1" -v g="$goal" 'BEGIN {
    f = (i1 - i0) / (t1 - t0)
    if (m == "nowin") printf "no-win autoplay: %.1f instructions a tick (goal: at most %d)\n", f, g
    else printf "random autoplay: %.1f instructions a tick\n", f
  }'
done
