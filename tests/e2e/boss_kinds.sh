#!/usr/bin/env bash
# For each boss kind, a run from a store at Level 4 with that kind saved: the bot wins the
# boss level (build index 6) by the kind's own gestures, the win panel's boss reward is
# claimed (the first boss's multiplier is free) and the next start screen shows; the saved
# kind has moved on, analytics holds the kind's "boss_kill_method" with level 5, and the bucks
# hold the boss reward: 200 times the multiplier.
set -euo pipefail
exe="$1"; content="$2"
here=$(dirname "$0")
for kind in 1 2 3 4; do
  data=$(mktemp -d)
  python3 "$here/../../scripts/seed_save.py" "$data" Level=4 BossMode=$kind SelectedStoreItem=s:0
  "$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay --levels 1 --dump-state "$data/state.json" \
    > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; rm -rf "$data"; exit 1; }
  python3 - "$data" "$kind" <<'PY'
import json, os, sys
data, kind = sys.argv[1], int(sys.argv[2])
state = json.load(open(os.path.join(data, "state.json")))
events = [json.loads(l) for l in open(os.path.join(data, "analytics.jsonl")) if l.strip()]
names = {1: "printer", 2: "press", 3: "hand", 4: "weapon"}
bosses = [e["params"] for e in events if e["event"] == "boss_kill_method"]
finishes = [e["params"] for e in events if e["event"] == "level_finish"]
bot = state.get("autoplay", {})
print(f"boss kind {kind}: {bosses}, finish {finishes}, bot {bot}, panels {state['panels']}")
assert bosses == [{names[kind]: 5}], bosses
assert len(finishes) == 1 and finishes[0]["result"] == "win" and finishes[0]["level_number"] == 5, finishes
assert state["prefs"]["Level"] == 5 and state["prefs"]["BossMode"] == kind % 4 + 1, state["prefs"]
assert state["panels"]["history"][-2:] == [3, 1], state["panels"]  # the win panel, then the next start
assert bot["freeClaims"] == 1, bot
assert state["prefs"].get("HardCurrency") in (400, 600, 1000), state["prefs"]
gestures = {1: "bossTaps", 2: "bossTaps", 3: "bossSwipes"}
if kind in gestures:
    assert bot[gestures[kind]] >= 10, bot
PY
  rm -rf "$data"
done

# With the office switched off (remote "meta_start" 0) bucks would buy nothing: the boss of
# level 10 is paid in coins by the boss reward panel, 250 when the bot declines the video and
# 250 times the multiplier when it watches one.
for run in declined watched; do
  data=$(mktemp -d)
  python3 "$here/../../scripts/seed_save.py" "$data" Level=9 BossMode=2 SelectedStoreItem=s:0
  echo '{"meta_start": "0"}' > "$data/remote_config.json"
  flags=()
  [ "$run" = watched ] && flags=(--autoplay-rewarded --seed 1)
  "$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay "${flags[@]}" --levels 1 \
    --dump-state "$data/state.json" > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; rm -rf "$data"; exit 1; }
  python3 - "$data" "$run" <<'PY'
import json, os, sys
data, run = sys.argv[1], sys.argv[2]
state = json.load(open(os.path.join(data, "state.json")))
prefs, bot = state["prefs"], state["autoplay"]
print(f"boss reward in coins, {run}: coins {prefs.get('SoftCurrency')}, bucks {prefs.get('HardCurrency')}, bot {bot}")
assert prefs["Level"] == 10 and prefs.get("HardCurrency", 0) == 0, prefs
if run == "declined":
    assert prefs.get("SoftCurrency") == 250, prefs
else:
    assert bot["videosTaken"] >= 1 and prefs.get("SoftCurrency") in (500, 750, 1250), (prefs, bot)
PY
  rm -rf "$data"
done
