#!/bin/sh
# celwright-batch beside ImageMagick on the same work, as whole processes in the same run: a
# 2048 x 2048 24-bit BMP sheet cut into 32 x 32 cels (4096 of them) and written back as a sheet,
# against ImageMagick cropping the same sheet into 4096 tile files. Needs hyperfine and
# ImageMagick's convert (benchmark only; not in scripts/install-deps.sh).
# Usage: bench/batch_vs_imagemagick.sh [build folder]   (default: build)
set -eu
build=$(cd "${1:-build}" && pwd)
batch="$build/batch/celwright-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A picture with detail everywhere, so that no codec gets an easy run.
convert -size 2048x2048 -seed 7 plasma:fractal -type TrueColor BMP3:sheet.bmp
mkdir tiles
hyperfine --warmup 1 --runs 10 \
  --prepare 'rm -f cels.spr back.bmp tiles/*' \
  --command-name 'celwright-batch import + export' \
  "$batch import sheet.bmp --cel 32x32 --depth 24 -o cels.spr && $batch export cels.spr --format bmp -o back.bmp" \
  --command-name 'convert -crop 32x32 +repage' \
  'convert sheet.bmp -crop 32x32 +repage tiles/tile_%d.bmp'
