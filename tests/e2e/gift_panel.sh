#!/usr/bin/env bash
# Ten levels played by the bot with the gift panel as the build's win panel (the start-up
# scene's choice switched in a copy of the content). Every level is won, the coins are the
# levels' pay-outs as the shipped economy settings give them (the bot declines every offer),
# and the gift was offered on the fourth and ninth levels without being taken.
set -euo pipefail
exe="$1"; content="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
python3 - "$work/content/scenes/startup.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
canvas = next(o for o in scene["objects"] if o.get("prefab") == "UI/GameCanvas")
canvas["overrides"][""]["WinPanelChoice"]["_winPanel"] = "WinGiftPanel"
json.dump(scene, open(path, "w"), indent=1)
PY
mkdir "$work/data"
"$exe" --headless --content-dir "$work/content" --data-dir "$work/data" --autoplay --levels 10 \
  --dump-state "$work/state.json" > "$work/out.txt" 2>&1 || { tail -40 "$work/out.txt"; exit 1; }

python3 - "$work" "$content" <<'PY'
import json, os, sys
work, content = sys.argv[1:3]
state = json.load(open(os.path.join(work, "state.json")))
prefs, bot = state["prefs"], state["autoplay"]
economy = json.load(open(os.path.join(content, "settings/EconomicConfig.json")))
LEVELS = 10
assert prefs.get("Level") == LEVELS and bot["wins"] == LEVELS and bot["losses"] == 0, (prefs.get("Level"), bot)
# Every level pays coins on this panel, boss levels too, times 1 when the multiplier is declined.
expected = sum(economy["startLevelCoinsValue"] + level * economy["levelAddCoinsValue"] for level in range(1, LEVELS + 1))
assert prefs.get("SoftCurrency") == expected, (prefs.get("SoftCurrency"), expected)
assert prefs.get("HardCurrency", 0) == 0, prefs.get("HardCurrency")
# Ten multipliers and two gifts offered, each declined (a declined gift is followed by a multiplier).
assert bot["offersDeclined"] == LEVELS + 2, bot
assert prefs.get("SelectedStoreItem") in ("0", ""), prefs.get("SelectedStoreItem")
print(f"gift panel ok: {LEVELS} levels, {prefs['SoftCurrency']} coins, {bot['offersDeclined']} offers declined")
PY
