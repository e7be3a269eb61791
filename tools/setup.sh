#!/usr/bin/env bash
# Installs the Debian packages the build needs (as root, or through sudo).
set -euo pipefail
pkgs="cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev fonts-dejavu-core clang libclang-rt-dev desktop-file-utils"
# The emulated PC of the real-port test (tests/emulated): its kernel and modules, busybox.
emulated="qemu-system-x86 linux-image-amd64 busybox-static cpio"
missing=""
for p in $pkgs $emulated; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ] || [ "${CI:-}" = "true" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y $pkgs
  $SUDO apt-get install -y --no-install-recommends $emulated
fi
