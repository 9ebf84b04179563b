#!/usr/bin/env bash
# A local economy-server fleet: PostgreSQL, N server processes on it and
# haproxy in front of them, the way a deployment runs (docs/deploy.md).
#
#   scripts/cluster.sh up [N]      # default 3 servers; prints the public address
#   scripts/cluster.sh down        # stops everything it started and removes its folder
#   scripts/cluster.sh status
#
# Settings (environment):
#   WS_CLUSTER_DIR    state folder (default build/cluster)
#   WS_CLUSTER_PORT   haproxy's public port (default 18080)
#   WS_CLUSTER_CONFIG server configuration (default etc/economy-server.dev.json)
#   WS_CLUSTER_PIN    "1": pin server i to its own cores (WS_CLUSTER_CORES each, from core 0)
#   WS_CLUSTER_CORES  cores per pinned server (default 2)
#   WS_CLUSTER_SHARED_CPUS  with WS_CLUSTER_PIN, the cores of PostgreSQL and haproxy (taskset list)
#   WS_CLUSTER_BUILD  build folder with bin/economy-server (default build)
# Everything listens on 127.0.0.1 only: server i on PORT+20+i, its admin address on PORT+40+i.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

cmd="${1:-}"
count="${2:-3}"
dir="${WS_CLUSTER_DIR:-$root/build/cluster}"
port="${WS_CLUSTER_PORT:-18080}"
config="${WS_CLUSTER_CONFIG:-$root/etc/economy-server.dev.json}"
build="${WS_CLUSTER_BUILD:-$root/build}"
cores="${WS_CLUSTER_CORES:-2}"

log() { echo "[cluster] $*"; }

stop_all() {
  if [ -f "$dir/haproxy.pid" ]; then
    kill "$(cat "$dir/haproxy.pid")" 2>/dev/null || true
    rm -f "$dir/haproxy.pid"
  fi
  for pidfile in "$dir"/server-*.pid; do
    [ -f "$pidfile" ] || continue
    local pid
    pid="$(cat "$pidfile")"
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    rm -f "$pidfile"
  done
  if [ -d "$dir/pg" ]; then scripts/pg-test-cluster.sh stop "$dir/pg" >/dev/null || true; fi
}

wait_listening() {
  local out="$1"
  for _ in $(seq 150); do
    grep -q "^listening on" "$out" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

case "$cmd" in
  up)
    command -v haproxy >/dev/null || { log "haproxy is not installed (bash scripts/install-deps.sh)"; exit 1; }
    [ -x "$build/bin/economy-server" ] || { log "no $build/bin/economy-server; build it first"; exit 1; }
    if [ -d "$dir" ]; then stop_all; rm -rf "$dir"; fi
    mkdir -p "$dir"
    trap 'log "start failed; stopping what started"; stop_all' ERR

    shared=()
    if [ "${WS_CLUSTER_PIN:-0}" = "1" ] && [ -n "${WS_CLUSTER_SHARED_CPUS:-}" ]; then
      shared=(taskset -c "$WS_CLUSTER_SHARED_CPUS")
    fi
    "${shared[@]}" scripts/pg-test-cluster.sh start "$dir/pg" >/dev/null
    pg_url="$(cat "$dir/pg/url")"
    log "PostgreSQL up"

    # The servers trust haproxy's X-Forwarded-For and name haproxy's address as theirs.
    python3 - "$config" "$dir/economy-server.json" "$port" <<'EOF'
import json, sys
src, dst, port = sys.argv[1], sys.argv[2], sys.argv[3]
c = json.load(open(src))
c["trustedProxies"] = ["127.0.0.1"]
c["publicUrl"] = "http://127.0.0.1:%s/" % port
json.dump(c, open(dst, "w"), indent=1)
EOF

    backends=""
    for i in $(seq 1 "$count"); do
      sport=$((port + 20 + i)); aport=$((port + 40 + i))
      pin=()
      if [ "${WS_CLUSTER_PIN:-0}" = "1" ]; then
        first=$(((i - 1) * cores)); last=$((first + cores - 1))
        pin=(taskset -c "$first-$last")
      fi
      "${pin[@]}" "$build/bin/economy-server" --config "$dir/economy-server.json" \
        --listen "127.0.0.1:$sport" --admin-listen "127.0.0.1:$aport" --db "$pg_url" \
        >"$dir/server-$i.out" 2>"$dir/server-$i.err" &
      echo $! >"$dir/server-$i.pid"
      wait_listening "$dir/server-$i.out" || { cat "$dir/server-$i.err" >&2; false; }
      backends+="    server s$i 127.0.0.1:$sport check inter 1s fall 2 rise 2"$'\n'
      log "server $i on 127.0.0.1:$sport (admin 127.0.0.1:$aport)${pin:+ on cpus ${pin[2]}}"
    done

    cat >"$dir/haproxy.cfg" <<EOF
global
    maxconn 8000

defaults
    mode http
    option forwardfor
    option http-keep-alive
    timeout connect 2s
    timeout client 30s
    timeout server 30s
    timeout http-request 10s
    timeout http-keep-alive 10s
    retries 2
    option redispatch

frontend economy
    bind 127.0.0.1:$port
    default_backend servers

backend servers
    balance roundrobin
    option httpchk GET /healthz
    http-check expect status 200
$backends
EOF
    haproxy -c -q -f "$dir/haproxy.cfg"
    "${shared[@]}" haproxy -D -f "$dir/haproxy.cfg" -p "$dir/haproxy.pid"
    for _ in $(seq 50); do curl -sf "http://127.0.0.1:$port/gettime.php" >/dev/null 2>&1 && break; sleep 0.1; done
    trap - ERR
    log "haproxy on http://127.0.0.1:$port/ in front of $count servers"
    log "play: build/bin/wordsearch --config etc/client.dev.json --server-list http://127.0.0.1:$port/usercenter/getserverlist.php"
    ;;
  down)
    stop_all
    rm -rf "$dir"
    log "down"
    ;;
  status)
    [ -f "$dir/haproxy.pid" ] && kill -0 "$(cat "$dir/haproxy.pid")" 2>/dev/null && log "haproxy running" || log "haproxy stopped"
    for pidfile in "$dir"/server-*.pid; do
      [ -f "$pidfile" ] || continue
      kill -0 "$(cat "$pidfile")" 2>/dev/null && log "$(basename "$pidfile" .pid) running" || log "$(basename "$pidfile" .pid) stopped"
    done
    ;;
  *)
    echo "usage: $0 up [N] | down | status" >&2
    exit 2
    ;;
esac
