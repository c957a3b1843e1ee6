#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang in build-fuzz/ and runs each for a fixed time
# (25 s by default); a crash, a hang or a store that does not read back fails. What a run finds is kept
# in build-fuzz/tests/fuzz/ (corpus/ and the failing inputs), so later runs start from it.
# Usage: tools/fuzz.sh [SECONDS]   (after tools/setup.sh has installed the packages)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
export ASAN_OPTIONS=allow_addr2line=1 UBSAN_OPTIONS=print_stacktrace=1:allow_addr2line=1
CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DKWIBA_WERROR=ON -DKWIBA_FUZZ=ON \
  -DKWIBA_DESKTOP=OFF -DKWIBA_FUZZ_SECONDS="$seconds" > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target kwiba_fuzz
ctest --test-dir build-fuzz -R '^fuzz\.' --output-on-failure -j2
