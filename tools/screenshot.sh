#!/usr/bin/env bash
# Makes the README's picture of the face, docs/face.png, with the desktop app run headless on
# docs/face.kwiba (builds first if needed).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/kwiba ] || tools/setup.sh --play
store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
  build/kwiba --window 640x900 --seed 4 --store "$store/kwiba.store" --script docs/face.kwiba
echo "docs/face.png written"
