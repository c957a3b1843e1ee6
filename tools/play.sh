#!/usr/bin/env bash
# Builds the machine if needed and plays it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec build/kwiba-sim demo/startup.kwiba
