#!/usr/bin/env bash
# Twenty levels played by the bot, shopping: it opens the store whenever the badge says a
# weapon is affordable, buys with the open button, takes the new weapon and plays on with it.
# The balance must be the won levels' coins (from the shipped economy settings) less the
# prices the list asks for the weapons bought, and at least two weapons must have been bought.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
"$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay --autoplay-shop --levels 20 \
  --dump-state "$data/state.json" > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }

python3 - "$data" "$content" <<'PY'
import json, os, sys
data, content = sys.argv[1:3]
state = json.load(open(os.path.join(data, "state.json")))
prefs, bot, shop = state["prefs"], state["autoplay"], state["shopping"]
economy = json.load(open(os.path.join(content, "settings/EconomicConfig.json")))
prices = economy["storePrices"]
won = prefs.get("Level", 0)
assert bot["wins"] == 20 and bot["losses"] == 0 and won == 20, (won, bot)
# Every ordinary level won pays its coins (boss levels pay bucks); the bot takes no videos.
earned = sum(economy["startLevelCoinsValue"] + level * economy["levelAddCoinsValue"]
             for level in range(1, won + 1) if level % 5)
bought = prefs.get("StoreIndex", 0)
spent = sum(prices[min(i, len(prices) - 1)] for i in range(bought))
assert bought >= 2, (bought, shop)
assert shop["bought"] == bought, (shop, bought)
assert prefs.get("SoftCurrency", 0) == earned - spent, (prefs.get("SoftCurrency"), earned, spent)
# The weapon in the hand is the last one bought, unlocked.
pages = json.load(open(os.path.join(content, "settings/store/StorePageSettings.json")))["_storePages"]
coin_items = [json.load(open(os.path.join(content, p)))["_id"] for p in pages[0]["_items"]]
held = prefs["SelectedStoreItem"]
assert held in coin_items and held != "0" and prefs.get(held + "Locked") == 0, held
assert state["weapon"]["inHand"] == held, state["weapon"]
unlocked = [i for i in coin_items if i != "0" and prefs.get(i + "Locked") == 0]
assert len(unlocked) == bought, (unlocked, bought)
print(f"shopping ok: {won} levels, {earned} coins earned, {bought} weapons bought for {spent}, holding {held}")
PY
