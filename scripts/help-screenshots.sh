#!/usr/bin/env bash
# Takes the pictures of the help pages from the real windows on a virtual screen, into
# editor/help/images/. Run it after changing a window, then commit the pictures. New pictures are
# rows of Shots() in tests/editor/HelpShotsTool.cpp; list them in editor/help/help.qrc once this
# has made them (the build needs every listed file). The picture of the help window shows the
# pictures compiled in before the run: run it twice after a change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" -B "$build" celwright_help_shots
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  "$build/tests/editor/celwright_help_shots" "$root/editor/help/images"
