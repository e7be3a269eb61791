#!/usr/bin/env bash
# Installs the Debian packages the build needs (as root, or through sudo).
# With --tests, also what only the test run needs: the benchmark library,
# clang for the fuzzers, and the emulated PC of the real-port test
# (tests/emulated), which brings a kernel package: an operator's machine
# that only runs the programs never gets it.
set -euo pipefail
pkgs="cmake ninja-build g++ libgtest-dev libgmock-dev qt6-base-dev fonts-dejavu-core desktop-file-utils"
extra=""
emulated=""
if [ "${1:-}" = "--tests" ]; then
  extra="libbenchmark-dev clang libclang-rt-dev"
  emulated="qemu-system-x86 linux-image-amd64 busybox-static cpio"
fi
missing=""
for p in $pkgs $extra $emulated; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ] || [ "${CI:-}" = "true" ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y $pkgs $extra
  if [ -n "$emulated" ]; then $SUDO apt-get install -y --no-install-recommends $emulated; fi
fi
