#!/usr/bin/env bash
# Compares the screens with their golden pictures in tests/golden/ and prints how far each is
# off; with --update writes anew every picture that differs beyond the tolerance (after an
# intended change of the art). Builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
update=""
case "${1:-}" in
  --update) update=1 ;;
  "") ;;
  *) echo "usage: scripts/golden.sh [--update]" >&2; exit 2 ;;
esac
cmake --build build -j4 --target test_golden >/dev/null
status=0
SKI_GOLDEN_UPDATE=$update build/tests/test_golden --gtest_filter='Screens/*' >build/golden.log 2>&1 || status=$?
grep '^golden ' build/golden.log || true
if [ -n "$update" ]; then
  git status --short tests/golden/
elif [ "$status" -ne 0 ]; then
  echo "some screens differ from their golden pictures (scripts/golden.sh --update writes them anew)" >&2
fi
exit "$status"
