#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit, headless game and screenshot tests),
# then a short smoke of every fuzzer, all at once (FUZZ_SMOKE_SECONDS, default 20; 0 leaves it
# out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
BUILD_DIR=${BUILD_DIR:-build}
smoke=${FUZZ_SMOKE_SECONDS:-20}

# Clang builds only what the fuzzers need beside the main build and the tests, at the lowest
# priority, filling the cores they leave idle (links, the bundle's generation, the suite's last
# long tests). The fuzzers link the main build's engine and data tables, so those come first.
fuzz_log=${FUZZ_BUILD_DIR:-build-fuzz}/build.log
fuzz_build=
if [ "$smoke" -gt 0 ]; then
  bash scripts/build.sh engine skiconfig
  mkdir -p "$(dirname "$fuzz_log")"
  FUZZ_MAIN_BUILT=1 BUNDLE_BUILD_DIR=$BUILD_DIR nice -n 19 bash scripts/fuzz.sh 0 >"$fuzz_log" 2>&1 &
  fuzz_build=$!
fi
bash scripts/build.sh
tests=0
(cd "$BUILD_DIR" && ctest -j "$(nproc)" --output-on-failure --timeout 600) || tests=$?
if [ -n "$fuzz_build" ] && ! wait "$fuzz_build"; then
  cat "$fuzz_log"
  exit 1
fi
[ "$tests" -eq 0 ] || exit "$tests"
if [ "$smoke" -gt 0 ]; then
  FUZZ_MAIN_BUILT=1 BUNDLE_BUILD_DIR=$BUILD_DIR bash scripts/fuzz.sh "$smoke"
fi
