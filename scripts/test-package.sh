#!/usr/bin/env bash
# Builds the Debian package, installs it with apt into a clean Debian 12 root made by debootstrap
# (as a user's machine would get it, recommended packages and triggers included) and checks it
# there: every shared library of the programs resolves, the editor starts, the batch program
# answers --version, the menu entry passes desktop-file-validate, and
# the sprite type and the icon reach the system's databases.
# Slow (a few minutes; it downloads Debian packages), so scripts/test.sh does not run it. Needs
# root. The root and a tarball of the base system are kept in build-package-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build-package-test"
base="$work/bookworm-minbase.tgz"
target="$work/root"

if [ "$(id -u)" -ne 0 ]; then
  echo "run this script as root: debootstrap and chroot need it" >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

# The Debian mirror this machine's apt uses.
mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/*.sources \
  2>/dev/null | grep -v security | head -n 1 || true)
if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
  mirror=$(awk '$1 == "deb" && $2 !~ /security/ { print $2; exit }' /etc/apt/sources.list)
fi
mirror=${mirror:-http://deb.debian.org/debian}

bash "$root/scripts/package.sh"
deb=$(ls -t "$root"/build-package/celwright_*.deb | head -n 1)

mkdir -p "$work"
if [ ! -f "$base" ]; then
  echo "Downloading the Debian 12 base system from $mirror"
  debootstrap --variant=minbase --make-tarball="$base" bookworm "$work/tarball-work" "$mirror"
fi

cleanup() {
  if mountpoint -q "$target/proc"; then umount "$target/proc"; fi
}
trap cleanup EXIT
cleanup
rm -rf "$target"
echo "Making a clean Debian 12 root in $target"
debootstrap --variant=minbase --unpack-tarball="$base" bookworm "$target" "$mirror" \
  >"$work/debootstrap.log"
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount -t proc proc "$target/proc"
cp "$deb" "$target/tmp/"
in_root() { chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "Installing $(basename "$deb") with apt"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  "/tmp/$(basename "$deb")" desktop-file-utils >"$work/apt.log"

failed=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failed=1; fi
}
no_missing_libraries() {
  local program
  for program in "$target"/usr/bin/celwright*; do
    if in_root ldd "/usr/bin/$(basename "$program")" | grep 'not found'; then return 1; fi
  done
}
editor_starts() {
  # The editor runs until it is closed: still running after three seconds means it started.
  local status=0
  in_root env QT_QPA_PLATFORM=offscreen timeout 3 celwright || status=$?
  [ "$status" -eq 124 ]
}

check "every shared library resolves" no_missing_libraries
check "the editor starts" editor_starts
check "celwright-batch --version" in_root celwright-batch --version
check "the menu entry validates" \
  in_root desktop-file-validate /usr/share/applications/celwright.desktop
check "the sprite type is in the mime database" \
  grep -q '^[0-9]*:image/x-celwright-sprite:\*\.spr$' "$target/usr/share/mime/globs2"
check "the sprite type's magic is in the mime database" \
  grep -q 'image/x-celwright-sprite' "$target/usr/share/mime/magic"
check "the icon is in the hicolor theme" \
  test -f "$target/usr/share/icons/hicolor/48x48/apps/celwright.png"
exit "$failed"
