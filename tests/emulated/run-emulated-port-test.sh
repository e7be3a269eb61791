#!/usr/bin/env bash
# Boots a small Linux in QEMU on an emulated PC with a parallel port at 378h
# (the host's Debian kernel with its parport, parport_pc and ppdev modules,
# busybox, wirebench, lptwatch, libzeph.so, Qt's offscreen platform, the
# guest test program and its driver of the programs' controls) and runs
# tests/emulated/guest-init.sh in it: the real programs worked as
# operators would, then the library's checks as root and as a user in
# group lp. QEMU logs every write to the port's registers; tracecheck
# checks that log against what the programs were asked to write and
# prints the kernel's write-backs at claims. No KVM is needed.
#   run-emulated-port-test.sh BIN_DIR   (the build's bin folder)
# On a failure the port log and the console are kept in
# BIN_DIR/emulated-port-failed.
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
mkdir -p "$root"/{bin,etc,proc,sys,dev,tmp,mod,opt/wb,run/user}
cp "$busybox" "$root/bin/busybox"
programs="wirebench lptwatch libzeph.so libguestdrive.so porttest"
for f in $programs; do cp "$bin/$f" "$root/opt/wb/"; done
cp -r "$here/../../data/." "$root/opt/wb/"
# 100 steps per inch; X1 direction and step on pins 2 and 3, Y1 on 4 and 5,
# X2 on 6 and 7, Y2 on 8 and 9 (the step lines are data bits 1, 3, 5, 7);
# the hot wire on pin 1, active low; the port at 378h.
printf '%s\r\n' '0,#TRUE#,#FALSE#,"0",0,"0","0","100","300","300","Pin 2","Pin 3","Pin 4","Pin 5","Pin 6","Pin 7","Pin 8","Pin 9","Pin 1","378h",#TRUE#,#FALSE#,1,0,0,0,0,"0"' \
  > "$root/opt/wb/settings.txt"
cp "$here/guest-init.sh" "$root/init"
chmod 755 "$root/init"

# The drivers of the kernel that will boot, unpacked for busybox insmod: the
# port's three, and the printer driver lp that one step loads.
for m in parport parport_pc ppdev lp; do
  src=$(find "$modules/kernel" -name "$m.ko*" | head -n 1)
  [ -n "$src" ] || { echo "FAILED: module $m not found in $modules"; exit 1; }
  case "$src" in
    *.ko) cp "$src" "$root/mod/$m.ko" ;;
    *.ko.xz) xz -dc "$src" > "$root/mod/$m.ko" ;;
    *.ko.zst) zstd -qdc "$src" > "$root/mod/$m.ko" ;;
    *.ko.gz) gzip -dc "$src" > "$root/mod/$m.ko" ;;
  esac
done

# Qt's offscreen platform where Qt looks for it, and a font for it to draw.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
offscreen=$plugins/platforms/libqoffscreen.so
[ -r "$offscreen" ] || { echo "FAILED: no $offscreen"; exit 1; }
mkdir -p "$root$plugins/platforms" "$root/usr/share/fonts/truetype"
cp "$offscreen" "$root$plugins/platforms/"
cp -r /etc/fonts "$root/etc/"
cp -r /usr/share/fonts/truetype/dejavu "$root/usr/share/fonts/truetype/" 2>/dev/null || true

# The shared libraries of every guest program, at the paths their loader
# looks for them.
for f in $programs; do echo "$bin/$f"; done | cat - <(echo "$offscreen") | while read -r f; do
  ldd "$f" | grep -o '/[^ ]*' | while read -r lib; do
    [ -e "$root$lib" ] && continue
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
trace=$work/ports.trace
kept=$bin/emulated-port-failed
rm -rf "$kept"
keep() { mkdir -p "$kept"; cp "$log" "$trace" "$kept/" 2>/dev/null || true; echo "(port log and console kept in $kept)"; }
status=0
started=$(date +%s)
timeout 840 qemu-system-x86_64 -nographic -no-reboot -m 1024 -smp 1 \
  -kernel "$kernel" -initrd "$work/initrd.gz" \
  -append "console=ttyS0 quiet loglevel=3 panic=-1" \
  -d trace:parallel_ioport_write -D "$trace" -msg timestamp=on \
  -parallel "file:$work/lpt.out" -net none > "$log" 2>&1 || status=$?
echo "emulated PC ran $(( $(date +%s) - started )) s"
tr -d '\r' < "$log" > "$work/console.txt"
grep -E '^(PASS|FAIL|FAILED|RESULT|STEP|SHOWN)' "$work/console.txt" || true
if [ $status -ne 0 ]; then
  echo "FAILED: qemu ended with status $status"; tail -n 40 "$log"; keep; exit 1
fi
traceok=0
"$bin/tracecheck" "$trace" "$work/console.txt" || traceok=$?
if ! grep -q '^RESULT: 0 failures' "$work/console.txt"; then
  echo "FAILED: the guest did not pass"; tail -n 60 "$work/console.txt"; keep; exit 1
fi
if [ $traceok -ne 0 ]; then
  echo "FAILED: a register of the port took a level no program asked for"; keep; exit 1
fi
echo "emulated port: all checks passed"
