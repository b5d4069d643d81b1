#!/usr/bin/env bash
# Plays MINUTES simulated minutes (default 120) of an autoplay that lets every 25th obstacle hit,
# so runs lose lives, buy continues and start again, and samples the game's resident memory
# after every simulated minute. Fails when any sample after the fifth minute is more than
# SOAK_SLACK_KB (default 1024) above the fifth minute's. Prints "minute rss_kb" lines.
#   scripts/soak.sh [MINUTES]          (SKI=path/to/ski, default build/game/bin/ski)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-120}
slack=${SOAK_SLACK_KB:-1024}
ski=${SKI:-build/game/bin/ski}
(( minutes > 5 )) || { echo "soak: needs more than 5 minutes" >&2; exit 2; }
documents=$(mktemp -d)
trap 'rm -rf "$documents"' EXIT

coproc GAME { exec "$ski" --headless --seed 1 --autoplay-miss 25 --documents "$documents/" --script - 2>/dev/null; }
pid=$GAME_PID
fifth=0
peak=0
peak_minute=0
for (( minute = 1; minute <= minutes; minute++ )); do
  printf 'frames 3600\ndump\n' >&"${GAME[1]}"
  # The dump answers once the minute has been played.
  line=
  while [[ $line != '{"'* ]]; do
    IFS= read -r line <&"${GAME[0]}" || { echo "soak: the game ended at minute $minute" >&2; exit 1; }
  done
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  echo "$minute $rss"
  if (( minute == 5 )); then fifth=$rss; fi
  if (( minute > 5 && rss > peak )); then peak=$rss; peak_minute=$minute; fi
done
exec {GAME[1]}>&-
wait "$pid" || true
if (( peak > fifth + slack )); then
  echo "soak: memory grew from ${fifth} kB at minute 5 to ${peak} kB at minute ${peak_minute}" >&2
  exit 1
fi
echo "soak: ${minutes} minutes, ${fifth} kB at minute 5, at most ${peak} kB after"
