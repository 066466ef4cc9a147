#!/usr/bin/env bash
# Start-up time of the editor: from the command to its first painted window, on a virtual X
# screen, over several runs (default 9); prints every run and the median in milliseconds.
# Usage: bench/startup.sh [runs] [sprite.spr]; with a sprite file the time includes opening it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-9}
cmake --build "$build" --parallel 2 --target celwright startup_probe >/dev/null
# -br gives the screen a black root window, so an unpainted window is one flat colour.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -br -dpi 96" bash -c '
  set -euo pipefail
  probe=$1; program=$2; runs=$3; shift 3
  "$probe" "$program" "$@" >/dev/null  # a first run fills the file cache
  times=()
  for ((i = 0; i < runs; ++i)); do times+=("$("$probe" "$program" "$@")"); done
  echo "runs (ms): ${times[*]}"
  printf "%s\n" "${times[@]}" | sort -n |
    awk "{ t[NR] = \$1 } END { print \"median (ms): \" t[int((NR + 1) / 2)] }"
' startup "$build/bench/startup_probe" "$build/editor/celwright" "$runs" "${@:2}"
