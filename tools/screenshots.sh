#!/usr/bin/env bash
# Renders every window of both programs to PNG files in build/screenshots/,
# as the window tests open them, on an offscreen 1280x800 screen: each window
# alone (NAME.png) and, for a child window, where it opened inside the main
# window (NAME-in-place.png); then the README's pictures: a real airfoil cut
# (cutting-wing.png), the delay-point picker on it (delay-point-picker.png)
# and lptwatch started mid-cut on the same virtual port (lptwatch.png).
# No display needed. Run tools/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build/screenshots"
rm -rf "$out"
mkdir -p "$out"
status=0
for program in test_windows test_lptwatch_windows; do
  (cd build/bin &&
   WIREBENCH_SCREENSHOTS="$out" \
   QT_QPA_PLATFORM="offscreen:configfile=$root/tests/windows/screen-1280x800.json" \
   "./$program" --gtest_brief=1) || status=1
done
echo "Pictures in $out:"
ls "$out"
exit "$status"
