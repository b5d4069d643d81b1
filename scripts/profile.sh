#!/usr/bin/env bash
# Prints the game's performance figures side by side, each the median of three runs on one
# pinned core (PROFILE_CPU, default 2). Needs a release build (scripts/build.sh) in BUILD_DIR.
# Each figure is measured by its own function below; a figure that nothing measures yet says so.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BENCH="$BUILD_DIR/bench/ski_bench"
PIN=()
command -v taskset >/dev/null && PIN=(taskset -c "${PROFILE_CPU:-2}")

row() { printf '%-48s %s\n' "$1" "$2"; }

# The median rows of the benchmarks matching $1, as CSV with a header line; the game's own
# log lines on stdout are dropped.
bench_csv() {
  "${PIN[@]}" "$BENCH" --benchmark_filter="$1" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep -E '^(name,|"BM_.*_median")'
}

# Column $2 of the median row of benchmark $1 (the name before "_median").
bench_value() {
  awk -F, -v name="\"$1_median\"" -v column="$2" '
    NR == 1 { for (i = 1; i <= NF; ++i) if ($i == column) c = i; next }
    $1 == name && c { print $c }'
}

# --- the skeleton runtime, the world and the headless frame ---------------------------------

bone_transforms() {
  local csv
  csv=$(bench_csv '^BM_BoneWorldTransform$')
  row "bone transforms per ms (one core)" "$(echo "$csv" | bench_value BM_BoneWorldTransform items_per_second |
    awk '{ printf "%.0f", $1 / 1000 }')"
}

apply_animation() {
  local csv
  csv=$(bench_csv '^BM_ApplyAnimation$')
  row "apply of a 30-bone animation (ns)" "$(echo "$csv" | bench_value BM_ApplyAnimation cpu_time |
    awk '{ printf "%.0f", $1 }')"
}

pose_50_skeletons() {
  local csv
  csv=$(bench_csv '^BM_Pose50Skeletons/')
  row "posing 50 skeletons (us)" "$(echo "$csv" | bench_value BM_Pose50Skeletons/0 cpu_time | awk '{ printf "%.1f", $1 }')"
  row "update, apply and pose of 50 skeletons (us)" \
    "$(echo "$csv" | bench_value BM_Pose50Skeletons/1 cpu_time | awk '{ printf "%.1f", $1 }')"
}

world_extend() {
  local csv env value busiest="" most=0
  csv=$(bench_csv '^BM_WorldExtend/')
  for env in finland colombia_forest sochi_meadow sochi_track; do
    value=$(echo "$csv" | bench_value "BM_WorldExtend/$env" cpu_time)
    row "extend of $env (us)" "$(awk -v v="$value" 'BEGIN { printf "%.1f", v }')"
    if awk -v v="$value" -v m="$most" 'BEGIN { exit !(v > m) }'; then
      most=$value
      busiest=$env
    fi
  done
  row "extend of the busiest environment (us)" "$(awk -v v="$most" 'BEGIN { printf "%.1f", v }') ($busiest)"
}

hit_tests() {
  local csv
  csv=$(bench_csv '^BM_HitTest')
  row "hit test, 10 000 props, nothing moved (us)" "$(echo "$csv" | bench_value BM_HitTest cpu_time |
    awk '{ printf "%.2f", $1 / 1000 }')"
  row "hit test, 10 000 props, after a move (us)" "$(echo "$csv" | bench_value BM_HitTestAfterMovement cpu_time |
    awk '{ printf "%.2f", $1 }')"
  # Its own run: the CSV report wants the same counters in every benchmark of a run.
  csv=$(bench_csv '^BM_TouchInAMovingRun')
  row "touch on every world layer after a frame (us)" \
    "$(echo "$csv" | bench_value BM_TouchInAMovingRun/iterations:2000/repeats:3 cpu_time | awk '{ printf "%.2f", $1 }')"
}

headless_frame() {
  local csv header line
  csv=$(bench_csv '^BM_WholeCastRun')
  header=$(echo "$csv" | head -1)
  line=$(echo "$csv" | grep '"BM_WholeCastRun' || true)
  # Counters "<env>:median_ms" and "<env>:slowest_ms", and the whole run's.
  awk -F, -v header="$header" -v line="$line" 'BEGIN {
      gsub(/"/, "", header)
      n = split(header, names, ","); split(line, values, ",")
      for (i = 1; i <= n; ++i) value[names[i]] = values[i]
      printf "%-48s %.1f\n", "headless frame median, whole cast (us)", value["median_ms"] * 1000
      printf "%-48s %.1f\n", "headless frame slowest, whole cast (us)", value["slowest_ms"] * 1000
      printf "%-48s %d\n", "frames over 0.1 ms in 20 000", value["over_0.1ms"]
      printf "%-48s %d\n", "skeletons built in those frames", value["skeletons_built"]
      for (i = 1; i <= n; ++i)
        if (names[i] ~ /:median_ms$/) {
          env = substr(names[i], 1, length(names[i]) - length(":median_ms"))
          printf "%-48s %.1f / %.1f\n", "  " env " median / slowest (us)", value[names[i]] * 1000,
                 value[env ":slowest_ms"] * 1000
        }
    }'
}

# --- loading, textures, the window and the bundle ------------------------------------------

# Measured by scripts/render_figures.sh (two cores, Xvfb for the window), one "name: value" a line.
drawing_figures() {
  BUILD_DIR="$BUILD_DIR" bash scripts/render_figures.sh | while IFS= read -r line; do
    row "${line%%: *}" "${line#*: }"
  done
}

if [ ! -x "$BENCH" ]; then
  echo "no $BENCH: build first (scripts/build.sh)" >&2
  exit 1
fi
bone_transforms
apply_animation
pose_50_skeletons
world_extend
hit_tests
headless_frame
drawing_figures
