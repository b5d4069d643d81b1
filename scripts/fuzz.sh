#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build-fuzz/ and runs each for SECONDS (default
# 20) from its seed corpus in fuzz/corpus/NAME, JOBS fuzzers at a time (default: all at once,
# sharing the cores); SECONDS 0 only builds. The build runs FUZZ_BUILD_JOBS compiles at a time
# (default: one a core). The fuzzers link the plain libraries of the main build (build/) and the
# game fuzzers play over its bundle. New inputs go to build-fuzz/corpus/NAME, findings to
# build-fuzz/findings/NAME/; any finding fails.
#   scripts/fuzz.sh [SECONDS] [JOBS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${2:-0}
shift $(( $# < 2 ? $# : 2 ))
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
bundle_build=${BUNDLE_BUILD_DIR:-build}
[[ $bundle_build = /* ]] || bundle_build=$PWD/$bundle_build
bundle=$bundle_build/resources/Bundle
# The fuzzers link the main build's plain engine and data tables, and running needs its bundle:
# those are brought up to date first, unless the caller has just built them (FUZZ_MAIN_BUILT=1).
main_targets=(engine skiconfig)
[ "$seconds" -eq 0 ] || main_targets+=(bundle)
[ -n "${FUZZ_MAIN_BUILT:-}" ] || BUILD_DIR=$bundle_build bash scripts/build.sh "${main_targets[@]}"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKI_FUZZ=ON \
  -DSKI_TESTS=OFF -DSKI_BENCH=OFF -DSKI_FUZZ_BUNDLE="$bundle" -DSKI_FUZZ_PLAIN_LIBS="$bundle_build" >/dev/null
cmake --build "$BUILD_DIR" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzzers
[ "$seconds" -gt 0 ] || exit 0

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for src in fuzz/fuzz_*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi
[ "$jobs" -gt 0 ] || jobs=${#names[@]}
run() {
  local name=$1 corpus=$BUILD_DIR/corpus/$1 findings=$BUILD_DIR/findings/$1
  mkdir -p "$corpus" "$findings"
  local dict=()
  [ -f "fuzz/${name#fuzz_}.dict" ] && dict=(-dict="fuzz/${name#fuzz_}.dict")
  # Each fuzzer sets its own input limit and flags (LLVMFuzzerInitialize). The game frees much
  # every frame, and the sanitizer's default quarantine of freed memory (256 MB) made the touch
  # fuzzer's process swell and slow down; a smaller one still catches a use after a recent free.
  ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32} \
    "$BUILD_DIR/fuzz/$name" "$corpus" "fuzz/corpus/$name" "${dict[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$BUILD_DIR/$name.log" 2>&1
}
failed=0
pids=()
for name in "${names[@]}"; do
  run "$name" &
  pids+=("$!:$name")
  if [ ${#pids[@]} -ge "$jobs" ]; then
    entry=${pids[0]}
    pids=("${pids[@]:1}")
    wait "${entry%%:*}" || { echo "fuzz: ${entry#*:} found a fault, see $BUILD_DIR/${entry#*:}.log"; failed=1; }
  fi
done
for entry in "${pids[@]}"; do
  wait "${entry%%:*}" || { echo "fuzz: ${entry#*:} found a fault, see $BUILD_DIR/${entry#*:}.log"; failed=1; }
done
for name in "${names[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD_DIR/$name.log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz: $name ran $runs inputs in ${seconds} s"
done
exit $failed
