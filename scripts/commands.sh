#!/usr/bin/env bash
# Writes the README's table of script commands anew from the commands' own usage lines (the
# ones --help prints), after a command changes; the suite fails while the two differ.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j4 --target ski test_automation >/dev/null
SKI_README_UPDATE=1 build/tests/test_automation --gtest_filter='Script.HelpAndTheReadme*' >/dev/null
git diff --stat README.md
