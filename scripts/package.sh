#!/usr/bin/env bash
# Builds the Debian package of Celwright from the install rules: build-package/celwright_*.deb.
# It is built in a folder of its own, without tests or benchmarks, at the optimisation the tests
# run (its debug information is stripped from the package). dpkg-shlibdeps (dpkg-dev) derives the
# package's dependencies.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-package"
bash "$root/scripts/build.sh" -B "$build" -DCELWRIGHT_BUILD_TESTS=OFF -DCELWRIGHT_BUILD_BENCH=OFF \
  -DCELWRIGHT_WERROR=OFF
if ! command -v dpkg-shlibdeps >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends dpkg-dev
fi
(cd "$build" && cpack -G DEB)
ls "$build"/celwright_*.deb
