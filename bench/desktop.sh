#!/usr/bin/env bash
# Benchmark of the desktop app, headless (SDL's dummy video and audio drivers, the software renderer):
# the time to the first frame, the CPU share of one core while idling 10 s with autoplay off and while
# playing 10 s with autoplay on, and the peak resident memory.
# Usage: bench/desktop.sh [BUILD_DIR]   (default: build; tools/setup.sh builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app="$build/kwiba"
[ -x "$app" ] || { echo "no $app: build first (tools/setup.sh)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the app on a script that does not quit; prints its pid.
launch() {
  local script=$1 log=$2
  "$app" --timing --window 640x900 --seed 1 --store "$work/kwiba.store" --script "$script" > /dev/null 2> "$log" &
  echo $!
}

# CPU share of one core over 10 s after a 2 s settling time; also leaves the peak RSS in $work/rss.
measure() {
  local script=$1 pid t0 t1
  pid=$(launch "$script" "$work/log")
  sleep 2
  t0=$(cpu_ticks "$pid")
  sleep 10
  t1=$(cpu_ticks "$pid")
  awk '/VmHWM/ {print $2}' "/proc/$pid/status" >> "$work/rss"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN {printf "%.1f %%\n", 100 * d / hz / 10}'
}

# time to the first frame, from the moment the process is started, best and median of five
: > "$work/first"
printf 'until 30\n' > "$work/idle.kwiba"
for i in 1 2 3 4 5; do
  rm -f "$work/kwiba.store"
  start=$(date +%s%3N)
  pid=$(launch /dev/null "$work/first.log")
  for _ in $(seq 200); do grep -q "first frame" "$work/first.log" && break; sleep 0.01; done
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  at=$(sed -n 's/.* at \([0-9]*\) ms since the epoch/\1/p' "$work/first.log")
  echo $((at - start)) >> "$work/first"
done
sort -n "$work/first" | awk '{v[NR] = $1} END {printf "time to first frame: %d ms (median of 5; best %d ms)\n", v[3], v[1]}'

printf 'until 30\n' > "$work/idle.kwiba"
printf 'until 30\npress autostart\n' > "$work/play.kwiba"
echo "CPU, idle with autoplay off: $(measure "$work/idle.kwiba")"
echo "CPU, playing with autoplay on: $(measure "$work/play.kwiba")"
sort -n "$work/rss" | tail -1 | awk '{printf "peak RSS: %.1f MB\n", $1 / 1024}'
