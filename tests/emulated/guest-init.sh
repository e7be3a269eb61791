#!/bin/busybox sh
# The emulated PC's first process: loads the parallel-port drivers, runs
# every check as root and as the operator "op" (group lp), prints one
# RESULT line and powers off.
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/shm
mount -t tmpfs shm /dev/shm
chmod 1777 /dev/shm /tmp
for m in parport parport_pc ppdev; do insmod /mod/$m.ko; done
# As the distribution's udev rules leave it.
chgrp lp /dev/parport0
chmod 660 /dev/parport0

failures=0
T=/opt/wb/porttest

# Should a check hang, say where each test process waits, then power off.
( sleep ${WATCHDOG_SECONDS:-150}
  echo "FAILED: the checks hang; where the test programs wait:"
  for p in /proc/[0-9]*; do
    [ "$(cat $p/comm 2>/dev/null)" = porttest ] || continue
    echo "$(tr '\0' ' ' < $p/cmdline) in $(cat $p/wchan 2>/dev/null) ($(grep State $p/status))"
  done
  echo "port held by: $(cat /proc/sys/dev/parport/parport0/devices/active)"
  echo "RESULT: hang"
  poweroff -f ) &

# Runs a command as USER with the groups /etc/group gives that user.
as() {   # as USER [VAR=value ...] command arguments ...
  user=$1; shift
  if [ "$user" = root ]; then env "$@"; else su -p -s /bin/sh "$user" -c 'exec env "$@"' as "$@"; fi
}

check() {   # check USER DESCRIPTION [VAR=value ...] porttest-arguments ...
  user=$1; what=$2; shift 2
  if ! as "$user" "$@"; then echo "FAILED: $what as $user"; failures=$((failures + 1)); fi
}

for user in root op; do
  echo "=== as $user"
  rm -f /dev/shm/wirebench-* /tmp/ack*
  check $user "ppdev reads back" ZEPH_BACKEND=ppdev $T library ppdev
  if [ $user = root ]; then
    check $user "direct reads back" ZEPH_BACKEND=direct $T library direct
  else
    check $user "direct refused" ZEPH_BACKEND=direct $T unavailable 378 "direct port access needs root"
  fi
  check $user "auto chooses ppdev" $T library ppdev
  check $user "no port at 278h" $T unavailable 278 "there is no parallel port at 278h (the kernel lists 378h)"
  check $user "lptwatch finds 378h alone" $T find

  # The watcher first, sampling the free port, then the writer takes it.
  ( if as $user $T watcher /tmp/ack 20; then r=ok; else r=failed; fi; echo $r > /tmp/watcher.result ) &
  watcher=$!
  as $user $T writer /tmp/ack 20 &
  writer=$!
  n=0
  while [ ! -e /tmp/ack.held ] && [ $n -lt 300 ]; do sleep 0.1; n=$((n + 1)); done
  check $user "held port named" $T unavailable 378 "held by another program: porttest (process "
  echo 1 > /tmp/ack.release
  if ! wait $writer; then echo "FAILED: writer as $user"; failures=$((failures + 1)); fi
  wait $watcher
  [ "$(cat /tmp/watcher.result)" = ok ] || { echo "FAILED: watcher sees the writer as $user"; failures=$((failures + 1)); }
  check $user "free port after the writer" $T free 4
done

echo "=== as guest (not in group lp)"
check guest "permission named" $T unavailable 378 "user guest is not in group lp"

echo "RESULT: $failures failures"
poweroff -f
