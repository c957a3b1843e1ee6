#!/usr/bin/env bash
# Installs what the build needs (Debian packages) when it is missing, then configures and builds.
# Usage: [KWIBA_BUILD_DIR=DIR] [KWIBA_BUILD_TARGETS="T..."] tools/setup.sh [--play] [extra cmake options]
# (DIR: the build folder, build/ by default; the targets: what is built, everything by default)
# --play: only what playing needs (tools/play.sh): the app with its sounds and its HTTP module, built
# quietly; the tests, the benchmarks and the server are left out, and so are the packages only they need.
set -euo pipefail
cd "$(dirname "$0")/.."

play=0
if [ "${1:-}" = --play ]; then
  play=1
  shift
fi

# What playing needs ...
packages=(g++ cmake make pkg-config
          libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core
          libstk-dev stk
          libcurl4-openssl-dev)
# ... and what the tests, the sanitizer and fuzz builds, the benchmarks and the server need besides.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
               clang-14 libclang-rt-14-dev
               libmicrohttpd-dev libsqlite3-dev)
test_packages+=(xvfb xdotool)  # the desktop tests' bare X server, and a player's keys on it
[ "$play" = 1 ] || packages+=("${test_packages[@]}")

# Runs a command with its output in a log, which is shown whole only when the command fails.
quietly() {
  local log=$1
  shift
  "$@" > "$log" 2>&1 || { local status=$?; cat "$log" >&2; exit "$status"; }
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
      echo "tools/setup.sh: these packages are missing, and installing them needs root or sudo: ${missing[*]}" >&2
      echo "As root, run:  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  install_missing() {
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  }
  if [ "$play" = 1 ]; then
    log=$(mktemp)
    quietly "$log" install_missing
    rm -f "$log"
  else
    install_missing
  fi
fi

build=${KWIBA_BUILD_DIR:-build}
if [ "$play" = 0 ]; then
  # everything (or the targets asked for), also in a folder that a play build configured without the tests
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKWIBA_TESTS=ON -DKWIBA_BENCH=ON -DKWIBA_SERVER=ON "$@" > /dev/null
  cmake --build "$build" -j"$(nproc)" ${KWIBA_BUILD_TARGETS:+--target $KWIBA_BUILD_TARGETS}
  exit
fi
# A folder that is configured already keeps what it builds (a whole one stays whole): playing builds
# only the app there, and the build itself configures anew where the CMake files changed.
if [ ! -f "$build/CMakeCache.txt" ] || [ $# -gt 0 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKWIBA_TESTS=OFF -DKWIBA_BENCH=OFF -DKWIBA_SERVER=OFF "$@" > /dev/null
fi
# The build's log goes to a file, and the line that says so comes with its first line that builds
# anything: a build with nothing to do only finds its targets up to date, and says nothing.
log_saying_when_building() {
  local log=$1 line said=0
  : > "$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$log"
    if [ "$said" = 0 ] && [[ ! $line =~ Built\ target\ |^ninja:\ no\ work\ to\ do ]]; then
      echo "Building kwiba in $build/ (the first time takes a minute or two) ..."
      said=1
    fi
  done
}
mkdir -p "$build"
log="$build/play-build.log"
cmake --build "$build" -j"$(nproc)" --target kwiba 2>&1 | log_saying_when_building "$log" ||
  { status=$?; cat "$log" >&2; exit "$status"; }
