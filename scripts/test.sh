#!/usr/bin/env bash
# Installs what is missing, builds every configuration the project promises to work in, and runs
# every test:
#   build/          RelWithDebInfo, everything (benchmarks included): all tests
#   build-asan/     AddressSanitizer + UndefinedBehaviorSanitizer: all tests, no report allowed
#   build-release/  Release (-O3): all tests
#   build-debug/    Debug: built only, to prove it compiles and links
# Each folder keeps its own cache and ccache serves all of them, so a repeated run takes minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/scripts/build.sh"
# The editor's tests drive real widgets on Qt's offscreen platform: no display is needed.
export QT_QPA_PLATFORM=offscreen

run_tests() {
  (cd "$1" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

bash "$build"
run_tests "$root/build"

# Any sanitizer report fails its test: the process stops at the first one with a non-zero status.
# Leaks that system libraries keep for the life of the process may be listed in lsan.supp.
bash "$build" -B "$root/build-asan" -DCELWRIGHT_SANITIZE=ON -DCELWRIGHT_BUILD_BENCH=OFF
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
  run_tests "$root/build-asan"

bash "$build" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DCELWRIGHT_BUILD_BENCH=OFF
run_tests "$root/build-release"

bash "$build" -B "$root/build-debug" -DCMAKE_BUILD_TYPE=Debug -DCELWRIGHT_BUILD_BENCH=OFF
