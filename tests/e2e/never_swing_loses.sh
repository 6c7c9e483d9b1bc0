#!/usr/bin/env bash
# A player who never swings loses level 1 to a punch: a lost "level_finish", the lose panel,
# and the restart starts the level again.
set -euo pipefail
exe="$1"; content="$2"; here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$here/never_swing.txt" \
  --dump-state "$data/state.json" > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }
python3 - "$data" <<'PY'
import json, os, sys
data = sys.argv[1]
state = json.load(open(os.path.join(data, "state.json")))
events = [json.loads(l) for l in open(os.path.join(data, "analytics.jsonl"))]
names = [e["event"] for e in events]
finishes = [e for e in events if e["event"] == "level_finish"]
assert len(finishes) == 1 and finishes[0]["params"].get("result") == "lose", finishes
assert names.count("level_start") == 2, names  # the restart began the level again
level = state["prefs"].get("Level", 0)
if isinstance(level, dict): level = level.get("value", level.get("int", 0))
assert level == 0, level
assert state["scene"]["buildIndex"] == 2, state["scene"]
print("never swinging loses level 1; restart plays it again")
PY
