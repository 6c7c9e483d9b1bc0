#!/usr/bin/env bash
# Forty levels of autoplay from a fresh store: the boss levels pay bucks, the office opens from
# level 20 through its tutorial, and the bot passes through it whenever the start screen
# offers it; it ends with places bought and every visit reported.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
start=$(date +%s.%N)
"$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay --levels 40 --dump-state "$data/state.json" \
  > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }
end=$(date +%s.%N)
python3 - "$data" "$start" "$end" <<'PY'
import json, sys
data, start, end = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
state = json.load(open(f"{data}/state.json"))
prefs = state["prefs"]
bot = state["officeBot"]
events = [json.loads(l) for l in open(f"{data}/analytics.jsonl")]
count = lambda name: sum(1 for e in events if e["event"] == name)
bought = sorted(k[len("MetaPlace"):] for k, v in prefs.items() if k.startswith("MetaPlace") and v == 1)
print(f"autoplay 40: Level={prefs.get('Level')}, office visits {bot['visits']}, bought {bought}, "
      f"bucks {prefs.get('HardCurrency')}, {state.get('frame')} frames in {end - start:.1f} s wall")
assert prefs.get("Level", 0) + state["autoplay"]["losses"] >= 40, prefs
assert prefs.get("MetaTutorial") == 1, prefs
assert bot["visits"] >= 1 and count("meta_enter") == bot["visits"] == count("meta_exit"), (bot, count("meta_enter"))
assert bought and "00" in bought, bought
assert count("meta_build") == len(bought), (count("meta_build"), bought)
PY
