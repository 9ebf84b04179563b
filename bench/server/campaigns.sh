#!/usr/bin/env bash
# The proof campaigns of the economy server, scripted and repeatable. Each one
# runs real economy-server processes under the campaign load and ends with the
# invariant check (economy-campaign check): balances = initial + ledger, no
# ledger row that no rule explains, no acknowledged change lost.
#
#   bench/server/campaigns.sh [BUILD_DIR] [SOAK_OPS] [KILLS] [which...]
#   which: soak kill-sqlite kill-pg pg-restart disk-full burst (default: all)
#
# Not part of ctest (minutes, not seconds). The figures go to docs/reliability.md.
# disk-full mounts a small tmpfs and so needs root; it is skipped otherwise.
set -uo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
soak_ops="${2:-1000000}"
kills="${3:-20}"
shift 3 2>/dev/null || shift $#
which="${*:-soak kill-sqlite kill-pg pg-restart disk-full burst}"
config="$PWD/bench/server/campaign-config.json"
pass=CampaignPassPhrase
base="${WS_CAMPAIGN_PORT:-18760}"
work="$(mktemp -d /tmp/ws-campaign.XXXXXX)"
bin="$build/bin"
summary="$work/summary"
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  mountpoint -q "$work/small" 2>/dev/null && umount "$work/small"
  scripts/pg-test-cluster.sh stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

log() { echo "[campaign] $*"; }

# start_server INDEX DB_URL: server INDEX on port base+INDEX (admin +50); its pid in spid[INDEX].
declare -A spid
start_server() {
  local i="$1" db="$2" out="$work/server-$1.out"
  : >"$out"
  "$bin/economy-server" --config "$config" --listen "127.0.0.1:$((base + i))" \
    --admin-listen "127.0.0.1:$((base + 50 + i))" --db "$db" >"$out" 2>>"$work/server-$i.err" &
  spid[$i]=$!
  pids+=("$!")
  for _ in $(seq 300); do
    grep -q "^listening on" "$out" 2>/dev/null && return 0
    sleep 0.05
  done
  log "server $i did not start:"; tail -5 "$work/server-$i.err" >&2
  return 1
}
stop_server() { kill -KILL "${spid[$1]}" 2>/dev/null; wait "${spid[$1]}" 2>/dev/null || true; }

pg_url() {
  [ -f "$work/pg/url" ] || scripts/pg-test-cluster.sh start "$work/pg" >/dev/null
  local root name
  root="$(cat "$work/pg/cluster")"
  name="c_$1"
  psql_admin "DROP DATABASE IF EXISTS $name" && psql_admin "CREATE DATABASE $name"
  sed "s|/postgres?|/$name?|" "$work/pg/url"
}
pg_bin() { for b in /usr/lib/postgresql/*/bin; do [ -x "$b/pg_ctl" ] && echo "$b"; done | tail -1; }
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
psql_admin() { "$(pg_bin)/psql" -q "$(cat "$work/pg/url")" -c "$1" >/dev/null; }

check() {
  local name="$1" db="$2"; shift 2
  local acks=()
  for a in "$@"; do acks+=(--ack "$a"); done
  if "$bin/economy-campaign" check --db "$db" --config "$config" "${acks[@]}" | tee "$work/$name.check"; then
    echo "$name: PASS $(tail -1 "$work/$name.check")" >>"$summary"
  else
    echo "$name: FAIL $(tail -1 "$work/$name.check")" >>"$summary"
  fi
}

# kill_campaign NAME DB_URL SERVERS: load over the servers while one of them is killed -9 KILLS times.
kill_campaign() {
  local name="$1" db="$2" n="$3" ports="" i
  for i in $(seq 1 "$n"); do start_server "$i" "$db" || return 1; ports+="${ports:+,}$((base + i))"; done
  "$bin/economy-campaign" load --ports "$ports" --pass "$pass" --players 2000 --ops 100000000 --threads 32 \
    --ack "$work/$name.ack" >"$work/$name.load" 2>&1 &
  local load=$!
  pids+=("$load")
  for k in $(seq 1 "$kills"); do
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.7 + (r % 100) / 100 }')"
    i=$(((k % n) + 1))
    stop_server "$i"
    start_server "$i" "$db" || return 1
  done
  sleep 1
  kill -INT "$load" 2>/dev/null; kill -TERM "$load" 2>/dev/null; wait "$load" 2>/dev/null
  for i in $(seq 1 "$n"); do stop_server "$i"; done
  log "$name: $kills kills -9 under load, $(wc -l <"$work/$name.ack") acknowledged changes"
  echo "$name: $kills kills" >>"$summary"
  check "$name" "$db" "$work/$name.ack"
}

for c in $which; do
  case "$c" in
    soak)
      db="$(pg_url soak)"
      start_server 1 "$db" && start_server 2 "$db"
      log "soak: $soak_ops mixed operations over 20000 players on 2 servers, one PostgreSQL"
      "$bin/economy-campaign" load --ports "$((base + 1)),$((base + 2))" --pass "$pass" --players 20000 \
        --ops "$soak_ops" --threads 128 --ack "$work/soak.ack" | tee "$work/soak.load"
      echo "soak: $(cat "$work/soak.load")" >>"$summary"
      stop_server 1; stop_server 2
      check soak "$db" "$work/soak.ack"
      ;;
    kill-sqlite)
      kill_campaign kill-sqlite "sqlite:$work/kill.db" 1
      ;;
    kill-pg)
      kill_campaign kill-pg "$(pg_url kill)" 2
      ;;
    pg-restart)
      db="$(pg_url restart)"
      start_server 1 "$db" && start_server 2 "$db"
      "$bin/economy-campaign" load --ports "$((base + 1)),$((base + 2))" --pass "$pass" --players 2000 \
        --ops 60000 --threads 32 --ack "$work/pg-restart.ack" >"$work/pg-restart.load" 2>&1 &
      load=$!
      sleep 3
      root="$(cat "$work/pg/cluster")"
      as_pg "$(pg_bin)/pg_ctl" -D "$root/data" -m immediate -w stop >/dev/null
      log "pg-restart: PostgreSQL stopped (immediate) under load"
      sleep 3
      as_pg "$(pg_bin)/pg_ctl" -D "$root/data" -l "$root/server.log" -w -t 60 \
        -o "-k $root -c listen_addresses='' -p 5432 -c max_connections=200" start >/dev/null
      log "pg-restart: PostgreSQL started again"
      wait "$load"
      echo "pg-restart: $(cat "$work/pg-restart.load")" >>"$summary"
      # Both servers serve again without a restart of their own.
      "$bin/economy-campaign" load --ports "$((base + 1)),$((base + 2))" --pass "$pass" --players 50 \
        --ops 500 --threads 4 --ack "$work/pg-restart.ack" | tee -a "$summary"
      stop_server 1; stop_server 2
      check pg-restart "$db" "$work/pg-restart.ack"
      ;;
    disk-full)
      if [ "$(id -u)" -ne 0 ]; then echo "disk-full: skipped (needs root for a small tmpfs)" >>"$summary"; continue; fi
      mkdir -p "$work/small"
      mount -t tmpfs -o size=6m tmpfs "$work/small"
      db="sqlite:$work/small/full.db"
      start_server 1 "$db"
      "$bin/economy-campaign" load --ports "$((base + 1))" --pass "$pass" --players 20000 --ops 60000 \
        --threads 32 --ack "$work/disk-full.ack" >"$work/disk-full.load" 2>&1 &
      load=$!
      for _ in $(seq 120); do
        [ "$(df --output=avail "$work/small" | tail -1)" -lt 64 ] && break
        sleep 0.5
      done
      log "disk-full: the database's disk is full ($(df -h --output=used "$work/small" | tail -1 | tr -d ' ') used)"
      sleep 3
      kill -0 "${spid[1]}" 2>/dev/null && alive=yes || alive=no
      mount -o remount,size=256m "$work/small"
      log "disk-full: disk grown again; server alive through it: $alive"
      wait "$load"
      echo "disk-full: server alive while full: $alive; $(cat "$work/disk-full.load")" >>"$summary"
      "$bin/economy-campaign" load --ports "$((base + 1))" --pass "$pass" --players 50 --ops 500 --threads 4 \
        --ack "$work/disk-full.ack" | tee -a "$summary"
      stop_server 1
      check disk-full "$db" "$work/disk-full.ack"
      ;;
    burst)
      db="$(pg_url burst)"
      ports=""
      for i in 1 2 3 4; do start_server "$i" "$db"; ports+="${ports:+,}$((base + i))"; done
      "$bin/economy-campaign" burst --ports "$ports" --pass "$pass" --ack "$work/burst.ack" | tee -a "$summary"
      for i in 1 2 3 4; do stop_server "$i"; done
      check burst "$db" "$work/burst.ack"
      ;;
    *) echo "unknown campaign $c" >&2 ;;
  esac
done

echo "==== summary"
cat "$summary"
! grep -q ": FAIL" "$summary"
