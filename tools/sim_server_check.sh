#!/usr/bin/env bash
# kwiba-sim against kwiba-server on the loopback: a new customer loads the defaults and saves, the
# machine started anew loads what was saved, and a port that nothing listens on ends the load with the
# error text. Usage: tools/sim_server_check.sh KWIBA-SERVER KWIBA-SIM
set -uo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 KWIBA-SERVER KWIBA-SIM" >&2
  exit 2
fi
server=$1 sim=$2
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A port another program takes first makes the server fail: then another one is tried.
for attempt in 1 2 3; do
  port=$((20000 + RANDOM % 20000))
  "$server" --db "$work/kwiba.db" --port "$port" >"$work/server.log" 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    grep -q listening "$work/server.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q listening "$work/server.log" && break
  wait "$pid" 2>/dev/null
  pid=
done
if [ -z "$pid" ]; then
  echo "kwiba-server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

failed=0
check() {  # NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    echo "$1: expected" >&2
    printf '%s\n' "$2" >&2
    echo "$1: got" >&2
    printf '%s\n' "$3" >&2
    failed=1
  fi
}

got=$(printf '%s\n' 'until round_top' 'get coins ok_2' 'set coins 9711.5' 'set jackpot_R 3' \
        'until round_top_bookkeeping' 'tick 130' 'restart' 'until round_top' 'get coins jackpot_R ok_2' \
        'text text_laden' |
      "$sim" --edition web --hostname "127.0.0.1:$port" --kundenid 'K 1&d1=2')
check "load, save and reload" 'coins=5711
ok_2="ok"
coins=9711.5
jackpot_R=3
ok_2="ok"
text_laden: Spieldaten = ok
text_laden: Kunden ID = K 1&d1=2' "$got"

kill "$pid"
wait "$pid" 2>/dev/null
pid=
got=$(printf '%s\n' 'tick 20' 'step' 'text text_laden' | "$sim" --edition web --hostname "127.0.0.1:$port" 2>/dev/null)
check "no server" 'tick=20 step=9
text_laden: Error = Server nicht erreichbar!' "$got"
exit $failed
