#!/usr/bin/env bash
# The long soak of the machine: a million games of autoplay at the payout rates 0, 50 and 100, with the
# reels at random and with the wins forced into every feature. Each run must end without a stop, a value
# warning or a broken invariant; the lines give the ticks and the payback measured.
# Usage: tools/soak.sh [GAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-1000000}
tools/setup.sh > /dev/null
for features in "" --features; do
  for payout in 0 50 100; do
    start=$(date +%s%N)
    line=$(build/kwiba-soak --games "$games" --payout "$payout" $features)
    millis=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "payout=$payout ${features:---random} $line millis=$millis"
  done
done
