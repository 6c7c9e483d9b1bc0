#!/usr/bin/env bash
# The office from its tutorial to its idle income, through the real executable and its
# screens. Run 1: a store at 19 levels with 500 bucks wins the boss level (its bucks paid on
# top), the tutorial locks
# the start screen, its button enters the office, the avatar walks to the first desk and buys
# it, waits a minute, and walks out of the door: the desk is bought for its price, the
# tutorial is done, the interstitial after the office is asked for and shown, and the next
# level is loaded. Run 2, an hour later on the wall clock: the desk's money point holds the
# bills an hour earns at its rate, and walking into it counts their value into the bucks.
# (Headless, the wall clock runs with the game's time from the moment a run starts.)
set -euo pipefail
exe="$1"; content="$2"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
python3 "$here/../../scripts/seed_save.py" "$data" Level=19 HardCurrency=500

cat > "$data/tutorial.script" <<'SCRIPT'
click StartButton 20
wait 1.5
key F5
# the twentieth level is a boss's: its bucks taken as they are, without the multiplier's video
click SkipBossButton 30
click EnterOfficeButton 30
wait 1
# the first desk lies up and to the left of the door
down 270 300
frames 2
move 227 390
wait 1.9
up 227 390
# the ring fills, the bucks stream to the desk
wait 6
# a minute at the desk, then out: right to the middle, then down to the door
wait 55
down 270 300
frames 2
move 380 300
wait 0.8
move 270 190
wait 3.5
up 270 190
waitfor StartButton 30
wait 0.5
quit
SCRIPT
"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/tutorial.script" \
  --dump-state "$data/run1.json" > "$data/run1.txt" 2>&1 || { tail -30 "$data/run1.txt"; exit 1; }
cp "$data/plimsett.log" "$data/run1.log"

python3 - "$data" <<'PY'
import json, re, sys
data = sys.argv[1]
state = json.load(open(f"{data}/run1.json"))
prefs = state["prefs"]
log = open(f"{data}/run1.log").read()
entry = int(re.search(r"office: visit starts with (\d+) bucks", log).group(1))
assert prefs.get("MetaPlace00") == 1, prefs
assert prefs.get("MetaTutorial") == 1, prefs
assert prefs["HardCurrency"] == entry - 50, (entry, prefs["HardCurrency"])
assert prefs["Level"] == 20, prefs
assert state["scene"]["buildIndex"] == 22, state["scene"]
assert state["panels"]["current"] == 1, state["panels"]
events = [json.loads(l) for l in open(f"{data}/analytics.jsonl") if '"meta_' in l]
names = [e["event"] for e in events]
assert names == ["meta_enter", "meta_build", "meta_exit"], names
assert events[0]["params"] == {"level_number": 21}, events[0]
assert events[1]["params"] == {"meta_build_money": 1}, events[1]
exit = events[2]["params"]
assert exit["exit"] == "door" and exit["buildings"] == 1 and exit["time"] > 60, exit
assert "office: the interstitial after the office is asked for" in log
timeline = [t["entry"] for t in state["services"]["ads"]["timeline"]]
assert "interstitial meta_inter: opened" in timeline, timeline
print("office run 1 ok: desk 00 bought with", entry, "bucks, left by the door, interstitial shown")
PY

cat > "$data/collect.script" <<'SCRIPT'
click OpenMetaButton 30
wait 1
# the desk's money point lies in front of it, up and to the left
down 270 300
frames 2
move 232 393
wait 1.75
up 232 393
wait 2
quit
SCRIPT
"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/collect.script" --clock-offset 3600 \
  --dump-state "$data/run2.json" > "$data/run2.txt" 2>&1 || { tail -30 "$data/run2.txt"; exit 1; }

python3 - "$data" <<'PY'
import json, math, sys
data = sys.argv[1]
before = json.load(open(f"{data}/run1.json"))["prefs"]["HardCurrency"]
state = json.load(open(f"{data}/run2.json"))
desk = [p for p in state["meta"]["places"] if p["id"] == "00"][0]
point = desk["moneyPoint"]
elapsed, per_bill = point["catchUpSeconds"], point["secondsPerBill"]
# An hour on, less the minute run 1 played after the purchase (headless, the clock runs with
# the game), plus the real seconds between the two runs.
assert 3600 - 120 <= elapsed < 3600 + 120, point
bills = min(point["total"], math.floor(elapsed / per_bill))
assert point["catchUpBills"] == bills and bills in (29, 30), (bills, point)
unit = max(1, round(point["bucksPerBill"]))
after = state["prefs"]["HardCurrency"]
assert after == before + bills * unit, (before, after, bills, unit)
assert point["bills"] == 0, point
print(f"office run 2 ok: an hour later {bills} bills ({per_bill:.0f} s each), collected for {bills * unit} bucks")
PY
