#!/usr/bin/env bash
# fuzz/run.sh TARGET SECONDS: builds the fuzz targets (a clang++ build of the
# project of its own, in build-fuzz/) and runs TARGET for SECONDS.
# New inputs go to build-fuzz/corpus/TARGET, findings to build-fuzz/findings;
# the corpus kept in fuzz/corpus/TARGET is read, never written.
# Exits non-zero when the target finds a crash, a leak, a time-out or a
# broken property. `fuzz/run.sh --list` names the targets.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--list" ]; then
  for source in fuzz/targets/*.cpp; do basename "$source" .cpp; done
  exit 0
fi
if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh TARGET SECONDS   (fuzz/run.sh --list names the targets)" >&2
  exit 2
fi
target=$1
seconds=$2
if [ ! -f "fuzz/targets/$target.cpp" ]; then
  echo "fuzz/run.sh: no target $target (see fuzz/run.sh --list)" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz/run.sh: clang++ is not installed (scripts/ensure-packages.sh installs it)" >&2
  exit 2
fi

build=${KEELWISE_FUZZ_BUILD:-build-fuzz}
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DKEELWISE_FUZZ=ON >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" -j "${KEELWISE_FUZZ_JOBS:-6}" --target keelwise-fuzzers >"$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log"; exit 1; }

work="$build/corpus/$target"
findings="$build/findings"
mkdir -p "$work" "$findings"
corpora=("$work")
[ -d "fuzz/corpus/$target" ] && corpora+=("fuzz/corpus/$target")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "== fuzz $target for ${seconds}s"
"$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/$target-" "${corpora[@]}"
