#!/usr/bin/env bash
# Installs the dependencies, builds, starts a local economy server on a
# SQLite file in the data folder, and opens the game pointed at it.
# Quitting the game stops the server. Extra arguments go to the game.
# WS_SERVER_PORT and WS_ADMIN_PORT choose the server's ports (18080, 18081),
# so that two copies can run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target wordsearch economy-server

data_dir="${WS_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/wordsearch}"
mkdir -p "$data_dir"
port="${WS_SERVER_PORT:-18080}"
admin_port="${WS_ADMIN_PORT:-18081}"
echo "economy server: http://127.0.0.1:$port  admin: http://127.0.0.1:$admin_port"

build/bin/economy-server --config etc/economy-server.dev.json \
  --listen "127.0.0.1:$port" --admin-listen "127.0.0.1:$admin_port" \
  --db "sqlite:$data_dir/economy.db" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT

build/bin/wordsearch --data-dir "$data_dir" --config etc/client.dev.json \
  --server-list "http://127.0.0.1:$port/usercenter/getserverlist.php" "$@"
