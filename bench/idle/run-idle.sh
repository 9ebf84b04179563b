#!/usr/bin/env bash
# CPU share of the windowed game while nothing moves: the game starts in a
# window on a virtual X display (Xvfb), pinned to one core, settles on the
# home screen, and its user + system time over the measured seconds is
# printed as a share of one core.
#   bench/idle/run-idle.sh [BUILD_DIR] [SECONDS] [CORE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
seconds="${2:-10}"
core="${3:-$(( $(nproc) - 1 ))}"
settle=4
game="$build/bin/wordsearch"
if [ ! -x "$game" ]; then
  echo "run-idle: $game is not built (cmake --build $build --target wordsearch)" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "run-idle: xvfb-run is not installed (Debian package xvfb)" >&2
  exit 1
fi
work="$(mktemp -d /tmp/ws-idle.XXXXXX)"
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# xvfb-run starts the display and the game; the game's own process id is
# written by a small wrapper so that only its time is measured.
cat > "$work/start.sh" <<INNER
#!/usr/bin/env bash
echo \$\$ > "$work/pid"
exec taskset -c "$core" "$(realpath "$game")" --data-dir "$work/data" --resources "$PWD/resources"
INNER
chmod +x "$work/start.sh"
mkdir -p "$work/data"
xvfb-run -a -s "-screen 0 800x1400x24" "$work/start.sh" >"$work/game.log" 2>&1 &
for _ in $(seq 50); do
  [ -s "$work/pid" ] && break
  sleep 0.1
done
if [ ! -s "$work/pid" ]; then
  echo "run-idle: the game did not start; its log:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
game_pid="$(cat "$work/pid")"
sleep "$settle"
if ! kill -0 "$game_pid" 2>/dev/null; then
  echo "run-idle: the game ended early; its log:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz="$(getconf CLK_TCK)"
t0="$(ticks)"
start_ns="$(date +%s%N)"
sleep "$seconds"
t1="$(ticks)"
end_ns="$(date +%s%N)"
awk -v dt="$((t1 - t0))" -v hz="$hz" -v ns="$((end_ns - start_ns))" -v core="$core" 'BEGIN {
  cpu = dt / hz; wall = ns / 1e9;
  printf "idle home screen in a window: %.2f s of CPU in %.2f s = %.2f %% of one core (pinned to core %d)\n",
         cpu, wall, 100 * cpu / wall, core }'
