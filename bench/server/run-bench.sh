#!/usr/bin/env bash
# Load benchmark of the economy server on SQLite and on PostgreSQL, with the
# server pinned to two cores and the load generator on the others.
#   bench/server/run-bench.sh [BUILD_DIR] [PLAYERS] [SECONDS]
# Loopback only. PostgreSQL runs in a throwaway cluster (scripts/pg-test-cluster.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
players="${2:-64}"
seconds="${3:-10}"
config=bench/server/bench-config.json
pass=BenchPassPhrase
work="$(mktemp -d "${TMPDIR:-/tmp}/ws-bench.XXXXXX")"
cores=$(nproc)
server_cpus="0,1"
load_cpus="2-$((cores - 1))"
server_pid=""
# On a shared machine other work also lands on the server's two cores; a
# higher priority (root only) keeps the measurement about the server.
nice_level="${WS_BENCH_NICE:-0}"

cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  scripts/pg-test-cluster.sh stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

run() {
  local name="$1" db="$2"
  nice -n "$nice_level" taskset -c "$server_cpus" "$build/bin/economy-server" --config "$config" --listen 127.0.0.1:0 \
    --admin-listen 127.0.0.1:0 --db "$db" >"$work/$name.out" 2>"$work/$name.err" &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q "^listening on" "$work/$name.out" 2>/dev/null && break
    sleep 0.1
  done
  local port
  port=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/$name.out")
  if [ -z "$port" ]; then cat "$work/$name.err" >&2; exit 1; fi
  echo "== $name (server on cpus $server_cpus, nice $nice_level, $players players, ${seconds}s)"
  taskset -c "$load_cpus" "$build/bin/economy-loadgen" --port "$port" --pass "$pass" \
    --players "$players" --seconds "$seconds"
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

run sqlite "sqlite:$work/bench.db"
scripts/pg-test-cluster.sh start "$work/pg" >/dev/null
run postgresql "$(cat "$work/pg/url")"
