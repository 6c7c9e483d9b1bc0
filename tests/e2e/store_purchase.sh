#!/usr/bin/env bash
# A purchase through the real store screens. With coins saved beforehand, a script opens the
# store by its button, buys a random weapon, closes the store and starts the level; the dump
# shows the price charged as the settings' price list says, the weapon unlocked, selected and
# in the hand. Restarted on the same data, the bought weapon is still in the hand; a third run
# taps the default weapon's cell and then a locked one: the first selects, the second does not.
set -euo pipefail
exe="$1"; content="$2"
here="$(cd "$(dirname "$0")" && pwd)"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
coins=1300
python3 "$here/../../scripts/seed_save.py" "$data" "SoftCurrency=$coins" "SelectedStoreItem=s:0"

cat > "$data/buy.script" <<'SCRIPT'
waitfor StartButton 20
click StoreButton 10
click OpenRandomButton 10
# the roulette over at most eight weapons takes under 3 seconds
wait 3.5
click CloseStoreButton 10
click StartButton 10
wait 1
quit
SCRIPT
"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/buy.script" \
  --dump-state "$data/first.json"

bought=$(python3 - "$data" "$content" "$coins" <<'PY'
import json, sys
data, content, coins = sys.argv[1], sys.argv[2], int(sys.argv[3])
state = json.load(open(f"{data}/first.json"))
prefs = state["prefs"]
prices = json.load(open(f"{content}/settings/EconomicConfig.json")).get(
    "storePrices", [500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000])
pages = json.load(open(f"{content}/settings/store/StorePageSettings.json"))["_storePages"]
def item(path): return json.load(open(f"{content}/{path}"))
coin_items = [item(p)["_id"] for page in pages for p in page["_items"]
              if item(p)["_canBeSell"] and item(p)["_videoAdsCount"] <= 0 and item(p)["_isLocked"]]
bought = prefs["SelectedStoreItem"]
assert bought in coin_items, (bought, coin_items)
assert prefs[bought + "Locked"] == 0, prefs.get(bought + "Locked")
assert prefs["StoreIndex"] == 1, prefs["StoreIndex"]
assert prefs["SoftCurrency"] == coins - prices[0], (prefs["SoftCurrency"], coins, prices[0])
still_locked = [i for i in coin_items if i != bought and prefs.get(i + "Locked") != 1]
assert not still_locked, still_locked
assert state["weapon"]["inHand"] == bought, state["weapon"]
assert state["panels"]["current"] == 2, state["panels"]  # playing
print(bought)
PY
)

# Restarted: the bought weapon is still the one in the hand.
printf 'waitfor StartButton 20\nclick StartButton 10\nwait 1\nquit\n' > "$data/restart.script"
"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/restart.script" \
  --dump-state "$data/second.json"

# A tap on another unlocked weapon's cell selects it; a tap on a locked one changes nothing.
locked=$(python3 - "$data" "$content" <<'PY'
import json, sys
data, content = sys.argv[1], sys.argv[2]
prefs = json.load(open(f"{data}/second.json"))["prefs"]
page = json.load(open(f"{content}/settings/store/StorePageSettings.json"))["_storePages"][0]
ids = [json.load(open(f"{content}/{p}"))["_id"] for p in page["_items"]]
print(next(i for i in ids if prefs.get(i + "Locked") == 1))
PY
)
cat > "$data/select.script" <<SCRIPT
waitfor StartButton 20
click StoreButton 10
click StoreItem_0 10
wait 0.3
click StoreItem_$locked 10
wait 0.3
click CloseStoreButton 10
click StartButton 10
wait 1
quit
SCRIPT
"$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/select.script" \
  --dump-state "$data/third.json"

python3 - "$data" "$bought" "$coins" <<'PY'
import json, sys
data, bought, coins = sys.argv[1], sys.argv[2], int(sys.argv[3])
first = json.load(open(f"{data}/first.json"))["prefs"]
second = json.load(open(f"{data}/second.json"))
assert second["prefs"]["SelectedStoreItem"] == bought, second["prefs"]["SelectedStoreItem"]
assert second["weapon"]["inHand"] == bought, second["weapon"]
assert second["prefs"][bought + "Locked"] == 0 and second["prefs"]["StoreIndex"] == 1
third = json.load(open(f"{data}/third.json"))
assert third["prefs"]["SelectedStoreItem"] == "0", third["prefs"]["SelectedStoreItem"]
assert third["weapon"]["inHand"] == "0", third["weapon"]
assert third["prefs"]["SoftCurrency"] == first["SoftCurrency"], "selecting costs nothing"
print(f"store purchase ok: bought weapon {bought} for {coins - first['SoftCurrency']} coins; kept after a restart")
PY
