#!/usr/bin/env bash
# A paced programming run (helmcentral-sim at 9600 baud) over ser2net on
# loopback, raw TCP and RFC 2217, beside the same run on the simulator's
# pseudo-terminal, measured in one run. The goal: a network run within
# 1.02 times the direct one. The server is set up as the help advises: it
# sends without delay (nodelay) and without waiting for further characters
# (chardelay: false).
# Usage: bench/link/network-programming.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli=$build/bin/keelwise-cli
sim=$build/bin/helmcentral-sim
ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
[ -x "$ser2net" ] || { echo "ser2net is not installed (./test.sh installs it)"; exit 1; }
work=$(mktemp -d)
simpid=
serverpid=
trap 'kill $serverpid $simpid 2>/dev/null || true; rm -rf "$work"' EXIT
logbook=(--logbook "$work/logbook.sqlite")

"$cli" new --size 32 "$work/ship.hcf" >/dev/null
"$sim" --baud 9600 >"$work/sim.out" 2>/dev/null &
simpid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device=$(head -1 "$work/sim.out")

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
raw=$(free_port)
telnet=$(free_port)
cat >"$work/ser2net.yaml" <<YAML
connection: &raw
    accepter: tcp(nodelay),127.0.0.1,$raw
    connector: serialdev,$device,9600n81,local
    options:
      chardelay: false
connection: &rfc2217
    accepter: telnet(rfc2217),tcp(nodelay),127.0.0.1,$telnet
    connector: serialdev,$device,9600n81,local
    options:
      chardelay: false
YAML
"$ser2net" -n -d -c "$work/ser2net.yaml" >"$work/ser2net.log" 2>&1 &
serverpid=$!
for _ in $(seq 50); do
  ss -ltn 2>/dev/null | grep -q ":$telnet " && break
  sleep 0.1
done

seconds() {
  local start end
  start=$(date +%s.%N)
  "$cli" "$@" "${logbook[@]}" >"$work/out" 2>"$work/err" || { echo "$1 $*: failed"; cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

direct=$(seconds program --no-verify --port "$device" "$work/ship.hcf")
overRaw=$(seconds program --no-verify --port "socket://127.0.0.1:$raw" "$work/ship.hcf")
overTelnet=$(seconds program --no-verify --port "rfc2217://127.0.0.1:$telnet" "$work/ship.hcf")

echo "program --no-verify, 32 extensions, 9600 baud (paced simulator), ser2net on loopback"
printf '%-36s %7s s\n' "direct (pseudo-terminal)" "$direct"
printf '%-36s %7s s   %5.3f x direct\n' "socket:// (raw TCP)" "$overRaw" "$(awk -v a="$overRaw" -v b="$direct" 'BEGIN { print a / b }')"
printf '%-36s %7s s   %5.3f x direct\n' "rfc2217:// (Telnet, RFC 2217)" "$overTelnet" "$(awk -v a="$overTelnet" -v b="$direct" 'BEGIN { print a / b }')"
