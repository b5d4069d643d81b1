#!/usr/bin/env bash
# Builds the game and its bundle, then starts it in its window. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh ski bundle
exec "${BUILD_DIR:-build}/game/bin/ski" "$@"
