#!/usr/bin/env bash
# Checks every transcript (tests/transcripts/*.kwiba and demo/*.kwiba) through kwiba-sim and, where it is
# built, the desktop app, and shows the diffs: tools/transcripts.sh [--update] [--build DIR]
# --update writes the expected output of each script anew from kwiba-sim and shows what changed.
# DIR is the build folder (default: build); it is built first.
set -uo pipefail
cd "$(dirname "$0")/.."

update=""
build=build
while [ $# -gt 0 ]; do
  case $1 in
    --update) update=--update ;;
    --build) build=${2:?--build wants a folder}; shift ;;
    *) echo "usage: $0 [--update] [--build DIR]" >&2; exit 2 ;;
  esac
  shift
done
[ -d "$build" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
if ! log=$(cmake --build "$build" -j"$(nproc)" 2>&1); then
  echo "$log"
  exit 2
fi

# The checks run each program from its script's folder: the build folder by its absolute path.
build=$(cd "$build" && pwd)
failed=0 count=0
for script in tests/transcripts/*.kwiba demo/*.kwiba; do
  count=$((count + 1))
  if [ -n "$update" ]; then
    tools/transcript_check.sh --update sim "$build/kwiba-sim" "$script" || failed=1
    continue
  fi
  tools/transcript_check.sh sim "$build/kwiba-sim" "$script" || failed=1
  if [ -x "$build/kwiba" ]; then
    report=$(tools/transcript_check.sh app "$build/kwiba" "$script")
    case $? in
      0 | 77) ;;  # 77: the script is for kwiba-sim only
      *) echo "$report"; failed=1 ;;
    esac
  fi
done
if [ -n "$update" ]; then
  echo "$count transcripts written"
elif [ $failed -eq 0 ]; then
  echo "$count transcripts as expected"
fi
exit $failed
