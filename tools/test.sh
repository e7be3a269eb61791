#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tests
bash tools/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
# The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
cd ..
bash tools/sanitize.sh
bash tools/fuzz.sh
