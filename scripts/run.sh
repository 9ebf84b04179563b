#!/usr/bin/env bash
# Installs the dependencies, builds, starts a local economy server on a
# SQLite file in the data folder, and opens the game pointed at it.
# Quitting the game stops the server. Extra arguments go to the game.
# WS_SERVER_PORT and WS_ADMIN_PORT choose the server's ports (18080, 18081),
# so that two copies can run side by side.
#   scripts/run.sh [--dry-run] [game arguments...]
# --dry-run prints the ports and the two command lines and starts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

dry_run=0
if [ "${1:-}" = "--dry-run" ]; then
  dry_run=1
  shift
fi

data_dir="${WS_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/wordsearch}"
port="${WS_SERVER_PORT:-18080}"
admin_port="${WS_ADMIN_PORT:-18081}"
for p in "$port" "$admin_port"; do
  if ! [[ "$p" =~ ^[0-9]+$ ]] || [ "$p" -lt 1 ] || [ "$p" -gt 65535 ]; then
    echo "run.sh: \"$p\" is not a port (WS_SERVER_PORT, WS_ADMIN_PORT: 1-65535)" >&2
    exit 2
  fi
done
if [ "$port" = "$admin_port" ]; then
  echo "run.sh: the server and admin ports are both $port" >&2
  exit 2
fi

server_cmd=(build/bin/economy-server --config etc/economy-server.dev.json
  --listen "127.0.0.1:$port" --admin-listen "127.0.0.1:$admin_port"
  --db "sqlite:$data_dir/economy.db")
game_cmd=(build/bin/wordsearch --data-dir "$data_dir" --config etc/client.dev.json
  --server-list "http://127.0.0.1:$port/usercenter/getserverlist.php" "$@")

echo "economy server: http://127.0.0.1:$port  admin: http://127.0.0.1:$admin_port"
if [ "$dry_run" = 1 ]; then
  echo "server: ${server_cmd[*]}"
  echo "game: ${game_cmd[*]}"
  exit 0
fi

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target wordsearch economy-server

mkdir -p "$data_dir"
"${server_cmd[@]}" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT

"${game_cmd[@]}"
