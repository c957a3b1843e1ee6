#!/usr/bin/env bash
# Builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh -DKWIBA_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
