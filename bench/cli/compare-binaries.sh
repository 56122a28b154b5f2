#!/usr/bin/env bash
# Runs two keelwise-cli binaries over the same invocations and compares what
# they do: stdout, stderr, exit status, the files left in the working folder
# (byte for byte; PDFs by page count, as they carry dates) and, for the
# commands that talk to the exchange, the simulator's command log and the
# exchange's memory afterwards. A restructuring must leave all of it alone.
#
# Usage: bench/cli/compare-binaries.sh OLD NEW [SIMULATOR]
#   OLD, NEW   keelwise-cli binaries, each with its templates beside it
#   SIMULATOR  helmcentral-sim (default: build/bin/helmcentral-sim)
# Prints "N invocations, M differ" and each difference. ONLY=REGEX runs the
# invocations whose arguments match; KEEP=1 keeps the working folder.
set -uo pipefail

old=$(realpath "$1")
new=$(realpath "$2")
sim=$(realpath "${3:-build/bin/helmcentral-sim}")
work=$(mktemp -d)
simpid=
cleanup() {
  [ -n "$simpid" ] && kill "$simpid" 2>/dev/null
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# --- fixtures, made once by the old binary -------------------------------
fix=$work/fixtures
mkdir -p "$fix/folder"
(
  cd "$fix" || exit 1
  "$old" new ship.hcf >/dev/null 2>&1
  "$old" new -s 16 -d 2 two.hcf >/dev/null 2>&1
  "$old" export --table extensions -o ext.csv ship.hcf >/dev/null 2>&1
  # One extension renamed: the exchange (factory memory) differs from it.
  sed '3s/^\([0-9]*\),[^,]*,/\1,Galley,/' ext.csv >renamed.csv
  cp ship.hcf renamed.hcf
  "$old" import --table extensions renamed.hcf renamed.csv >/dev/null 2>&1
  # Two extensions with the same number: the check refuses it.
  awk -F, -v OFS=, 'NR == 3 { n = $3 } NR == 4 { $3 = n } { print }' ext.csv >twice.csv
  cp ship.hcf errors.hcf
  "$old" import --table extensions errors.hcf twice.csv >/dev/null 2>&1
  printf 'not a configuration\n' >notes.txt
  printf 'a,b\n1,2\n' >bad.csv
  : >empty.hcf
)

# --- the invocations ------------------------------------------------------
# KIND|SIMULATOR ARGUMENTS|COMMAND ARGUMENTS
#   F  a file command; L  a link command against a fresh simulator (@DEV is
#   its device); T  the same with stderr on a terminal (progress lines).
cases=()
for word in check diff export import new obtain ports print program reset show verify; do
  cases+=("F||$word --help" "F||$word --bogus")
done
cases+=(
  "F||" "F||--help" "F||help" "F||--version" "F||frobnicate"
  "F||new" "F||new a.hcf b.hcf" "F||new out.hcf" "F||new -s 16 -d 2 out.hcf" "F||new -s 7 out.hcf"
  "F||new -d 4 out.hcf" "F||new ship.hcf" "F||new -f ship.hcf" "F||new folder" "F||new nodir/out.hcf"
  "F||show" "F||show ship.hcf two.hcf" "F||show ship.hcf" "F||show --json two.hcf" "F||show missing.hcf"
  "F||show folder" "F||show notes.txt" "F||show empty.hcf" "F||show renamed.hcf"
  "F||check" "F||check ship.hcf" "F||check errors.hcf" "F||check --write ship.hcf" "F||check --auto-change two.hcf"
  "F||check --auto-change --write two.hcf" "F||check --auto-change --write errors.hcf" "F||check missing.hcf"
  "F||check folder" "F||check a b"
  "F||print" "F||print -o out.pdf ship.hcf" "F||print --sections ties,pas -o out.pdf two.hcf"
  "F||print --sections bogus -o out.pdf ship.hcf" "F||print --sections , -o out.pdf ship.hcf"
  "F||print -o out.pdf --printer x ship.hcf" "F||print -o ship.hcf ship.hcf" "F||print -o out.pdf missing.hcf"
  "F||print ship.hcf two.hcf" "F||print -o nodir/out.pdf ship.hcf"
  "F||export ship.hcf" "F||export --table bogus ship.hcf" "F||export --table pins ship.hcf"
  "F||export --table ties -o ties.csv two.hcf" "F||export --table classes -o ship.hcf ship.hcf"
  "F||export --table extensions missing.hcf" "F||export --table pas -o folder ship.hcf" "F||export --table pas"
  "F||import" "F||import --table extensions ship.hcf" "F||import --table bogus ship.hcf ext.csv"
  "F||import --table extensions two.hcf ext.csv" "F||import --table extensions ship.hcf renamed.csv"
  "F||import --table extensions ship.hcf bad.csv" "F||import --table extensions ship.hcf missing.csv"
  "F||import --table extensions ship.hcf folder" "F||import --table pins missing.hcf ext.csv"
  "F||diff" "F||diff ship.hcf" "F||diff ship.hcf renamed.hcf" "F||diff --json ship.hcf renamed.hcf"
  "F||diff ship.hcf ship.hcf" "F||diff ship.hcf two.hcf" "F||diff ship.hcf missing.hcf" "F||diff a b c"
  "F||ports extra"
  "F||program" "F||program ship.hcf" "F||program --port x a b" "F||program --com 1 --port x ship.hcf"
  "F||program --com x ship.hcf" "F||program --port= ship.hcf" "F||program --section bogus --port x ship.hcf"
  "F||program --retries -1 --port x ship.hcf" "F||program --retries x --port x ship.hcf"
  "F||program --port /nonexistent/tty ship.hcf" "F||program --com 9 ship.hcf" "F||program --port x missing.hcf"
  "F||program --port x errors.hcf" "F||program --port folder ship.hcf" "F||program --backup= --port x ship.hcf"
  "F||verify" "F||verify ship.hcf" "F||verify --port x a b" "F||verify --com x ship.hcf"
  "F||verify --port /nonexistent/tty ship.hcf" "F||verify --port x missing.hcf"
  "F||obtain" "F||obtain out.hcf" "F||obtain --port x a b" "F||obtain --port x ship.hcf"
  "F||obtain --port x folder" "F||obtain --port /nonexistent/tty out.hcf" "F||obtain --port x --base missing.hcf out.hcf"
  "F||obtain --port x nodir/out.hcf" "F||obtain --retries x --port x out.hcf"
  "F||reset" "F||reset --factory" "F||reset --factory --last --port x" "F||reset --last --port x file"
  "F||reset --factory --port /nonexistent/tty" "F||reset --last --com 0"
  "F||diff --port x" "F||diff --port x a b" "F||diff --com x ship.hcf" "F||diff --port /nonexistent/tty ship.hcf"
  "F||diff --port x missing.hcf"
  "L||program --port @DEV ship.hcf" "L||program --port @DEV two.hcf" "L||program --no-verify --port @DEV renamed.hcf"
  "L||program --section pins --port @DEV ship.hcf" "L||program --section EXTENSIONS --port @DEV renamed.hcf"
  "L||program --port @DEV errors.hcf" "L||program --backup before.hcf --port @DEV renamed.hcf"
  "L||program --backup auto --port @DEV renamed.hcf" "L||program --backup ship.hcf --port @DEV ship.hcf"
  "L||program --backup nodir/before.hcf --port @DEV renamed.hcf" "L||program --backup folder --port @DEV ship.hcf"
  "L||program --backup ship.hcf --port @DEV renamed.hcf"
  "L|--fault silent=1|program --retries 0 --port @DEV ship.hcf"
  "L|--fault silent=1|program --retries 1 --backup before.hcf --port @DEV ship.hcf"
  "L|--fault silent=300|program --retries 0 --port @DEV ship.hcf"
  "L|--fault silent=70|program --retries 0 --backup before.hcf --port @DEV renamed.hcf"
  "L|--version 12|program --port @DEV ship.hcf"
  "L||verify --port @DEV ship.hcf" "L||verify --port @DEV renamed.hcf" "L||verify --port @DEV two.hcf"
  "L|--fault silent=1|verify --retries 0 --port @DEV ship.hcf"
  "L||obtain --port @DEV out.hcf" "L||obtain --port @DEV ship.hcf" "L||obtain --force --port @DEV ship.hcf"
  "L||obtain --base two.hcf --port @DEV out.hcf" "L||obtain --base renamed.hcf --port @DEV out.hcf"
  "L|--fault silent=1|obtain --retries 0 --port @DEV out.hcf" "L|--fault fe --fault split|obtain --port @DEV out.hcf"
  "L||reset --factory --port @DEV" "L||reset --last --port @DEV"
  "L||diff --port @DEV ship.hcf" "L||diff --port @DEV renamed.hcf" "L||diff --json --port @DEV renamed.hcf"
  "L||diff --port @DEV two.hcf" "L|--fault silent=1|diff --retries 0 --port @DEV ship.hcf"
  "L||program --com 3 --backup before.hcf renamed.hcf" "L||verify --com 3 renamed.hcf" "L||obtain --com 3 out.hcf"
  "L||reset --last --com 3" "L||diff --com 3 renamed.hcf"
  "T||program --backup before.hcf --port @DEV renamed.hcf" "T||obtain --port @DEV out.hcf"
  "T|--fault silent=1|verify --retries 1 --port @DEV ship.hcf" "T||diff --port @DEV renamed.hcf"
)

# --- running one side -----------------------------------------------------
start_simulator() {  # extra arguments; sets simpid and device
  "$sim" --verbose --save exchange.mem "$@" >sim.out 2>sim.log &
  simpid=$!
  for _ in $(seq 100); do [ -s sim.out ] && break; sleep 0.05; done
  device=$(head -1 sim.out)
}

stop_simulator() {
  kill "$simpid" 2>/dev/null
  wait "$simpid" 2>/dev/null
  simpid=
}

# Replaces what differs from one run to the next by nature: the folder,
# the simulator's device and the time in automatic backup names.
normalise() {
  sed -e "s#$1#WORK#g" -e "s#${2:-@NODEVICE@}#DEVICE#g" \
      -e 's/before-[0-9]\{8\}-[0-9]\{6\}/before-TIME/g'
}

run_side() {  # side index binary kind simargs args
  local side=$1 index=$2 binary=$3 kind=$4 simargs=$5 args=$6
  local dir=$work/$side/$index
  mkdir -p "$dir/run"
  cp -r "$fix"/. "$dir/run"
  cd "$dir/run" || return
  device=
  local -a simargv argv
  read -ra simargv <<<"$simargs"
  if [ "$kind" != F ]; then
    start_simulator "${simargv[@]}"
  fi
  read -ra argv <<<"${args//@DEV/$device}"
  # --com 3 reaches the simulator too.
  export KEELWISE_COM3=$device
  if [ "$kind" = T ]; then
    local line
    line=$(printf '%q ' "$binary" "${argv[@]}")
    timeout 120 script -qec "$line" /dev/null >../stdout 2>../stderr </dev/null
    echo $? >../status
  else
    timeout 120 "$binary" "${argv[@]}" >../stdout 2>../stderr </dev/null
    echo $? >../status
  fi
  if [ "$kind" != F ]; then
    # The exchange's memory afterwards, read by the same binary for both.
    "$old" obtain --force --port "$device" ../exchange.hcf >/dev/null 2>&1
    "$old" reset --last --port "$device" >/dev/null 2>&1
    for _ in $(seq 100); do [ -s exchange.mem ] && break; sleep 0.05; done
    sleep 0.1
    stop_simulator
    mv exchange.mem ../exchange.mem 2>/dev/null
    # Without the time column: what was sent and answered, in order.
    grep -v '^$' sim.log | sed -E 's/^ *[0-9]+\.[0-9]+ //' | normalise "$dir/run" "$device" >../simulator.log
    rm -f sim.out sim.log
  fi
  for stream in stdout stderr; do
    normalise "$dir/run" "$device" <../$stream >../$stream.n && mv ../$stream.n ../$stream
  done
  # The files left behind: PDFs by page count, backup names without time.
  find . -type f -name '*.pdf' | sort | while read -r pdf; do
    echo "$pdf: $(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p') pages"
    rm -f "$pdf"
  done >../pdfs
  find . -type f | sort | while read -r file; do
    echo "$(sha256sum <"$file" | cut -c1-16) $file"
  done | normalise "$dir/run" "$device" >../files
  find . -type d | sort >>../files
  cd "$work" || return
}

# --- comparing ------------------------------------------------------------
total=0
differ=0
report=$work/report
: >"$report"
for index in "${!cases[@]}"; do
  IFS='|' read -r kind simargs args <<<"${cases[$index]}"
  [[ "$args" =~ ${ONLY:-.} ]] || continue
  run_side old "$index" "$old" "$kind" "$simargs" "$args"
  run_side new "$index" "$new" "$kind" "$simargs" "$args"
  total=$((total + 1))
  if ! diff -r --exclude=run "$work/old/$index" "$work/new/$index" >"$work/diff" 2>&1; then
    differ=$((differ + 1))
    {
      echo "=== [$kind] keelwise-cli $args ${simargs:+(simulator $simargs)}"
      cat "$work/diff"
    } >>"$report"
  fi
done
echo "$total invocations, $differ differ"
cat "$report"
[ "$differ" -eq 0 ]
