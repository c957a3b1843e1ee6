#!/usr/bin/env bash
# Installs what the build needs (Debian packages) when it is missing, then configures and builds.
# Usage: [KWIBA_BUILD_DIR=DIR] tools/setup.sh [extra cmake options]   (DIR: the build folder, build/ by default)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-mixer-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core
          clang-14 libclang-rt-14-dev libstk-dev stk
          libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev)
packages+=(xvfb xdotool)  # the desktop tests' bare X server, and a player's keys on it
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
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=${KWIBA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" > /dev/null
cmake --build "$build" -j"$(nproc)"
