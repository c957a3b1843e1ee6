#!/usr/bin/env bash
# The whole suite built with clang's AddressSanitizer and UBSan in build-asan/ and run: a memory fault,
# a leak or undefined behaviour fails the test it happens in. Leaks inside system libraries that keep
# caches for the life of the process are listed in tools/lsan.supp.
# Usage: tools/test_sanitized.sh [ctest options]
set -euo pipefail
cd "$(dirname "$0")/.."
# allow_addr2line: readable stacks where llvm-symbolizer (package llvm-14) is not installed
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:allow_addr2line=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:allow_addr2line=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
# the options are exported before the build: it runs the test programs to list their tests
CXX=clang++-14 KWIBA_BUILD_DIR=build-asan tools/setup.sh -DKWIBA_WERROR=ON -DKWIBA_SANITIZE=ON
# This test gives the app six seconds of wall clock to synthesise and play the coin sound; the sound
# synthesis takes about ten times longer under the sanitizers, so there it would only measure speed.
timed='^DesktopApp\.SoundsReachTheAudioDeviceAtTheMasterVolume$'
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E "$timed" "$@"
