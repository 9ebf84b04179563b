#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster for the server tests.
#   scripts/pg-test-cluster.sh start DIR   -> DIR/url holds a libpq URL of the cluster
#   scripts/pg-test-cluster.sh stop DIR
# The cluster lives in a fresh folder under $TMPDIR (/tmp when unset), listens only on a unix
# socket there, and runs as an unprivileged user (initdb refuses root).
# Any failure exits non-zero, so the tests that need the cluster fail.
set -euo pipefail

cmd="${1:-}"
dir="${2:-}"
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

bin="${PG_BIN:-}"
if [ -z "$bin" ]; then
  for candidate in /usr/lib/postgresql/*/bin; do
    [ -x "$candidate/initdb" ] && bin="$candidate"
  done
fi
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "[pg-test-cluster] PostgreSQL server binaries not found (install the postgresql package)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop_cluster() {
  if [ -f "$dir/cluster" ]; then
    local root
    root="$(cat "$dir/cluster")"
    if [ -d "$root/data" ]; then
      as_owner "$bin/pg_ctl" -D "$root/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    case "$root" in
      */ws-pg.*) rm -rf "$root" ;;
    esac
    rm -f "$dir/cluster" "$dir/url"
  fi
}

case "$cmd" in
  start)
    mkdir -p "$dir"
    stop_cluster
    root="$(mktemp -d "${TMPDIR:-/tmp}/ws-pg.XXXXXX")"
    # A unix socket path has at most 107 bytes.
    if [ "${#root}" -gt 90 ]; then
      rmdir "$root"
      echo "[pg-test-cluster] $root is too long for the server's socket; use a shorter build folder or TMPDIR" >&2
      exit 1
    fi
    echo "$root" > "$dir/cluster"
    if [ "$(id -u)" -eq 0 ]; then
      id postgres >/dev/null 2>&1 || { echo "[pg-test-cluster] no postgres user" >&2; exit 1; }
      chown postgres: "$root"
    fi
    chmod 700 "$root"
    as_owner "$bin/initdb" -D "$root/data" -A trust -U postgres -E UTF8 --no-sync >"$root/initdb.log" 2>&1 || {
      cat "$root/initdb.log" >&2; exit 1; }
    as_owner "$bin/pg_ctl" -D "$root/data" -l "$root/server.log" -w -t 60 \
      -o "-k $root -c listen_addresses='' -p 5432 -c fsync=on -c synchronous_commit=on -c max_connections=200" \
      start >/dev/null || { cat "$root/server.log" >&2; exit 1; }
    chmod 755 "$root"
    echo "postgresql://postgres@/postgres?host=$root&port=5432" > "$dir/url"
    echo "[pg-test-cluster] started in $root"
    ;;
  stop)
    stop_cluster
    echo "[pg-test-cluster] stopped"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
