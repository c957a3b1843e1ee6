#!/usr/bin/env bash
# The parts that run threads, built with clang's ThreadSanitizer in build-tsan/, and the tests that
# drive them: the server (its workers, the connections' deadlines, the database's group commit) and its
# HTTP client, which are the tests labelled threads, then the store's writer and the sounds' threads. A
# data race or a lock-order inversion ends the program at once with status 66, so a server that a
# test started fails that test too.
# Usage: tools/test_threads.sh [ctest options]
set -euo pipefail
cd "$(dirname "$0")/.."
# allow_addr2line: readable stacks where llvm-symbolizer (package llvm-14) is not installed
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:allow_addr2line=1
# clang 14's ThreadSanitizer finds no room for its shadow memory where the kernel spreads the mappings
# over more than 28 bits (vm.mmap_rnd_bits is 32 on some kernels): there its programs run unspread.
run=()
[ "$(cat /proc/sys/vm/mmap_rnd_bits 2> /dev/null || echo 28)" -le 28 ] || run=(setarch "$(uname -m)" -R)
# the options are exported before the build: it runs the test programs to list their tests
CXX=clang++-14 KWIBA_BUILD_DIR=build-tsan \
  KWIBA_BUILD_TARGETS="kwiba_web_tests kwiba_curl_setup_tests kwiba_desktop_tests kwiba-sim" \
  "${run[@]}" tools/setup.sh -DKWIBA_WERROR=ON -DKWIBA_TSAN=ON
"${run[@]}" ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -L threads "$@"
# Of the desktop's tests only these, which run the threads in the test's own process: the app's runs
# would bring in its drawing threads, whose libraries (pango, cairo, harfbuzz, fontconfig, glib) hand
# their caches between threads with atomics of their own, which the sanitizer cannot see.
"${run[@]}" ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -LE threads -R '^(FileStoreTest|FailingDisk|StoreFile|QuietDevice)\.' "$@"
