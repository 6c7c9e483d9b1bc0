#!/usr/bin/env bash
# The bot wins the thirty levels in a row, headless, through pointer events only: the store
# then holds 30 completed levels and analytics 30 won "level_finish" events.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
"$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay --levels 30 --dump-state "$data/state.json" \
  > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }
end=$(date +%s.%N)
python3 - "$data" "$start" "$end" <<'PY'
import json, os, sys
data, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
state = json.load(open(os.path.join(data, "state.json")))
level = state["prefs"].get("Level")
if isinstance(level, dict): level = level.get("value", level.get("int"))
bot = state.get("autoplay", {})
finishes = [json.loads(l) for l in open(os.path.join(data, "analytics.jsonl")) if '"level_finish"' in l]
wins = [e for e in finishes if e["params"].get("result") == "win"]
print(f"autoplay: Level={level}, {len(wins)} wins of {len(finishes)} finished levels, bot {bot}, "
      f"{state.get('frame')} frames in {end - start:.1f} s wall")
assert level == 30, f"expected 30 completed levels, store holds {level}"
assert len(wins) == 30 and len(finishes) == 30, finishes[-3:]
PY
