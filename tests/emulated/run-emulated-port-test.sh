#!/usr/bin/env bash
# Boots a small Linux in QEMU on an emulated PC with a parallel port at 378h
# (the host's Debian kernel with its parport, parport_pc and ppdev modules,
# busybox, libzeph.so and the guest test program) and runs the real-port
# checks of tests/emulated/guest-init.sh in it, as root and as a user in
# group lp. No KVM is needed.
#   run-emulated-port-test.sh BIN_DIR   (the folder holding libzeph.so and porttest)
# Exit status 77 (skipped) when qemu, a kernel or busybox is not installed;
# in CI (CI=true), where tools/setup.sh installs them, that is a failure.
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  if [ "${CI:-}" = true ]; then echo "FAILED: $*"; exit 1; fi
  echo "SKIPPED: $*"; exit 77
}
command -v qemu-system-x86_64 >/dev/null || skip "qemu-system-x86_64 is not installed (package qemu-system-x86)"
kernel=$(ls -1 /boot/vmlinuz-* 2>/dev/null | sort -V | tail -n 1 || true)
[ -n "$kernel" ] && [ -r "$kernel" ] || skip "no readable /boot/vmlinuz-* (package linux-image-amd64)"
version=${kernel#/boot/vmlinuz-}
modules=/lib/modules/$version
[ -d "$modules" ] || skip "no modules for kernel $version"
busybox=$(command -v busybox || true)
[ -n "$busybox" ] || skip "busybox is not installed (package busybox-static)"
! ldd "$busybox" >/dev/null 2>&1 || skip "busybox is not the static one (package busybox-static)"
command -v cpio >/dev/null || skip "cpio is not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
mkdir -p "$root"/{bin,etc,proc,sys,dev,tmp,mod,opt/wb}
cp "$busybox" "$root/bin/busybox"
cp "$bin/libzeph.so" "$bin/porttest" "$root/opt/wb/"
cp "$here/guest-init.sh" "$root/init"
chmod 755 "$root/init"

# The three drivers of the kernel that will boot, unpacked for busybox insmod.
for m in parport parport_pc ppdev; do
  src=$(find "$modules/kernel" -name "$m.ko*" | head -n 1)
  [ -n "$src" ] || { echo "FAILED: module $m not found in $modules"; exit 1; }
  case "$src" in
    *.ko) cp "$src" "$root/mod/$m.ko" ;;
    *.ko.xz) xz -dc "$src" > "$root/mod/$m.ko" ;;
    *.ko.zst) zstd -qdc "$src" > "$root/mod/$m.ko" ;;
    *.ko.gz) gzip -dc "$src" > "$root/mod/$m.ko" ;;
  esac
done

# The shared libraries the guest program and the library need, at the
# paths their loader looks for them.
for f in "$bin/porttest" "$bin/libzeph.so"; do
  ldd "$f" | grep -o '/[^ ]*' | while read -r lib; do
    mkdir -p "$root$(dirname "$lib")"
    cp -L "$lib" "$root$lib"
  done
done

cat > "$root/etc/passwd" <<'EOF'
root:x:0:0:root:/:/bin/sh
op:x:1000:1000:operator in group lp:/tmp:/bin/sh
guest:x:1001:1001:not in group lp:/tmp:/bin/sh
EOF
cat > "$root/etc/group" <<'EOF'
root:x:0:
lp:x:7:op
op:x:1000:
guest:x:1001:
EOF

(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) > "$work/initrd.gz"

log=$work/console.log
status=0
timeout 240 qemu-system-x86_64 -nographic -no-reboot -m 256 -smp 1 \
  -kernel "$kernel" -initrd "$work/initrd.gz" \
  -append "console=ttyS0 quiet loglevel=3 panic=-1" \
  -parallel "file:$work/lpt.out" -net none > "$log" 2>&1 || status=$?
tr -d '\r' < "$log" | grep -E '^(PASS|FAIL|FAILED|RESULT)' || true
if [ $status -ne 0 ]; then
  echo "FAILED: qemu ended with status $status"; tail -n 40 "$log"; exit 1
fi
if ! tr -d '\r' < "$log" | grep -q '^RESULT: 0 failures'; then
  echo "FAILED: the guest did not pass"; tail -n 60 "$log"; exit 1
fi
echo "emulated port: all checks passed"
