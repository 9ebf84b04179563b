#!/usr/bin/env bash
# Writes the link graph of the project's libraries and programs to
# docs/dependencies.dot (cmake --graphviz, tests and outside libraries left
# out) and renders docs/dependencies.svg when Graphviz's dot is installed.
# The architecture test checks the committed .dot against the layering.
set -euo pipefail
cd "$(dirname "$0")/.."

work="$(mktemp -d "${TMPDIR:-/tmp}/ws-graph.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cat > "$work/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "_test$" "_fuzz$" "test_?support$")
OPTIONS
cmake -S . -B "$work" -DWS_BUILD_BENCH=OFF --graphviz="$work/deps.dot" >/dev/null
cp "$work/deps.dot" docs/dependencies.dot
if command -v dot >/dev/null; then
  dot -Tsvg docs/dependencies.dot -o docs/dependencies.svg
  echo "[dependency-graph] wrote docs/dependencies.dot and docs/dependencies.svg"
else
  echo "[dependency-graph] wrote docs/dependencies.dot (install graphviz to render the SVG)"
fi
