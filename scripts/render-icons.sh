#!/usr/bin/env bash
# Renders the program icon desktop/icons/celwright.svg into the PNG sizes of the hicolor theme,
# desktop/icons/<size>/celwright.png. Run it after changing the SVG and commit the PNGs, so that
# building and installing need no renderer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v rsvg-convert >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "rsvg-convert is missing: install librsvg2-bin, or run this script as root." >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends librsvg2-bin
fi
icons="$root/desktop/icons"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$icons/$size"
  rsvg-convert --width "$size" --height "$size" "$icons/celwright.svg" \
    -o "$icons/$size/celwright.png"
done
echo "rendered $icons/{16,24,32,48,64,128,256}/celwright.png"
