#!/usr/bin/env bash
# From a fresh store the bot wins the thirty levels in a row, through pointer events only, and
# so fights all six bosses: the saved kind then has gone round Scanner, Press, Hand, Weapon,
# Scanner, Press to Hand, and analytics holds one "boss_kill_method" per boss level with the
# kind fought and the level's number. The office opens after the fourth boss (level 20): the
# bucks it starts with are the four boss rewards (the first boss's multiplier claimed free, the
# others' videos declined); the bot then spends them there.
# LOSSES_ALLOWED > 0 lets a weaker bot retry lost ordinary levels (the saved kind stays after
# a loss). SEED picks the run's random seed (default 1).
set -euo pipefail
exe="$1"; content="$2"
LOSSES_ALLOWED=${LOSSES_ALLOWED:-0}
SEED=${SEED:-1}
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
"$exe" --headless --content-dir "$content" --data-dir "$data" --seed "$SEED" --autoplay --levels $((30 + LOSSES_ALLOWED)) --dump-state "$data/state.json" \
  > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }
end=$(date +%s.%N)
python3 - "$data" "$start" "$end" "$LOSSES_ALLOWED" <<'PY'
import json, os, re, sys
data, start, end, allowed = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
state = json.load(open(os.path.join(data, "state.json")))
prefs = state["prefs"]
events = [json.loads(l) for l in open(os.path.join(data, "analytics.jsonl")) if l.strip()]
finishes = [e for e in events if e["event"] == "level_finish"]
wins = [e for e in finishes if e["params"].get("result") == "win"]
bosses = [e for e in events if e["event"] == "boss_kill_method"]
print(f"autoplay: Level={prefs.get('Level')}, BossMode={prefs.get('BossMode')}, {len(wins)} wins of {len(finishes)}, "
      f"{len(bosses)} bosses, bot {state.get('autoplay')}, {state.get('frame')} frames in {end - start:.1f} s wall")
losses = [e["params"] for e in finishes if e["params"].get("result") != "win"]
assert len(losses) <= allowed, losses
assert len(wins) >= 30 and prefs.get("Level") == len(wins), (len(wins), prefs)
assert all(p["level_number"] % 5 for p in losses), ("a boss level was lost", losses)
kinds = [list(e["params"].items()) for e in bosses][:6]
expected = [[("printer", 5)], [("press", 10)], [("hand", 15)], [("weapon", 20)], [("printer", 25)], [("press", 30)]]
assert kinds == expected, kinds
# Each boss is reported before its level's win, which counts it.
order = [e["event"] for e in events if e["event"] in ("boss_kill_method", "level_finish")]
for i, e in enumerate(order):
    if e == "boss_kill_method":
        assert order[i + 1] == "level_finish", order
# Six bosses; the kind is Hand again, for level 35.
assert len(bosses) == 6 and prefs.get("BossMode") == 3, prefs
# The office is first offered once level 20 is won: the bot enters it between the later
# levels and builds with the bucks.
level_of = {}
wins_seen = 0
for e in events:
    if e["event"] == "level_finish" and e["params"].get("result") == "win":
        wins_seen += 1
    elif e["event"] == "meta_enter":
        level_of.setdefault("first", wins_seen)
assert level_of.get("first") == prefs.get("MetaStartLevel", 20), (level_of, prefs)
assert any(e["event"] == "meta_build" for e in events), "no place was bought with the boss levels' bucks"
# 200 + 50 per boss level after the first: 250 + 300 + 350 declined, the first multiplied by 2, 3 or 5.
visits = re.findall(r"office: visit starts with (\d+) bucks", open(os.path.join(data, "out.txt")).read())
assert visits and int(visits[0]) - 900 in (400, 600, 1000), visits[:3]
PY
