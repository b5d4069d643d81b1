#!/usr/bin/env bash
# The drawing figures, one "name: value" line each, for the project's profile to join: the
# loading step with a renderer, start to menu, resident texture bytes, draw calls and batches a
# frame and the frame rate in a window (Xvfb, llvmpipe, two cores), and the bundle generation
# on two cores. Needs a release build in build/ (or BUILD_DIR) and xvfb-run.
#   scripts/render_figures.sh [WINDOW_FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
frames=${1:-3600}
pin="taskset -c 0,1"
export LP_NUM_THREADS=2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Offscreen: loading and resident textures, medians of three starts.
$pin "$build/bench/ski_bench" --benchmark_filter='BM_LoadingWithRenderer' --benchmark_out="$tmp/loading.json" \
    --benchmark_out_format=json >/dev/null 2>&1
python3 - "$tmp/loading.json" <<'PY'
import json, sys
runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
b = runs[0]
print("loading step with a renderer: %.0f ms" % b["loading_step_ms"])
print("start to menu, offscreen: %.0f ms (%d frames)" % (b["start_to_menu_ms"], b["frames_to_menu"]))
print("first menu frame: %.1f ms, %.2f MB put on the GPU" % (b["first_menu_frame_ms"], b["first_menu_frame_uploaded_MB"]))
print("resident textures at the menu: %.1f MB" % b["resident_textures_MB"])
PY

if command -v xvfb-run >/dev/null; then
    # Start to menu in a window: the process from its start until the menu's first frame.
    printf 'until menu\nframes 1\n' >"$tmp/menu.ski"
    mkdir -p "$tmp/docs1" "$tmp/docs2"
    start=$(date +%s.%N)
    xvfb-run -a -s "-screen 0 1024x768x24" $pin "$build/game/bin/ski" --seed 1 --documents "$tmp/docs1/" \
        --script "$tmp/menu.ski" >/dev/null 2>&1
    echo "start to menu in a window: $(echo "($(date +%s.%N) - $start) * 1000" | bc | cut -d. -f1) ms (with Xvfb's start)"
    # A seeded autoplay run in the window with the frame meter; the run's own frames start where
    # the game enters its first run (a headless run of the same seed tells the frame).
    printf 'until game1\ndump\n' >"$tmp/run.ski"
    mkdir -p "$tmp/docs3"
    first=$($pin "$build/game/bin/ski" --headless --autoplay --seed 1 --documents "$tmp/docs3/" \
        --script "$tmp/run.ski" 2>/dev/null | python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["frame"])')
    SKI_FRAME_TIMES="$tmp/times.txt" xvfb-run -a -s "-screen 0 1024x768x24" $pin "$build/game/bin/ski" --autoplay \
        --seed 1 --fps --frames "$frames" --documents "$tmp/docs2/" 2>"$tmp/fps.txt" >/dev/null
    line=$(grep 'over the run' "$tmp/fps.txt")
    echo "window, $frames frames of autoplay: ${line#fps over the run }"
    python3 - "$tmp/times.txt" "$first" <<'PY'
import sys
times = [float(line) for line in open(sys.argv[1])]
first = int(sys.argv[2])
# times[i] ends as frame i + 1 (counted from 0) shows; the mode changed in frame first - 1.
run = sorted(times[first - 2:])
n = len(run)
print("window, the run's frames alone (from frame %d): %.1f fps, frame median %.1f ms, p99 %.1f ms, slowest %.1f ms"
      % (first, n / (sum(run) / 1000), run[n // 2], run[min(n - 1, int(0.99 * n))], run[-1]))
PY
fi

# Bundle generation on two cores, into a fresh folder.
start=$(date +%s.%N)
$pin "$build/tools/bundlegen/bundlegen" --out "$tmp/bundle" --threads 2 >/dev/null 2>&1
echo "bundle generation on two cores: $(echo "$(date +%s.%N) - $start" | bc | cut -c1-5) s"
