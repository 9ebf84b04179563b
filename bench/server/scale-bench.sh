#!/usr/bin/env bash
# Scaling bench: the fleet of scripts/cluster.sh (PostgreSQL, haproxy, N
# economy servers, each pinned to its own cores) under the same load for
# N = 1, 2 and 4, and then one server holding a flood of idle and slow
# connections while a probe connects ten times a second.
#   bench/server/scale-bench.sh [BUILD_DIR] [PLAYERS] [SECONDS] [CORES_PER_SERVER]
# Servers take cores 0 .. 4*CORES_PER_SERVER-1, PostgreSQL and haproxy the
# next four, the load generator the rest.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
players="${2:-256}"
seconds="${3:-10}"
per="${4:-1}"
port="${WS_BENCH_PORT:-18580}"
pass=BenchPassPhrase
total=$(nproc)
work="$(mktemp -d /tmp/ws-scale.XXXXXX)"
export WS_CLUSTER_DIR="$work/cluster"
export WS_CLUSTER_PORT="$port" WS_CLUSTER_CONFIG="$PWD/bench/server/bench-config.json"
export WS_CLUSTER_BUILD="$PWD/$build" WS_CLUSTER_PIN=1 WS_CLUSTER_CORES="$per"
export WS_CLUSTER_SHARED_CPUS="$((4 * per))-$((4 * per + 3))"
load_cpus="$((4 * per + 4))-$((total - 1))"
trap 'scripts/cluster.sh down >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

for n in 1 2 4; do
  scripts/cluster.sh up "$n" >/dev/null
  echo "== $n server(s), $per core(s) each, load on cpus $load_cpus, $players players, ${seconds}s"
  taskset -c "$load_cpus" "$build/bin/economy-loadgen" --port "$port" --pass "$pass" --players "$players" \
    --seconds "$seconds" | tee "$work/load-$n.txt" | grep -E "^(event|all)"
  scripts/cluster.sh down >/dev/null
done
for n in 1 2 4; do
  rate=$(awk '$1 == "all" {print $(NF-1)}' "$work/load-$n.txt")
  echo "servers $n: $rate req/s"
done | awk '{ if (NR == 1) base = $3; printf "%s  (x%.2f)\n", $0, $3 / base }'

echo "== flood: one server, 2000 held idle and slow connections, 64 players"
scripts/cluster.sh up 1 >/dev/null
taskset -c "$load_cpus" "$build/bin/economy-loadgen" --port "$((port + 21))" --pass "$pass" \
  --players 64 --seconds "$seconds" --hold 2000 | grep -E "^(holding|all|probe)"
