#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit, headless game and screenshot tests),
# then a short smoke of every fuzzer (FUZZ_SMOKE_SECONDS each, default 10; 0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
(cd "$BUILD_DIR" && ctest -j "$(nproc)" --output-on-failure --timeout 600)

# --- fuzz smoke: clang builds only what the fuzzers need, over the bundle just built ----------
smoke=${FUZZ_SMOKE_SECONDS:-10}
if [ "$smoke" -gt 0 ]; then
  BUNDLE_BUILD_DIR=$BUILD_DIR bash scripts/fuzz.sh "$smoke" "$(nproc)"
fi
