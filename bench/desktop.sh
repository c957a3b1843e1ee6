#!/usr/bin/env bash
# Benchmark of the desktop app: the time to the first frame and what that frame shows, the time from a
# quit to the process end, the CPU share of one core while idling 10 s with autoplay off and while
# playing 10 s with autoplay on, and the peak resident memory, each beside its goal. It runs headless on SDL's dummy video and audio drivers (the software renderer),
# then, where Xvfb is installed, in a virtual X server, whose own CPU share is counted with the app's.
# Usage: bench/desktop.sh [BUILD_DIR]   (default: build; tools/setup.sh builds it)
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$0")/.."
build=${1:-build}
app="$build/kwiba"
[ -x "$app" ] || { echo "no $app: build first (tools/setup.sh)"; exit 1; }

# the goals the figures are held against
goal_first_ms=50
goal_idle_pct=1.0
goal_quit_ms=300

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The pid of the X server this shell draws on (the Xvfb that the run without one started), or nothing.
xserver=${KWIBA_BENCH_XSERVER:-}
server_ticks() { if [ -n "$xserver" ]; then cpu_ticks "$xserver"; else echo 0; fi; }

# Starts the app on a script that does not quit; prints its pid.
launch() {
  local script=$1 log=$2
  "$app" --timing --window 640x900 --seed 1 --store "$work/kwiba.store" --script "$script" > /dev/null 2> "$log" &
  echo $!
}

# Waits until the app has ended: it writes its last save at the end and holds the store until then (it
# is no child of this shell, so wait cannot tell). An ended process that its new parent has not reaped
# yet counts as ended: some machines' first process reaps orphans only every second or two.
gone() {
  local stat
  while read -r stat 2> /dev/null < "/proc/$1/stat"; do
    stat=${stat##*) }
    [ "${stat%% *}" != Z ] || return 0
    sleep 0.002
  done
}
stop() {
  kill "$1" 2> /dev/null || true
  gone "$1"
}
now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }

# CPU shares of one core (app, X server) over 10 s after a 2 s settling time; also leaves the peak RSS
# in $work/rss.
measure() {
  local script=$1 pid t0 t1 x0 x1
  pid=$(launch "$script" "$work/log")
  sleep 2
  t0=$(cpu_ticks "$pid")
  x0=$(server_ticks)
  sleep 10
  t1=$(cpu_ticks "$pid")
  x1=$(server_ticks)
  awk '/VmHWM/ {print $2}' "/proc/$pid/status" >> "$work/rss"
  stop "$pid"
  awk -v d=$((t1 - t0)) -v x=$((x1 - x0)) -v hz="$hz" 'BEGIN {print 100 * d / hz / 10, 100 * x / hz / 10}'
}

# "app A %" or, under X, "app A % + X server B % = C %"; with the goal beside it where one is given.
report() {
  local label=$1 goal=$2 app_pct server_pct
  read -r app_pct server_pct < <(measure "$3")
  awk -v l="$label" -v a="$app_pct" -v x="$server_pct" -v g="$goal" -v under_x="$xserver" 'BEGIN {
    if (under_x != "") s = sprintf("app %.1f %% + X server %.1f %% = %.1f %%", a, x, a + x); else s = sprintf("%.1f %%", a)
    if (g != "") s = s sprintf("   (goal: at most %s %%%s)", g, under_x != "" ? ", app and X server together" : "")
    printf "%s: %s\n", l, s
  }'
}

if [ -n "$xserver" ]; then
  echo "-- under Xvfb (SDL's x11 video driver)"
else
  echo "-- headless (SDL's dummy video driver)"
  export SDL_VIDEODRIVER=dummy
fi

# time to the first frame, from the moment the process is started, best and median of five; a sixth
# start, not timed since it writes the frame as a PNG before it shows it, leaves the frame it showed
: > "$work/first"
for i in 1 2 3 4 5 6; do
  rm -f "$work/kwiba.store"
  start=$(date +%s%3N)
  pid=$(KWIBA_FIRST_FRAME=$([ "$i" = 6 ] && echo "$work/first.png") launch /dev/null "$work/first.log")
  for _ in $(seq 200); do grep -q "first frame" "$work/first.log" && break; sleep 0.01; done
  stop "$pid"
  at=$(sed -n 's/.*first frame.* at \([0-9]*\) ms since the epoch/\1/p' "$work/first.log")
  [ "$i" = 6 ] || echo $((at - start)) >> "$work/first"
done
sort -n "$work/first" | awk -v g="$goal_first_ms" -v under_x="$xserver" '{v[NR] = $1} END {
  printf "time to first frame: %d ms (median of 5; best %d ms)", v[3], v[1]
  if (under_x != "") printf "   (goal: at most %d ms under Xvfb)", g
  printf "\n"
}'

# What the first frame shows: the lit digits of the three displays and the logo's letters, where
# ImageMagick can count them (a frame of the start-up's first ticks has blank displays, or no face).
lit_pixels() {  # IMAGE WxH+X+Y AWK_CONDITION_ON_r_g_b
  convert "$1" -crop "$2" +repage txt:- | awk -F'[(),]' 'NR > 1 {r = $3; g = $4; b = $5; if ('"$3"') n++} END {print n + 0}'
}
if [ ! -s "$work/first.png" ]; then
  echo "first frame: not written (this build has no KWIBA_FIRST_FRAME)"
elif ! command -v convert > /dev/null; then
  echo "first frame: not checked (ImageMagick's convert is missing)"
else
  coin_store=$(lit_pixels "$work/first.png" 120x50+275+0 'r > 180 && g < 120')
  credit=$(lit_pixels "$work/first.png" 240x50+400+0 'g > 180 && r < 120')
  logo=$(lit_pixels "$work/first.png" 240x60+200+80 'r > 200 && g > 150 && b < 90')
  if [ "$logo" -le 50 ]; then
    verdict="no face"
  elif [ "$coin_store" -le 50 ] || [ "$credit" -le 50 ]; then
    verdict="blank displays"
  else
    verdict="the whole face, its displays drawn"
  fi
  echo "first frame: $verdict (lit pixels: coin store $coin_store, credit $credit, logo $logo)"
fi

# The time from a quit to the process end, median and worst: the settings window's BEENDEN at the
# script's end, in the app's first moment while its sounds are still being made, five times; SIGTERM at
# moments from the first frame on, while the sounds are made and once they are.
printf 'until 30\npress menu\ntick 12\nwindow quit\n' > "$work/quit.kwiba"
: > "$work/quit"
for i in 1 2 3 4 5; do
  rm -f "$work/kwiba.store"
  pid=$(launch "$work/quit.kwiba" "$work/quit.log")
  gone "$pid"
  end=$(now_ms)
  at=$(sed -n 's/.*quit at \([0-9]*\) ms since the epoch/\1/p' "$work/quit.log")
  [ -n "$at" ] || { echo "BEENDEN to process end: not measured (this build does not report its quit)"; break; }
  echo $((end - at)) >> "$work/quit"
done
: > "$work/term"
for delay in 0 0.2 0.4 0.6 0.9 1.3 2; do
  rm -f "$work/kwiba.store"
  pid=$(launch /dev/null "$work/term.log")
  for _ in $(seq 200); do grep -q "first frame" "$work/term.log" && break; sleep 0.01; done
  sleep "$delay"
  at=$(now_ms)
  stop "$pid"
  echo $(($(now_ms) - at)) >> "$work/term"
done
for kind in quit term; do
  [ -s "$work/$kind" ] || continue
  sort -n "$work/$kind" | awk -v g="$goal_quit_ms" -v k="$kind" '{v[NR] = $1} END {
    printf "%s to process end: %d ms (median of %d; worst %d ms)   (goal: at most %d ms)\n",
           k == "quit" ? "BEENDEN" : "SIGTERM", v[int((NR + 1) / 2)], NR, v[NR], g
  }'
done

printf 'until 30\n' > "$work/idle.kwiba"
printf 'until 30\npress autostart\n' > "$work/play.kwiba"
report "CPU, idle with autoplay off" "$([ -n "$xserver" ] && echo "$goal_idle_pct")" "$work/idle.kwiba"
report "CPU, playing with autoplay on" "" "$work/play.kwiba"
sort -n "$work/rss" | tail -1 | awk '{printf "peak RSS: %.1f MB\n", $1 / 1024}'

# the same once more in a virtual X server, where Xvfb is installed; it takes a free display itself and
# names it once it accepts clients, so that any number of benchmarks and tests share the machine
if [ -z "$xserver" ] && command -v Xvfb > /dev/null; then
  Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  trap 'kill "$xvfb" 2> /dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 3000); do
    [ -s "$work/display" ] && [ -z "$(tail -c 1 "$work/display")" ] && break
    kill -0 "$xvfb" 2> /dev/null || break  # it ended without a display
    sleep 0.01
  done
  [ -s "$work/display" ] || { echo "Xvfb did not come up:"; cat "$work/xvfb.log"; exit 1; }
  env -u SDL_VIDEODRIVER DISPLAY=":$(cat "$work/display")" KWIBA_BENCH_XSERVER=$xvfb "$self" "$build"
fi
