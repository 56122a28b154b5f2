#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every
# test: once in a normal build and once with AddressSanitizer and
# UndefinedBehaviorSanitizer (the desktop program and its widget tests
# included); then each fuzz target for a short time. The logbook's tests use
# a throw-away PostgreSQL server that runs for the two test runs. Exits
# non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/test-postgresql.sh
ensure_packages || exit 1

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
status=0

build_and_test() {
  local dir=$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
  cmake --build "$dir" -j "$jobs" || return 1
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 || return 1
}

trap stop_test_postgresql EXIT
trap 'exit 130' INT TERM HUP
start_test_postgresql

mkdir -p build build-sanitize
build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEELWISE_WERROR=ON || status=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp \
  build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKEELWISE_SANITIZE=ON -DKEELWISE_DESKTOP=ON -DKEELWISE_WERROR=ON || status=1

stop_test_postgresql

# Each fuzz target for a short, bounded time (a clang++ build of its own).
if command -v clang++ >/dev/null; then
  mkdir -p build-fuzz/logs
  for target in $(fuzz/run.sh --list); do
    log=build-fuzz/logs/$target.log
    if fuzz/run.sh "$target" "${KEELWISE_FUZZ_SECONDS:-20}" >"$log" 2>&1; then
      echo "== fuzz $target: $(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs, no finding"
    else
      tail -60 "$log"
      echo "== fuzz $target FAILED (log: $log, findings in build-fuzz/findings)"
      status=1
    fi
  done
else
  echo "== fuzz: skipped, clang++ is not installed"
fi

if [ $status -ne 0 ]; then
  echo "== FAILED"
else
  echo "== all tests passed"
fi
exit $status
