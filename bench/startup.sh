#!/usr/bin/env bash
# Start-up time of the editor: from the command to its first painted window, on a virtual X
# screen, over several runs (default 9); prints every run and the median in milliseconds.
# Usage: bench/startup.sh [runs] [sprite.spr]; with a sprite file the time includes opening it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-9}
cmake --build "$build" --parallel 2 --target celwright startup_probe >/dev/null

# A screen of our own: the server picks a free display number itself and writes it to fd 3, so
# benchmarks started side by side never meet on one display. -br gives it a black root window,
# so an unpainted window is one flat colour.
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -dpi 96 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
server=$!
trap 'kill "$server"; rm -rf "$tmp"' EXIT
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb

probe=("$build/bench/startup_probe" "$build/editor/celwright" "${@:2}")
"${probe[@]}" >/dev/null  # a first run fills the file cache
times=()
for ((i = 0; i < runs; ++i)); do times+=("$("${probe[@]}")"); done
echo "runs (ms): ${times[*]}"
printf '%s\n' "${times[@]}" | sort -n |
  awk '{ t[NR] = $1 } END { print "median (ms): " t[int((NR + 1) / 2)] }'
