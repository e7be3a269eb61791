#!/usr/bin/env bash
# Builds wirebench and lptwatch and installs them into a program folder of
# the operator's own (default ~/wirebench), then adds both to the desktop's
# menu. Run it as the operator who will use the programs, not as root: the
# programs keep their settings and cut files in that folder and must be able
# to write there. Installing again keeps the operator's settings, waypoints,
# working cut-file set, notes and saved sets.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-$HOME/wirebench}"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing as root: $folder and every file the programs write there will belong to root." >&2
fi

bash tools/setup.sh
bash tools/build.sh
cmake --install build --prefix "$folder"

applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications"
install -m 644 "$folder/wirebench.desktop" "$folder/lptwatch.desktop" "$applications/"
if command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$applications" || true
fi
echo "Installed into $folder; wirebench and lptwatch are in the desktop's menu."
