#!/usr/bin/env bash
# scripts/cluster.sh end to end: up brings haproxy, three servers and
# PostgreSQL; a player logs in through haproxy and every server sees that
# player in the one database; down leaves nothing running.
#   tests/server/cluster-test.sh BUILD_DIR WORK_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
work="$2"
mkdir -p "$work"
export WS_CLUSTER_DIR="$work/cluster" WS_CLUSTER_BUILD="$build"
export WS_CLUSTER_PORT=$((21000 + $$ % 4000 * 2))
token=dev-admin-token-not-for-production
fail() { echo "cluster-test: $*" >&2; "$root/scripts/cluster.sh" down >/dev/null 2>&1 || true; exit 1; }

"$root/scripts/cluster.sh" up 3
base="http://127.0.0.1:$WS_CLUSTER_PORT"
for _ in 1 2 3; do
  curl -sf "$base/gettime.php" | grep -q '"result":"success"' || fail "no time through haproxy"
done
curl -sf "$base/healthz" >/dev/null || fail "no health through haproxy"
# The game's login, as the client sends it (the envelope is made by the server's own test helper).
data="$("$build/bin/economy-envelope" --pass DevPassPhrase15 \
  '{"appId":"com.wordsearch.dev","deviceId":"cluster-test","version":"1.0","channel":"dev-test"}')"
curl -sf --data-urlencode "data=$data" "$base/login.php" | grep -q '"sid"' || fail "no login through haproxy"
for i in 1 2 3; do
  curl -sf -H "Authorization: Bearer $token" "http://127.0.0.1:$((WS_CLUSTER_PORT + 40 + i))/admin/audit" |
    grep -q '"players":1' || fail "server $i does not see the player"
done
pids="$(cat "$WS_CLUSTER_DIR"/*.pid)"
"$root/scripts/cluster.sh" down
for pid in $pids; do
  if kill -0 "$pid" 2>/dev/null; then fail "process $pid still runs after down"; fi
done
[ ! -e "$WS_CLUSTER_DIR" ] || fail "$WS_CLUSTER_DIR is still there"
echo "cluster-test: ok"
