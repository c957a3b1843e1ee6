#!/usr/bin/env bash
# Builds the machine if needed (only what playing needs, quietly) and plays it in a window:
# tools/play.sh [kwiba options, see --help]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --play
exec build/kwiba "$@"
