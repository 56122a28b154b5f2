#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
ensure_packages

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -x build/bin/keelwise ]; then
  exec build/bin/keelwise "$@"
fi
# No desktop program yet: show what the command-line tool offers.
exec build/bin/keelwise-cli --help
