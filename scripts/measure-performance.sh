#!/usr/bin/env bash
# The performance figures, pinned to one core, medians of several runs:
#   - every level of the build played by the bot (median and p99 frame, simulated/real time),
#     the whole autoplay, packs of 1-80 idle enemies, a first start to the clickable start panel
#     (bench_gameplay);
#   - the engine's physics step against raw Bullet on the same scene (bench_physics);
#   - the executable: the whole --autoplay run (wall time, wins) and a first start (wall time,
#     fsync and rename calls).
#
#   bash scripts/measure-performance.sh [CORE] [RUNS] [OUT_DIR]     (defaults: 2 5 build/perf)
#   CALLGRIND=1 bash scripts/measure-performance.sh ...              also instruction counts
#
# Needs a release build (cmake --preset release). On a shared machine pick a quiet core; the
# instruction counts (valgrind) hardly move with the machine's load, the times do.
set -euo pipefail
cd "$(dirname "$0")/.."
core="${1:-2}"
runs="${2:-5}"
out="${3:-build/perf}"
bin=build/release
mkdir -p "$out"
pin() { taskset -c "$core" "$@"; }
agg=(--benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=json)

echo "bench_gameplay (core $core, $runs runs)..." >&2
pin "$bin/bench/bench_gameplay" "${agg[@]}" --benchmark_out="$out/gameplay.json" > /dev/null
echo "bench_physics..." >&2
pin "$bin/bench/bench_physics" --benchmark_filter=OursVsRaw "${agg[@]}" --benchmark_out="$out/physics.json" > /dev/null

echo "plimsett --autoplay, $runs runs..." >&2
levels=$(python3 -c 'import json,sys; print(len(json.load(open(sys.argv[1]))["scenes"]) - 2)' content/scenes/build.json)
startup=$(mktemp)
printf 'waitfor StartButton\nquit\n' > "$startup"
: > "$out/executable.txt"
for ((i = 0; i < runs; ++i)); do
  data=$(mktemp -d)
  /usr/bin/time -f "%e" -o "$data/wall" taskset -c "$core" "$bin/app/plimsett" --headless --autoplay --levels "$levels" \
    --data-dir "$data" --dump-state "$data/state.json" > "$data/out.txt" 2>&1
  python3 - "$data" >> "$out/executable.txt" <<'PY'
import json, sys
d = sys.argv[1]
s = json.load(open(d + "/state.json"))
wall = float(open(d + "/wall").read().split()[-1])
finished = [json.loads(l)["params"] for l in open(d + "/analytics.jsonl") if '"level_finish"' in l]
wins = sum(1 for f in finished if f.get("result") == "win")
print(f"autoplay frames={s['frame']} game_s={s['frame'] / 60:.1f} wall_s={wall:.2f} "
      f"sim_per_real={s['frame'] / 60 / wall:.1f} levels_finished={len(finished)} wins={wins}")
PY
  rm -rf "$data"
  data=$(mktemp -d)
  /usr/bin/time -f "%e" -o "$data/wall" taskset -c "$core" "$bin/app/plimsett" --headless --script "$startup" \
    --data-dir "$data" > /dev/null 2>&1
  echo "startup wall_s=$(tail -n1 "$data/wall")" >> "$out/executable.txt"
  rm -rf "$data"
done
if command -v strace > /dev/null; then
  data=$(mktemp -d)
  strace -f -c -e trace=fsync,fdatasync,rename,renameat,renameat2 "$bin/app/plimsett" --headless --script "$startup" \
    --data-dir "$data" 2>&1 >/dev/null | awk '$NF ~ /^(fsync|fdatasync|rename|renameat|renameat2)$/ {print "startup " $NF "=" $4}' \
    >> "$out/executable.txt"
  rm -rf "$data"
fi
rm -f "$startup"

if [[ "${CALLGRIND:-}" == 1 ]]; then
  echo "callgrind (instructions per measured frame)..." >&2
  : > "$out/instructions.txt"
  for filter in 'BM_Level/22/' 'BM_Level/31/' 'BM_IdleEnemies/1/' 'BM_IdleEnemies/40/'; do
    valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' --callgrind-out-file="$out/cg.out" \
      "$bin/bench/bench_gameplay" --benchmark_filter="$filter" > "$out/cg.log" 2>&1
    frames=$(grep -oE 'frames=[0-9.k]+' "$out/cg.log" | head -1 | cut -d= -f2 | sed 's/k$/*1000/' | bc)
    total=$(grep -oE 'Collected : [0-9]+' "$out/cg.log" | awk '{print $3}')
    echo "$filter instructions_per_frame=$((total / ${frames%.*}))" >> "$out/instructions.txt"
  done
  for variant in 0/0 0/1; do  # limp ragdolls on the plane floor, on the box floor
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" "$bin/bench/bench_physics" \
      --benchmark_filter="OursVsRaw/$variant" > "$out/cg.log" 2>&1
    # The layer's frame less the benchmark's own recording inside it, over the raw step.
    callgrind_annotate --inclusive=yes "$out/cg.out" | awk -v variant="$variant" '
      /OursFrame\(|RawStep\(|StepRecorder::Record\(/ {
        gsub(",", "", $1); k = $0 ~ /OursFrame/ ? "ours" : $0 ~ /RawStep/ ? "raw" : "recorder"
        if ($1 + 0 > v[k]) v[k] = $1 + 0 }  # the inclusive total: the largest of its lines
      END {printf "bench_physics OursVsRaw/%s instructions ours/raw=%.4f\n", variant, (v["ours"] - v["recorder"]) / v["raw"]}' \
      >> "$out/instructions.txt"
  done
  rm -f "$out/cg.out" "$out/cg.log"
fi

python3 scripts/perf_table.py "$out/gameplay.json" "$out/physics.json" > "$out/summary.md"
cat "$out/executable.txt" >> "$out/summary.md"
[[ -f "$out/instructions.txt" ]] && cat "$out/instructions.txt" >> "$out/summary.md"
cat "$out/summary.md"
