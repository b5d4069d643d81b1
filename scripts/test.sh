#!/usr/bin/env bash
# Builds everything and runs the whole test suite (unit, headless game and screenshot tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
cd "$BUILD_DIR"
ctest -j "$(nproc)" --output-on-failure --timeout 600
