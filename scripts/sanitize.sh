#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/
# and runs the whole test suite there; any sanitizer report fails its test. Too slow for CI on
# two cores: run it by hand (JOBS=N sets the build's and the tests' parallelism, default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build-sanitize}
JOBS=${JOBS:-4}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKI_SANITIZE=ON -DSKI_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
cd "$BUILD_DIR"
# A finding stops its program, so the test fails rather than passing with a report on stderr.
# The default quarantine of freed memory (256 MB) would fail the memory tests by itself; a
# smaller one still catches a use after a recent free.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_stack_use_after_return=1:quarantine_size_mb=32}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# SDL loads the renderer's graphics driver itself and unloads it before the leak check runs, so
# the driver's own allocations would show as leaks of an unknown module. Loaded with every
# program, it stays, and they stay reachable; the sanitizer then need not come first.
libs=/usr/lib/$(gcc -print-multiarch)
for lib in "$libs/dri/swrast_dri.so" "$libs/libEGL_mesa.so.0"; do
  [ -f "$lib" ] && export LD_PRELOAD="$lib${LD_PRELOAD:+ $LD_PRELOAD}"
done
export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
ctest -j "$JOBS" --output-on-failure --timeout 1200
