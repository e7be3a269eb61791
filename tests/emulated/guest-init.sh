#!/bin/busybox sh
# The emulated PC's first process: loads the parallel-port drivers, works
# the real wirebench and lptwatch through their controls in the steps that
# QEMU's log of port writes is checked against (see tracecheck.h), runs
# the library's checks as root and as the operator "op" (group lp), prints
# one RESULT line and powers off.
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/shm /run/user/0
mount -t tmpfs shm /dev/shm
mount -t tmpfs run /run/user/0
chmod 700 /run/user/0
chmod 1777 /dev/shm /tmp
for m in parport parport_pc ppdev; do insmod /mod/$m.ko; done
# As the distribution's udev rules leave it.
chgrp lp /dev/parport0
chmod 660 /dev/parport0
chown op /opt/wb

failures=0
T=/opt/wb/porttest

# Should a check hang, say where each test process waits, then power off.
( sleep ${WATCHDOG_SECONDS:-780}
  echo "FAILED: the checks hang; where the test programs wait:"
  for p in /proc/[0-9]*; do
    case "$(cat $p/comm 2>/dev/null)" in porttest|wirebench|lptwatch) ;; *) continue ;; esac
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

# ---- wirebench and lptwatch as shipped, worked through their controls ----
# Every step below is marked in QEMU's log of port writes; the host checks
# that no register took a level that no program was asked for (tracecheck.h).
W=/opt/wb
step=0
cd /tmp
mkdir -p /tmp/drive /tmp/home-op /tmp/home-root
chown op /tmp/home-op
trouble() { echo "FAILED: $*"; failures=$((failures + 1)); }

next() {   # next TEXT: step N + 1 begins
  step=$((step + 1))
  echo "STEP $step $*"
  $T mark $step
}
ask() { echo "ASK $step $*"; }         # ask REGISTER WHAT: a program is asked for this
restores() { echo "RESTORE $step"; }   # a claim in this step must put the lines back
quiet() { echo "QUIET $step"; }        # nothing may be written in this step

# launch USER NAME PROGRAM [VAR=value ...]: PROGRAM started as USER on the
# offscreen screen, its controls worked through /tmp/drive/NAME.
launch() {
  user=$1; name=$2; program=$3; shift 3
  d=/tmp/drive/$name
  rm -rf $d; mkdir -p $d; chown $user $d; echo 0 > /tmp/drive/$name.seq
  as $user GUEST_DRIVE=$d LD_PRELOAD=$W/libguestdrive.so QT_QPA_PLATFORM=offscreen \
    HOME=/tmp/home-$user "$@" $W/$program > /tmp/drive/$name.log 2>&1 &
  echo $! > /tmp/drive/$name.shell
  k=0
  while [ ! -e $d/ready ] && [ $k -lt 1800 ]; do sleep 0.1; k=$((k + 1)); done
  [ -e $d/ready ] || { trouble "$program ($name) never came up"; tail -n 20 /tmp/drive/$name.log; }
  # The program's own process, not the su that started it.
  cat $d/ready > /tmp/drive/$name.pid
}

# drive NAME COMMAND ...: one command of guestdrive.cpp; its answer after
# "ok" lands in /tmp/drive/NAME.answer.
drive() {
  name=$1; shift
  d=/tmp/drive/$name
  n=$(( $(cat /tmp/drive/$name.seq) + 1 )); echo $n > /tmp/drive/$name.seq
  echo "$*" > $d/next; mv $d/next $d/cmd.$n
  k=0
  while [ ! -e $d/result.$n ] && [ $k -lt 1800 ]; do sleep 0.1; k=$((k + 1)); done
  r=$(cat $d/result.$n 2>/dev/null)
  case "$r" in
    ok*) echo "${r#ok}" | sed 's/^ //' > /tmp/drive/$name.answer ;;
    *) trouble "step $step, $name: $* -> ${r:-no answer}"; tail -n 5 /tmp/drive/$name.log ;;
  esac
}

running() {   # running NAME: the program has not ended
  pid=$(cat /tmp/drive/$1.pid)
  [ -e /proc/$pid ] && ! grep -q '^State:.*Z' /proc/$pid/status 2>/dev/null
}

gone() {   # gone NAME: waits for the program's end
  k=0
  while running $1 && [ $k -lt 1200 ]; do sleep 0.1; k=$((k + 1)); done
  running $1 && trouble "step $step: $1 did not end"
  wait $(cat /tmp/drive/$1.shell) 2>/dev/null
}

# X1 forward by TRAVEL inches from Single Axis Control (the jog runs
# inside the click, so this returns when it has ended).
jog() {   # jog NAME TRAVEL
  drive $1 choose OpenMainMenu
  drive $1 click Form5/Command2
  drive $1 type Form3/Text1 $2
  drive $1 click Form3/Command3
}
# refusedjog PATTERN: the operator's wirebench, asked to jog X1 from Single
# Axis Control, refuses with a message that matches PATTERN, then exits.
refusedjog() {
  launch op wb wirebench
  drive wb choose OpenMainMenu
  drive wb click Form5/Command2
  drive wb type Form3/Text1 .05
  drive wb start Form3/Command3
  drive wb modal
  said=$(cat /tmp/drive/wb.answer)
  echo "SHOWN step $step by wb: \"$said\""
  case "$said" in $1) ;; *) trouble "wirebench said: $said" ;; esac
  drive wb choose exit; gone wb
}
# Manual Control's "X Axis Forward", running until its Stop.
startjog() { drive $1 choose OpenMainMenu; drive $1 click Form5/Command13; drive $1 start Form15/Command1; }
# The step under way and one more go out after Stop.
stopjog() { drive $1 click Form15/Command5; sleep 2; }
# The jogs' patterns; the step lines are data bits 1, 3, 5 and 7 (settings.txt).
X1JOG="data jog 02 AA"
BOTHJOG="data jog 22 AA"

edit() {   # edit NAME ROW VALUE: a register's hex cell clicked, VALUE typed, Return
  drive $1 click Port${2}Hex
  drive $1 type Edit1 $3
  drive $1 key Edit1 Return
}

shows() {   # shows NAME: what lptwatch shows, on the console
  drive $1 text Port1Hex; data=$(cat /tmp/drive/$1.answer)
  drive $1 text Port2Hex; status=$(cat /tmp/drive/$1.answer)
  drive $1 text Port3Hex; control=$(cat /tmp/drive/$1.answer)
  drive $1 text PortState; state=$(cat /tmp/drive/$1.answer)
  echo "SHOWN step $step by $1: data $data status $status control $control, \"$state\""
}

echo "=== wirebench and lptwatch"
rm -f /dev/shm/wirebench-*

# A fresh mirror: wirebench writes data only; lptwatch after it only watches.
next "fresh mirror: wirebench starts and jogs X1"
ask $X1JOG
launch op wb wirebench
jog wb .05
next "fresh mirror: wirebench exits"
drive wb choose exit; gone wb
next "fresh mirror: lptwatch starts and only watches"
launch op lw lptwatch
sleep 3
shows lw
drive lw close Form1; gone lw
next "fresh mirror: wirebench starts again and jogs X1"
ask $X1JOG
launch op wb wirebench
jog wb .05
drive wb choose exit; gone wb
rm -f /dev/shm/wirebench-*
next "fresh mirror: lptwatch alone edits data to 3Ch, then only watches"
ask data =3C
launch op lw lptwatch
edit lw 1 3C
sleep 2
drive lw close Form1; gone lw

# lptwatch first: it sets the control lines, wirebench comes and goes.
next "lptwatch first: lptwatch starts, the operator sets control to 08h"
ask control =08
launch op lw lptwatch
edit lw 3 08
next "lptwatch first: wirebench starts and jogs X1 while lptwatch watches"
ask $X1JOG; restores
launch op wb wirebench
jog wb .05
next "lptwatch first: wirebench exits while lptwatch watches"
restores
drive wb choose exit; gone wb
sleep 2
drive lw close Form1; gone lw

# wirebench first; lptwatch edits and clicks pins while it jogs.
next "wirebench first: wirebench starts and jogs X1"
ask $X1JOG; restores
launch op wb wirebench
jog wb .05
next "wirebench first: lptwatch starts and watches the held port"
launch op lw lptwatch
sleep 2
shows lw
# wirebench's jogs never read the status lines (QEMU's port has them at D8h).
[ "$status" = 00 ] && trouble "lptwatch shows status 00h, which nobody read, while wirebench holds the port"
next "wirebench first: lptwatch edits data and control and clicks pins 1, 2, 16 while wirebench jogs"
ask $BOTHJOG
startjog wb
edit lw 1 5A
edit lw 3 01
drive lw click STB
drive lw click D0
drive lw click Init
sleep 1
stopjog wb
next "wirebench first: wirebench exits while lptwatch watches"
restores
drive wb choose exit; gone wb
sleep 2
next "wirebench first: lptwatch alone writes data 5Ah and clicks pin 1"
ask data =5A; ask control ^01; restores
edit lw 1 5A
drive lw click STB
drive lw close Form1; gone lw

# wirebench killed mid-jog while lptwatch watches.
next "kill -9: lptwatch watches, wirebench starts a continuous jog"
ask $BOTHJOG; restores
launch op lw lptwatch
launch op wb wirebench
startjog wb
sleep 2
next "kill -9: wirebench killed while it jogs, lptwatch watches"
# Its steps go on until the signal lands.
ask $BOTHJOG; restores
kill -9 $(cat /tmp/drive/wb.pid); gone wb
sleep 3
shows lw
drive lw close Form1; gone lw

# Programs of two users, each with a runtime folder of its own: the real
# port's mirror is one for both (in /dev/shm, written by root and group lp),
# so neither sees a stale view of what the other drove.
next "two users: the operator's lptwatch writes data A5h and quits"
ask data =A5
launch op lw lptwatch
edit lw 1 A5
drive lw close Form1; gone lw
next "two users: root's lptwatch sets control to 04h and quits"
ask control =04
launch root lw lptwatch XDG_RUNTIME_DIR=/run/user/0
edit lw 3 04
drive lw close Form1; gone lw
next "two users: root's wirebench starts and jogs X1"
ask $X1JOG; restores
launch root wb wirebench XDG_RUNTIME_DIR=/run/user/0
jog wb .05
next "two users: the operator's lptwatch starts and clicks pin 2 while root's wirebench holds the port"
launch op lw lptwatch
sleep 2
shows lw
[ "$data" = A5 ] && trouble "lptwatch shows the operator's old data A5h as the port's while root's wirebench holds it"
drive lw click D0
next "two users: root's wirebench exits while the operator's lptwatch watches"
drive wb choose exit; gone wb
sleep 2
drive lw close Form1; gone lw

# wirebench exits while lptwatch samples as fast as it can (idle sampling,
# parport.ini's default), many times; each release is slowed, so lptwatch
# surely samples while wirebench lets go. lptwatch started while wirebench
# held the port, so its first claim is the kernel's 0Ch at the lines
# wirebench left (04h): only the mirror can put them back.
next "exit race: lptwatch alone sets control to 04h"
ask control =04
launch op lw lptwatch
edit lw 3 04
drive lw close Form1; gone lw
for round in 1 2 3 4 5; do
  next "exit race $round: wirebench starts and jogs X1"
  ask $X1JOG; restores
  launch op wb wirebench GUEST_SLOW_RELEASE_MS=300
  jog wb .02
  next "exit race $round: lptwatch starts and samples the held port"
  launch op lw lptwatch
  next "exit race $round: wirebench exits, slowly letting go, while lptwatch samples"
  restores
  drive wb choose exit; gone wb
  sleep 1
  drive lw close Form1; gone lw
done

# Two lptwatch windows on one free port, each sampling as fast as it can:
# neither may show a value as unknown because the other was looking.
next "two watchers: two lptwatch windows sample the free port"
launch op lw lptwatch
launch op lw2 lptwatch
sleep 2
unknown=0
for look in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  for w in lw lw2; do
    for cell in Port1Hex Port3Hex; do
      drive $w text $cell
      [ "$(cat /tmp/drive/$w.answer)" = "??" ] && unknown=$((unknown + 1))
    done
  done
done
echo "SHOWN step $step: $unknown of 80 cells unknown over 40 looks"
[ $unknown -eq 0 ] || trouble "two lptwatch windows show a free port's value as unknown $unknown times"
drive lw close Form1; gone lw
drive lw2 close Form1; gone lw2

# A user not in group lp and the port's record. As an older version left
# it (readable by all) a stranger can lock it: the operator's jog is
# refused within a bounded time, naming who holds it, and nothing is sent.
next "stranger: a user not in group lp locks the record an older version left readable"
chmod 664 /dev/shm/wirebench-mirror-378
rm -f /tmp/stranger.*
as guest $T stranger /tmp/stranger &
stranger=$!
k=0
while [ ! -e /tmp/stranger.locked ] && [ $k -lt 300 ]; do sleep 0.1; k=$((k + 1)); done
[ "$(cat /tmp/stranger.locked 2>/dev/null)" = 1 ] || trouble "the stranger could not lock a record readable by all"
next "stranger: the operator's wirebench jogs X1 while the stranger holds the lock"
quiet
refusedjog '*68*stays locked by porttest*user guest*'
echo 1 > /tmp/stranger.release; wait $stranger
# The operator's wirebench, the record's owner, narrowed it as it opened
# it: now the stranger cannot even open it.
next "stranger: the record is the port users' alone again"
quiet
rm -f /tmp/stranger.*
as guest $T stranger /tmp/stranger
[ "$(cat /tmp/stranger.locked 2>/dev/null)" = 2 ] || trouble "a stranger can still lock the record"

# A stranger's own record, made before any program of ours, naming init as
# the holder of data FFh and control 0Dh (hot wire on): the operator's
# lptwatch shows the free port as it is, and names no holder.
next "forged record: a stranger's record names init as holder of data FFh, control 0Dh"
rm -f /dev/shm/wirebench-mirror-378
as guest $T forge
next "forged record: the operator's lptwatch starts and watches the free port"
launch op lw lptwatch
sleep 2
shows lw
case "$state" in *init*|*"view only"*) trouble "lptwatch believes the stranger's record: \"$state\"" ;; esac
[ "$data$control" = FF0D ] && trouble "lptwatch shows the stranger's values as the port's"
[ "$data" = "??" ] || [ "$control" = "??" ] && trouble "lptwatch shows the free port as unknown"
drive lw close Form1; gone lw
rm -f /dev/shm/wirebench-mirror-378

# A record that is no longer true never drives a line: wirebench killed with
# the hot wire on, the printer driver prints, then lptwatch starts.
next "stale record: wirebench starts and switches the hot wire on"
ask control bits 01; restores
launch op wb wirebench
drive wb choose OpenMainMenu
# The wing cut window; its profiles are missing (error 53), its hot wire is not.
drive wb start Form5/Command8
drive wb modal
drive wb button Form10 "Hot Wire OFF"
next "stale record: wirebench killed with the hot wire on"
kill -9 $(cat /tmp/drive/wb.pid); gone wb
next "stale record: the printer driver lp loads and prints"
ask data bits FF; ask control bits 2F
insmod /mod/lp.ko
timeout 30 sh -c 'echo wirebench > /dev/lp0' || trouble "lp did not print"
next "stale record: lptwatch starts; only the kernel's claim may write"
launch op lw lptwatch
sleep 2
shows lw
[ "$control" = "??" ] && trouble "lptwatch shows the free port's control lines as unknown"
drive lw close Form1; gone lw
next "stale record: lp unloaded"
rmmod lp

# A machine whose port the kernel does not drive: refused with the remedy,
# never simulated, and nothing reaches the port.
next "no driver: parport_pc and ppdev unloaded"
ask data bits FF; ask control bits 2F
rmmod ppdev parport_pc
next "no driver: the operator's wirebench jogs X1"
quiet
refusedjog '*68*this computer has a parallel port*modprobe parport_pc ppdev*'
running wb && kill -9 $(cat /tmp/drive/wb.pid)
next "no driver: the operator's lptwatch starts"
quiet
launch op lw lptwatch
drive lw modal
said=$(cat /tmp/drive/lw.answer)
echo "SHOWN step $step by lw: \"$said\""
case "$said" in *"this computer has a parallel port"*"modprobe parport_pc ppdev"*) ;; *) trouble "lptwatch said: $said" ;; esac
gone lw
# A window where there should be none: out of the way of the checks after.
running lw && kill -9 $(cat /tmp/drive/lw.pid)
echo "STEP 255 end"
$T mark 255
insmod /mod/parport_pc.ko
insmod /mod/ppdev.ko
chgrp lp /dev/parport0
chmod 660 /dev/parport0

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
