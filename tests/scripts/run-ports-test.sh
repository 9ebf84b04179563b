#!/usr/bin/env bash
# scripts/run.sh takes both the server port and the admin port from the
# environment, prints both and hands both to the server, so two copies can
# run side by side; equal or malformed ports are refused.
#   tests/scripts/run-ports-test.sh WORK_DIR
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$1"
mkdir -p "$work"
failures=0
fail() { echo "run-ports-test: $*" >&2; failures=$((failures + 1)); }

dry() { env -u WS_SERVER_PORT -u WS_ADMIN_PORT WS_DATA_DIR="$work/data" "$@" "$root/scripts/run.sh" --dry-run --seed 7; }

# Two copies side by side, and the defaults: banner and server arguments.
while read -r main admin; do
  if [ "$main" = "-" ]; then
    out="$(dry)" || { fail "defaults: run.sh failed"; continue; }
    main=18080 admin=18081
  else
    out="$(dry WS_SERVER_PORT="$main" WS_ADMIN_PORT="$admin")" || { fail "$main/$admin: run.sh failed"; continue; }
  fi
  grep -qF "economy server: http://127.0.0.1:$main  admin: http://127.0.0.1:$admin" <<<"$out" ||
    fail "$main/$admin: the banner does not show both ports: $out"
  grep -E '^server: ' <<<"$out" | grep -qF -- "--listen 127.0.0.1:$main --admin-listen 127.0.0.1:$admin" ||
    fail "$main/$admin: the server is not started on both ports: $out"
  grep -E '^game: ' <<<"$out" | grep -qF "http://127.0.0.1:$main/usercenter/getserverlist.php" ||
    fail "$main/$admin: the game is not pointed at the server port: $out"
  grep -E '^game: ' <<<"$out" | grep -qF -- "--seed 7" || fail "$main/$admin: the game arguments are lost: $out"
done <<'CASES'
- -
28080 28081
28090 28091
31000 19999
CASES

# Refused: the same port twice, not a number, out of range.
while read -r main admin; do
  if dry WS_SERVER_PORT="$main" WS_ADMIN_PORT="$admin" >/dev/null 2>"$work/err"; then
    fail "$main/$admin was accepted"
  elif ! grep -q "run.sh:" "$work/err"; then
    fail "$main/$admin: no reason given"
  fi
done <<'CASES'
28080 28080
28080 abc
28080 70000
0 28081
CASES

[ "$failures" = 0 ] && echo "run-ports-test: ok"
exit $((failures > 0))
