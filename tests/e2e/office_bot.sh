#!/usr/bin/env bash
# The bot takes the office through its tutorial, by pointer input only: from 20 levels with
# 500 bucks it presses the tutorial's button, drags the joystick to every place it can afford,
# stands in each until it is bought, walks out through the door, and wins the next level (the
# office it passes through once more on the way is offered again after that win).
set -euo pipefail
exe="$1"; content="$2"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
python3 "$here/../../scripts/seed_save.py" "$data" Level=20 HardCurrency=500
"$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay --levels 1 --dump-state "$data/state.json" \
  > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }
python3 - "$data" <<'PY'
import json, re, sys
data = sys.argv[1]
state = json.load(open(f"{data}/state.json"))
prefs = state["prefs"]
bot = state["officeBot"]
bought = [k for k in ("00", "01", "02", "03") if prefs.get("MetaPlace" + k) == 1]
# 500 bucks buy the first three desks (50 + 120 + 200); the fourth (300) is out of reach.
assert bought == ["00", "01", "02"], prefs
log = open(f"{data}/plimsett.log").read()
spent = sum(int(n) for n in re.findall(r"office: place \d\d bought for (\d+) bucks", log))
assert spent == 50 + 120 + 200, spent
# What money points paid on a later visit comes on top (the wall clock runs with the game).
assert prefs["HardCurrency"] >= 500 - spent, prefs
assert prefs.get("MetaTutorial") == 1, prefs
assert bot["visits"] >= 1 and bot["purchases"] == 3, bot
events = [json.loads(l) for l in open(f"{data}/analytics.jsonl")]
meta = [e for e in events if e["event"].startswith("meta_")]
first = [e["event"] for e in meta[:5]]
assert first == ["meta_enter"] + ["meta_build"] * 3 + ["meta_exit"], [e["event"] for e in meta]
assert meta[4]["params"]["exit"] == "door" and meta[4]["params"]["buildings"] == 3, meta[4]
wins = [e for e in events if e["event"] == "level_finish" and e["params"]["result"] == "win"]
assert len(wins) == 1 and prefs["Level"] == 21, (wins, prefs["Level"])
print("office bot ok:", bot, "bucks left", prefs["HardCurrency"])
PY
