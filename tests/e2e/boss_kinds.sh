#!/usr/bin/env bash
# For each boss kind, a run from a store at Level 4 with that kind saved: the bot wins the
# boss level (build index 6) by the kind's own gestures and stops on the win panel; the saved
# kind has moved on and analytics holds the kind's "boss_kill_method" with level 5.
set -euo pipefail
exe="$1"; content="$2"
here=$(dirname "$0")
for kind in 1 2 3 4; do
  data=$(mktemp -d)
  python3 "$here/write_store.py" "$data" Level=4 BossMode=$kind SelectedStoreItem=s:0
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
assert state["panels"]["current"] == 3, state["panels"]  # the win panel
gestures = {1: "bossTaps", 2: "bossTaps", 3: "bossSwipes"}
if kind in gestures:
    assert bot[gestures[kind]] >= 10, bot
PY
  rm -rf "$data"
done
