#!/bin/sh
# Movie import speed beside the ffmpeg program. Makes the benchmark movies with ffmpeg (only this
# script needs it: apt-get install ffmpeg) and runs the movie benchmarks of celwright_bench.
# Usage: bench/video_bench.sh [build folder]   (default: build)
set -eu
build=${1:-build}
movies=$(mktemp -d)
trap 'rm -rf "$movies"' EXIT
# 100 frames of a moving test picture: MJPEG for the import, MPEG-4 with a key frame every 12
# frames for the steps.
ffmpeg -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=25 -frames:v 100 \
  -c:v mjpeg -q:v 3 -pix_fmt yuvj420p "$movies/import.avi"
ffmpeg -nostdin -v error -f lavfi -i testsrc=size=320x240:rate=25 -frames:v 100 \
  -c:v mpeg4 -g 12 -bf 0 -q:v 4 "$movies/steps.avi"
CELWRIGHT_BENCH_MOVIES=$movies "$build/bench/celwright_bench" \
  --benchmark_filter='MovieImport|FfmpegCommand|MovieStep' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
