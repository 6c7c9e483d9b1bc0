#!/usr/bin/env bash
# One level through the real screens: press PLAY, win through the debug key; the win panel
# counts the level's coins and goes on by itself; back on the start panel, quit. The analytics
# file then holds the level's start and finish with their exact parameters, and the store has
# counted the level and its coins.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT

cat > "$data/flow.script" <<'SCRIPT'
# the first level loads behind the start panel
click StartButton 20
wait 1.5
# F5 wins the running level at once
key F5
waitfor StartButton 20
wait 0.5
quit
SCRIPT

"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/flow.script" \
  --dump-state "$data/state.json"

python3 - "$data" "$content" <<'PY'
import json, sys
data = sys.argv[1]
state = json.load(open(f"{data}/state.json"))
assert state["prefs"].get("Level") == 1, state["prefs"]
economy = json.load(open(sys.argv[2] + "/settings/EconomicConfig.json"))
coins = economy["startLevelCoinsValue"] + 1 * economy["levelAddCoinsValue"]
assert state["prefs"].get("SoftCurrency") == coins, (state["prefs"].get("SoftCurrency"), coins)
assert state["panels"]["current"] == 1, state["panels"]
assert state["scene"]["buildIndex"] == 3, state["scene"]

events = [json.loads(line) for line in open(f"{data}/analytics.jsonl") if line.strip()]
levels = [e for e in events if e["event"] in ("level_start", "level_finish")]
assert [e["event"] for e in levels] == ["level_start", "level_finish"], [e["event"] for e in levels]
start, finish = levels
assert list(start["params"].items()) == [("level_number", 1), ("level_name", "Level 02")], start
keys = list(finish["params"].keys())
assert keys == ["level_number", "level_name", "result", "time"], keys
assert finish["params"]["level_number"] == 1 and isinstance(finish["params"]["level_number"], int), finish
assert finish["params"]["level_name"] == "Level 12", finish
assert finish["params"]["result"] == "win", finish
t = finish["params"]["time"]
assert isinstance(t, float) and 1.0 < t < 3.0, t
print("game flow ok:", start["params"], finish["params"])
PY
