#!/usr/bin/env bash
# Programming only what changed, next to the safe full path, for a
# 32-extension configuration that differs from the exchange in one
# extension, against helmcentral-sim paced at 9600 baud. Each time is also
# given as a ratio to the time of one full obtain, measured in the same run.
# Usage: bench/link/changes-only.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli=$build/bin/keelwise-cli
sim=$build/bin/helmcentral-sim
work=$(mktemp -d)
trap 'kill "$simpid" 2>/dev/null || true; rm -rf "$work"' EXIT
logbook=(--logbook "$work/logbook.sqlite")

# ship.hcf, then two files that each differ from the one before in one
# extension's name.
"$cli" new --size 32 "$work/ship.hcf" >/dev/null
renamed() {
  local from=$1 to=$2 name=$3
  cp "$from" "$to"
  "$cli" export --table extensions "$from" | sed -n "1p;6s/^5,[^,]*,/5,$name,/p" >"$work/one.csv"
  "$cli" import --table extensions "$to" "$work/one.csv" >/dev/null 2>&1
}
renamed "$work/ship.hcf" "$work/full.hcf" Bridge
renamed "$work/full.hcf" "$work/changes.hcf" Galley

"$sim" --baud 9600 >"$work/sim.out" 2>/dev/null &
simpid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device=$(head -1 "$work/sim.out")

seconds() {
  local start end
  start=$(date +%s.%N)
  "$cli" "$@" "${logbook[@]}" >"$work/out" 2>"$work/err" || { echo "$1: failed"; cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

# The exchange starts out holding ship.hcf (not timed).
seconds program --no-verify --port "$device" "$work/ship.hcf" >/dev/null
obtain=$(seconds obtain --force --port "$device" "$work/obtained.hcf")
full=$(seconds program --backup "$work/before.hcf" --port "$device" "$work/full.hcf")
changes=$(seconds program --changes-only --port "$device" "$work/changes.hcf")
grep -q "1 record" "$work/out" "$work/err" || { echo "changes-only did not write one record:"; cat "$work/out" "$work/err"; }

echo "32 extensions, one extension changed, 9600 baud (paced simulator)"
printf '%-40s %7s s\n' "one full obtain" "$obtain"
printf '%-40s %7s s   %5.2f x obtain\n' "program --backup FILE (verified)" "$full" "$(awk -v a="$full" -v b="$obtain" 'BEGIN { print a / b }')"
printf '%-40s %7s s   %5.2f x obtain\n' "program --changes-only" "$changes" "$(awk -v a="$changes" -v b="$obtain" 'BEGIN { print a / b }')"
printf '%-40s %7.2f\n' "full / changes-only" "$(awk -v a="$full" -v b="$changes" 'BEGIN { print a / b }')"
