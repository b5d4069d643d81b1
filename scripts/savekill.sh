#!/usr/bin/env bash
# Kills the game while it saves and checks that no record on disk is ever lost.
# 1. KILLS (default 500) random SIGKILLs of a process saving the player record in a loop; each
#    next start must find the newest record whose save returned, or the one being saved.
# 2. The real game, killed twice in a row at each rename of its saves (strace fault injection):
#    a first session at rename 1 to 4 of its save, the next one at rename 1 to 6 of its start
#    and save; the third start must still find the coins and upgrades of the record.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bash scripts/deps.sh
[ -x "$BUILD_DIR/game/bin/ski" ] && [ -x "$BUILD_DIR/tests/test_services" ] ||
  { echo "build first: bash scripts/build.sh" >&2; exit 2; }

SKI_SAVE_KILLS=${KILLS:-500} "$BUILD_DIR/tests/test_services" --gtest_filter='SaveKillTest.*' | grep -E "kills|OK|FAILED"

SKI="$BUILD_DIR/game/bin/ski"
SALT=$(sed -n 's/^SKI_SALT:STRING=//p' "$BUILD_DIR/CMakeCache.txt")
DOCS=$(mktemp -d)
trap 'rm -rf "$DOCS"' EXIT
printf 'until menu\nframes 200\ntap-slot mm_sound_btn\nframes 5\n' >"$DOCS/toggle.txt"
printf 'until menu\ndump\n' >"$DOCS/look.txt"
record='{"balance":4321,"upgrades":["magnet_2"]}'
kept() {
  "$SKI" --headless --seed 1 --documents "$DOCS/" --script "$DOCS/look.txt" 2>/dev/null |
    python3 -c 'import json,sys; j=json.loads(sys.stdin.readline()); print(j["balance"] == 4321 and j["upgrades"] == ["magnet_2"])'
}
killedAt() {
  (strace -f -o /dev/null -e "inject=rename:signal=KILL:when=$1" \
    "$SKI" --headless --seed 1 --documents "$DOCS/" --script "$DOCS/toggle.txt") >/dev/null 2>&1 || true
}
lost=0
for first in 1 2 3 4; do
  for second in 1 2 3 4 5 6; do
    rm -f "$DOCS"/playerdata.json*
    hash=$(printf '%s%s' "$record" "$SALT" | sha1sum | cut -c1-40)
    for name in playerdata.json playerdata.json.backup; do
      printf '%s' "$record" >"$DOCS/$name"
      printf '%s' "$hash" >"$DOCS/$name.hash"
    done
    killedAt "$first" 2>/dev/null
    killedAt "$second" 2>/dev/null
    if [ "$(kept)" != True ]; then
      echo "lost: killed at rename $first, then at rename $second"
      lost=$((lost + 1))
    fi
  done
done
echo "the game killed twice in a row at 24 pairs of renames: $lost records lost"
[ "$lost" -eq 0 ]
