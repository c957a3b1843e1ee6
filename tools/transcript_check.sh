#!/usr/bin/env bash
# Runs one transcript and compares what it prints with what it is expected to print.
# Usage: tools/transcript_check.sh [--update] sim|app PROGRAM DIR/NAME.kwiba
#   sim: PROGRAM is kwiba-sim; app: PROGRAM is the desktop app kwiba, run headless with --seed 1 and a
#   store of its own, the script followed by `quit` (else the app would go on interactively).
# Expected: DIR/NAME.out, the standard output; DIR/NAME.err when the script is to fail: its standard
# error, with exit status 2; DIR/NAME.warn when the run passes with the machine's warnings: its standard
# error, with exit status 0. Without either the run must end with 0 and print nothing on standard error.
# A script with a line `# kwiba-sim only: WHY` is skipped in the app (exit 77); a line
# `# kwiba-sim options: OPTION ...` gives kwiba-sim its options (the edition, the scripted server).
# A difference prints a unified diff and exits 1; --update writes the expected files from this run.
set -uo pipefail

update=0
if [ "${1:-}" = "--update" ]; then update=1; shift; fi
if [ $# -ne 3 ]; then
  echo "usage: $0 [--update] sim|app PROGRAM SCRIPT.kwiba" >&2
  exit 2
fi
kind=$1 program=$2 script=$3
base=${script%.kwiba}
name=$(basename "$base")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $kind in
  sim)
    read -r -a options <<<"$(grep -m1 '^# kwiba-sim options:' "$script" | sed 's/^# kwiba-sim options://')"
    (cd "$(dirname "$script")" && "$program" "${options[@]}" "$(basename "$script")") >"$work/out" 2>"$work/err"
    status=$?
    ;;
  app)
    if grep -q '^# kwiba-sim only' "$script"; then
      echo "$name: $(grep -m1 '^# kwiba-sim only' "$script" | sed 's/^# //')"
      exit 77
    fi
    { cat "$script"; echo; echo quit; } >"$work/script.kwiba"
    (cd "$(dirname "$script")" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
      "$program" --seed 1 --window 64x90 --store "$work/store/kwiba.store" --script "$work/script.kwiba") \
      >"$work/out" 2>"$work/err"
    status=$?
    ;;
  *)
    echo "$0: sim or app, not $kind" >&2
    exit 2
    ;;
esac

# What was expected, and what came, in the same two files each.
expectedErr=/dev/null
expectedStatus=0
if [ -f "$base.err" ]; then
  expectedErr="$base.err"
  expectedStatus=2
elif [ -f "$base.warn" ]; then
  expectedErr="$base.warn"
fi
expectedOut="$base.out"
[ -f "$expectedOut" ] || expectedOut=/dev/null

if [ $update -eq 1 ]; then
  diff -u --label "$base.out" --label "$name (this run)" "$expectedOut" "$work/out"
  cp "$work/out" "$base.out"
  if [ $status -ne 0 ]; then
    diff -u --label "$base.err" --label "$name (this run)" "$expectedErr" "$work/err"
    cp "$work/err" "$base.err"
    [ -f "$base.warn" ] && { echo "$name: fails now, $base.warn removed"; rm -f "$base.warn"; }
  else
    [ -f "$base.err" ] && { echo "$name: no longer fails, $base.err removed"; rm -f "$base.err"; }
    if [ -f "$base.warn" ]; then
      diff -u --label "$base.warn" --label "$name (this run)" "$base.warn" "$work/err"
      cp "$work/err" "$base.warn"
    elif [ -s "$work/err" ]; then
      echo "$name: standard error of a run that passes:" >&2
      cat "$work/err" >&2
      exit 1
    fi
  fi
  exit 0
fi

failed=0
diff -u --label "$base.out" --label "$name ($kind)" "$expectedOut" "$work/out" || failed=1
diff -u --label "$expectedErr" --label "$name ($kind, standard error)" "$expectedErr" "$work/err" || failed=1
if [ $status -ne $expectedStatus ]; then
  echo "$name ($kind): exit status $status, expected $expectedStatus"
  failed=1
fi
exit $failed
