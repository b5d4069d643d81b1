#!/usr/bin/env bash
# Renders the same seeded autoplay offscreen with two builds and compares their state dumps
# (byte for byte) and their screenshots (pixel by pixel, with the count and the largest channel
# difference): a change to how atlases are packed or read must draw the same pictures.
#   scripts/compare_frames.sh OLD_SKI NEW_SKI OUT_DIR [FRAMES_BETWEEN] [SHOTS]
set -euo pipefail
old=$1 new=$2 out=$3 step=${4:-1500} shots=${5:-12}
mkdir -p "$out/old" "$out/new"
script="$out/frames.ski"
{
    echo "frames 100"
    echo "screenshot SHOTDIR/loading.png"
    echo "until menu"
    echo "frames 30"
    echo "screenshot SHOTDIR/menu.png"
    echo "dump"
    for i in $(seq 1 "$shots"); do
        echo "frames $step"
        echo "screenshot SHOTDIR/run_$i.png"
        echo "dump"
    done
} >"$script"
for side in old new; do
    bin=$old
    [ "$side" = new ] && bin=$new
    rm -rf "$out/$side/docs" && mkdir -p "$out/$side/docs"
    sed "s|SHOTDIR|$out/$side|" "$script" >"$out/$side/frames.ski"
    LP_NUM_THREADS=${LP_NUM_THREADS:-2} "$bin" --headless --render offscreen --seed "${SEED:-1}" --autoplay \
        --documents "$out/$side/docs/" --script "$out/$side/frames.ski" >"$out/$side/dumps.jsonl" 2>/dev/null
done
status=0
if cmp -s "$out/old/dumps.jsonl" "$out/new/dumps.jsonl"; then
    echo "dumps: identical ($(wc -l <"$out/new/dumps.jsonl") lines)"
else
    echo "dumps: DIFFER"
    status=1
fi
for shot in "$out"/old/*.png; do
    name=$(basename "$shot")
    echo "$name: $(python3 "$(dirname "$0")/pngdiff.py" "$shot" "$out/new/$name")" || status=1
done
exit $status
