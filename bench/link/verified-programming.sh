#!/usr/bin/env bash
# Time of a verified programming run of a 32-extension configuration against
# helmcentral-sim paced at 9600 baud, next to the same run unverified and
# the read-back alone. Usage: bench/link/verified-programming.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli=$build/bin/keelwise-cli
sim=$build/bin/helmcentral-sim
work=$(mktemp -d)
trap 'kill "$simpid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$cli" new --size 32 "$work/ship.hcf" >/dev/null
"$sim" --baud 9600 >"$work/sim.out" 2>/dev/null &
simpid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device=$(head -1 "$work/sim.out")

run() {
  local label=$1; shift
  local start end
  start=$(date +%s.%N)
  "$cli" "$@" >"$work/out" 2>"$work/err" || { echo "$label: failed"; cat "$work/err"; exit 1; }
  end=$(date +%s.%N)
  printf '%-34s %7.1f s   %s\n' "$label" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$(tr '\n' ' ' <"$work/out")"
}

echo "32 extensions, 9600 baud (paced simulator)"
run "program --no-verify" program --no-verify --port "$device" "$work/ship.hcf"
run "program (verified)" program --port "$device" "$work/ship.hcf"
run "verify alone" verify --port "$device" "$work/ship.hcf"
run "program --backup FILE (verified)" program --backup "$work/before.hcf" --port "$device" "$work/ship.hcf"
