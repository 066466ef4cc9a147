#!/usr/bin/env bash
# Installs what is missing, then configures and builds Celwright.
#   build.sh [-B <folder>] [-D<OPTION>=<value>]... [<target>]...
# The folder defaults to build/ (RelWithDebInfo). -D arguments go to CMake, the others are build
# targets; without targets everything is built. CMake is run every time, so a changed option or a
# newly installed dependency is picked up without deleting the folder; when nothing changed it
# takes a second and rebuilds nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

build="$root/build"
options=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -B) build=$2; shift 2 ;;
    -D*) options+=("$1"); shift ;;
    *) targets+=(--target "$1"); shift ;;
  esac
done

# The project's own builds keep its code warning-free; later -D arguments override these.
cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCELWRIGHT_WERROR=ON "${options[@]}"
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
