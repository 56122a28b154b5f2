#!/usr/bin/env bash
# Fault soak: full program and obtain runs of keelwise-cli against
# helmcentral-sim with random faults (FE lines, split and garbage replies,
# isolated silences, delays up to the time-out), a simulator killed in
# mid-run and saves interrupted by a file-size limit. Prints how many runs it
# made and how many ended as documented: the exit status, and the exchange's
# memory or the obtained file equal to a clean run's, or the old file intact.
#
#   bench/soak/fault-soak.sh [-n RUNS] [-t SECONDS] [-b BINDIR] [-r NUMBER] [-o KIND] [-k]
#
# -n  at most this many runs (default 40)     -t  stop starting runs after this long (default 600)
# -b  the built programs (default build/bin)  -r  start the random choices from NUMBER, to repeat a soak
# -o  only runs of one kind: program, obtain, slow, late, killed or size-limit
# -k  keep the folder of every run, not only of those that went wrong
#
# Exit status 0 when every run ended as documented or as a fault known to be
# mended elsewhere (listed apart), 1 otherwise.
set -uo pipefail
cd "$(dirname "$0")/../.."

runs=40
limit=600
bin=build/bin
keep=0
only=
RANDOM=$$
while getopts "n:t:b:r:o:k" option; do
  case $option in
    n) runs=$OPTARG ;;
    t) limit=$OPTARG ;;
    b) bin=$OPTARG ;;
    r) RANDOM=$OPTARG ;;
    o) only=$OPTARG ;;
    k) keep=1 ;;
    *) sed -n '9,14p' "$0" >&2; exit 2 ;;
  esac
done
cli=$bin/keelwise-cli
sim=$bin/helmcentral-sim
case ${only:-program} in
  program | obtain | slow | late | killed | size-limit) ;;
  *) echo "fault-soak: no run kind '$only'" >&2; exit 2 ;;
esac
for program in "$cli" "$sim"; do
  [ -x "$program" ] || { echo "fault-soak: $program is missing; build first" >&2; exit 2; }
done

retries=3           # keelwise-cli's default
timeout_ms=2000     # the reply time-out
work=$(mktemp -d /tmp/keelwise-soak.XXXXXX)
sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT

# Starts the simulator with the given options; sets sim_pid and device.
start_sim() {
  local dir=$1; shift
  "$sim" "$@" >"$dir/sim.out" 2>"$dir/sim.err" &
  sim_pid=$!
  device=
  for _ in $(seq 100); do
    device=$(head -1 "$dir/sim.out" 2>/dev/null)
    [ -n "$device" ] && return 0
    sleep 0.05
  done
  echo "fault-soak: the simulator did not start: $(cat "$dir/sim.err")" >&2
  return 1
}

stop_sim() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
  sim_pid=
}

# The simulator writes its memory when told to return to the last user
# configuration, just after the run's last command.
wait_for() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# Clean reference runs.
reference=$work/reference
mkdir -p "$reference"
"$cli" new --size 24 --digits 3 "$reference/ship.hcf" >/dev/null || exit 2
start_sim "$reference" --save "$reference/memory.txt" || exit 2
"$cli" program --port "$device" "$reference/ship.hcf" >/dev/null 2>&1 || { echo "fault-soak: the clean program run failed" >&2; exit 2; }
wait_for "$reference/memory.txt" || exit 2
stop_sim
start_sim "$reference" --memory "$reference/memory.txt" || exit 2
"$cli" obtain --port "$device" "$reference/obtained.hcf" >/dev/null 2>&1 || { echo "fault-soak: the clean obtain run failed" >&2; exit 2; }
stop_sim
start_sim "$reference" --save "$reference/pas-memory.txt" || exit 2
"$cli" program --section pas --port "$device" "$reference/ship.hcf" >/dev/null 2>&1 || exit 2
wait_for "$reference/pas-memory.txt" || exit 2
stop_sim
commands=280  # a full run of either kind sends more commands than this

# Random faults for a full run: any mix of FE lines, garbage, split replies,
# short delays and a few isolated silences (commands K, 1-based, far apart).
faults=()
silences=0
late=0
random_faults() {
  faults=()
  silences=0
  late=0
  ((RANDOM % 10 < 3)) && faults+=(--fault fe)
  ((RANDOM % 10 < 3)) && faults+=(--fault garbage)
  ((RANDOM % 10 < 3)) && faults+=(--fault "split=$((1 + RANDOM % 20))")
  ((RANDOM % 10 < 2)) && faults+=(--fault "delay=$((1 + RANDOM % 40))")
  local count=$((RANDOM % 6)) k=2 i
  ((count > 4)) && count=1
  for ((i = 0; i < count; ++i)); do
    k=$((k + 10 + RANDOM % 60))
    ((k >= commands)) && break
    faults+=(--fault "silent=$k")
    silences=$((silences + 1))
  done
}

total=0
documented=0
known=0
declare -A kinds_run kinds_ok
failures=()
known_list=()
started=$SECONDS

# One run; sets outcome to ok, known:<why> or bad:<why>.
run_program() {
  local dir=$1
  random_faults
  start_sim "$dir" --save "$dir/memory.txt" "${faults[@]}" || { outcome="bad:simulator did not start"; return; }
  "$cli" program --port "$device" "$reference/ship.hcf" >"$dir/cli.out" 2>"$dir/cli.err"
  local status=$?
  [ $status -eq 0 ] && wait_for "$dir/memory.txt"
  stop_sim
  if [ $status -eq 0 ] && cmp -s "$dir/memory.txt" "$reference/memory.txt"; then
    outcome=ok
  elif [ $status -eq 3 ] && ((silences > retries)); then
    outcome="known:$silences silences, the retry budget counts for the whole run"
  else
    outcome="bad:status $status, memory $(cmp -s "$dir/memory.txt" "$reference/memory.txt" && echo equal || echo differs)"
  fi
}

run_obtain() {
  local dir=$1
  random_faults
  start_sim "$dir" --memory "$reference/memory.txt" "${faults[@]}" || { outcome="bad:simulator did not start"; return; }
  "$cli" obtain --port "$device" "$dir/obtained.hcf" >"$dir/cli.out" 2>"$dir/cli.err"
  local status=$?
  stop_sim
  if [ $status -eq 0 ] && cmp -s "$dir/obtained.hcf" "$reference/obtained.hcf"; then
    outcome=ok
  elif [ $status -eq 3 ] && ((silences > retries)); then
    outcome="known:$silences silences, the retry budget counts for the whole run"
  else
    outcome="bad:status $status, obtained file $(cmp -s "$dir/obtained.hcf" "$reference/obtained.hcf" && echo equal || echo differs)"
  fi
}

# An obtain run in which one answer comes late, about the time-out or past
# it, so that the resend is answered too (a simulator without that fault
# skips these runs).
late_fault=0
probe=$(timeout 3 "$sim" --fault late=1:1 2>/dev/null | head -1)
[[ $probe == /dev/* ]] && late_fault=1
if [ "$only" = late ] && ((!late_fault)); then
  echo "fault-soak: this simulator has no late=K:MS fault" >&2
  exit 2
fi
run_late() {
  local dir=$1
  local k=$((2 + RANDOM % 270)) ms=$((timeout_ms - 500 + RANDOM % 1100))
  faults=(--fault "late=$k:$ms")
  start_sim "$dir" --memory "$reference/memory.txt" "${faults[@]}" || { outcome="bad:simulator did not start"; return; }
  "$cli" obtain --port "$device" "$dir/obtained.hcf" >"$dir/cli.out" 2>"$dir/cli.err"
  local status=$?
  stop_sim
  if [ $status -eq 0 ] && cmp -s "$dir/obtained.hcf" "$reference/obtained.hcf"; then
    outcome=ok
  else
    outcome="bad:answer $k ${ms} ms late, status $status, obtained file $(cmp -s "$dir/obtained.hcf" "$reference/obtained.hcf" && echo equal || echo differs)"
  fi
}

# A short run (the PA lines) whose every reply comes late, up to the
# time-out and just past it. The read-back after programming covers the
# whole exchange, some 300 late replies, so these runs leave it out.
no_verify=()
"$cli" program --help 2>/dev/null | grep -q -- --no-verify && no_verify=(--no-verify)
run_slow() {
  local dir=$1
  local delay=$((timeout_ms - 600 + RANDOM % 700))
  start_sim "$dir" --save "$dir/memory.txt" --fault "delay=$delay" || { outcome="bad:simulator did not start"; return; }
  "$cli" program --section pas "${no_verify[@]}" --port "$device" "$reference/ship.hcf" >"$dir/cli.out" 2>"$dir/cli.err"
  local status=$?
  [ $status -eq 0 ] && wait_for "$dir/memory.txt"
  stop_sim
  if [ $status -eq 0 ] && cmp -s "$dir/memory.txt" "$reference/pas-memory.txt"; then
    outcome=ok
  elif ((delay >= timeout_ms - 50)); then
    outcome="known:replies ${delay} ms late, past the time-out: every command needs its resend, the retry budget counts for the whole run"
  else
    outcome="bad:delay $delay ms, status $status, memory $(cmp -s "$dir/memory.txt" "$reference/pas-memory.txt" && echo equal || echo differs)"
  fi
}

# The simulator killed in mid-run: the run must end, as a port error (2) or
# as not responding (3), within the time-outs of its retries.
run_killed() {
  local dir=$1
  local after_ms=$((100 + RANDOM % 1500))
  start_sim "$dir" --baud 19200 || { outcome="bad:simulator did not start"; return; }
  "$cli" program --port "$device" "$reference/ship.hcf" >"$dir/cli.out" 2>"$dir/cli.err" &
  local cli_pid=$!
  sleep "$(printf '%d.%03d' $((after_ms / 1000)) $((after_ms % 1000)))"
  stop_sim
  local waited=0
  while kill -0 "$cli_pid" 2>/dev/null && ((waited < 300)); do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$cli_pid" 2>/dev/null; then
    kill "$cli_pid"
    wait "$cli_pid"
    outcome="bad:still running 30 s after the simulator was killed at ${after_ms} ms"
    return
  fi
  wait "$cli_pid"
  local status=$?
  if [ $status -eq 2 ] || [ $status -eq 3 ]; then
    outcome=ok
  else
    outcome="bad:killed at ${after_ms} ms, status $status"
  fi
}

# A save that a file-size limit interrupts (as a full disk would): the obtain
# run's output or the simulator's memory file. Status 2, the old file intact,
# nothing else left in its folder.
run_size_limit() {
  local dir=$1
  mkdir -p "$dir/out"
  printf 'what was there before\n' >"$dir/out/old"
  cp "$dir/out/old" "$dir/out/target"
  if ((RANDOM % 2)); then
    start_sim "$dir" --memory "$reference/memory.txt" || { outcome="bad:simulator did not start"; return; }
    (trap '' XFSZ; ulimit -f 8; exec "$cli" obtain --port "$device" "$dir/out/target") >"$dir/cli.out" 2>"$dir/cli.err"
    local status=$?
    stop_sim
    what="obtain output"
  else
    (trap '' XFSZ; ulimit -f 8; exec "$sim" --save "$dir/out/target" >"$dir/sim.out" 2>"$dir/sim.err") &
    sim_pid=$!
    wait_for "$dir/sim.out"
    device=$(head -1 "$dir/sim.out")
    "$cli" program --port "$device" "$reference/ship.hcf" >"$dir/cli.out" 2>"$dir/cli.err"
    sleep 0.3
    stop_sim
    # The exchange carries on; its failure to save is told on stderr.
    grep -q "cannot save memory" "$dir/sim.err" && status=2 || status=0
    what="simulator memory"
  fi
  local others
  others=$(ls -A "$dir/out" | grep -vx -e old -e target)
  if [ "$status" -eq 2 ] && cmp -s "$dir/out/old" "$dir/out/target" && [ -z "$others" ]; then
    outcome=ok
  else
    outcome="bad:$what: status $status, old file $(cmp -s "$dir/out/old" "$dir/out/target" && echo intact || echo changed), left: $others"
  fi
}

while ((total < runs && SECONDS - started < limit)); do
  total=$((total + 1))
  pick=$((RANDOM % 100))
  if ((pick < 38)); then kind=program
  elif ((pick < 76)); then kind=obtain
  elif ((pick < 80)); then kind=slow
  elif ((pick < 86)) && ((late_fault)); then kind=late
  elif ((pick < 93)); then kind=killed
  else kind=size-limit
  fi
  [ -n "$only" ] && kind=$only
  dir=$work/run-$total-$kind
  mkdir -p "$dir"
  run_start=$SECONDS
  "run_${kind//-/_}" "$dir"
  description="$kind ${faults[*]:-}"
  [ "$kind" = program ] || [ "$kind" = obtain ] || [ "$kind" = late ] || description=$kind
  kinds_run[$kind]=$((${kinds_run[$kind]:-0} + 1))
  case $outcome in
    ok)
      documented=$((documented + 1))
      kinds_ok[$kind]=$((${kinds_ok[$kind]:-0} + 1))
      ((keep)) || rm -rf "$dir" ;;
    known:*)
      known=$((known + 1))
      known_list+=("run $total ($description): ${outcome#known:}") ;;
    bad:*)
      failures+=("run $total ($description): ${outcome#bad:} [$dir]") ;;
  esac
  printf 'run %3d  %-10s %3ds  %s\n' "$total" "$kind" $((SECONDS - run_start)) "${outcome%%:*}"
done

echo
((late_fault)) || echo "(this simulator has no late=K:MS fault: no runs with one late answer)"
echo "fault soak: $total runs in $((SECONDS - started)) s, $documented ended as documented," \
  "$known as a fault mended on another branch, ${#failures[@]} otherwise"
for kind in program obtain slow late killed size-limit; do
  printf '  %-10s %3d runs, %3d as documented\n' "$kind" "${kinds_run[$kind]:-0}" "${kinds_ok[$kind]:-0}"
done
if ((known > 0)); then
  echo "known faults (retry budget and late replies, mended on branch link-session):"
  printf '  %s\n' "${known_list[@]}"
fi
if ((${#failures[@]} > 0)); then
  echo "not as documented:"
  printf '  %s\n' "${failures[@]}"
fi
((keep)) || ((${#failures[@]} + known > 0)) || rm -rf "$work"
((${#failures[@]} == 0))
