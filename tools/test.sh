#!/usr/bin/env bash
# Builds with warnings as errors and runs every test, then the same suite built with AddressSanitizer
# and UBSan, then the tests of the parts that run threads built with ThreadSanitizer, then the fuzz
# targets for a short fixed time. Each build has a folder of its own (build-test/, build-asan/,
# build-tsan/, build-fuzz/), so none of them reconfigures the build/ of tools/play.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
KWIBA_BUILD_DIR=build-test tools/setup.sh -DKWIBA_WERROR=ON
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
tools/test_sanitized.sh
tools/test_threads.sh
tools/fuzz.sh
