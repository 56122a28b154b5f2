#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. It stays in the
# caller's folder, so that a relative FILE on its command line means what it
# says there; only the build's own paths are taken from the script's folder.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/scripts/ensure-packages.sh"
ensure_packages

cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Build progress goes to stderr: standard output is the program's (--help, --version).
cmake --build "$here/build" -j "$(nproc)" >&2

if [ -x "$here/build/bin/keelwise" ]; then
  exec "$here/build/bin/keelwise" "$@"
fi
# No desktop program yet: show what the command-line tool offers.
exec "$here/build/bin/keelwise-cli" --help
