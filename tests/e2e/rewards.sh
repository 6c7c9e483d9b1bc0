#!/usr/bin/env bash
# Ten levels played by the bot through the win panel's rewards, headless. The expected pay-outs
# are worked out here from the shipped economy settings, not by the game:
#   filled       ads filled: every level won, coins and bucks as the rules give them with no
#                video taken, at least one interstitial with the cool-down kept between
#                interstitials, the banner requested, the first gift reached
#   no_fill      no ad can be had: the same pay-outs, and no rewarded button could be pressed
#                although the bot wanted videos
#   rewarded     the bot takes videos (seeded): a paid multiplier multiplies the boss's bucks
#                and a won gift is the weapon in hand
#   close_early  every video is closed before its end: nothing extra is paid, the panel goes on
set -euo pipefail
exe="$1"; content="$2"; mode="$3"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
case "$mode" in
  filled) flags=() ;;
  no_fill) flags=(--ad fill=false --autoplay-rewarded) ;;
  rewarded) flags=(--autoplay-rewarded --seed 2) ;;
  close_early) flags=(--autoplay-rewarded --ad closeEarly=true --seed 2) ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
"$exe" --headless --content-dir "$content" --data-dir "$data" --autoplay --levels 10 "${flags[@]}" \
  --dump-state "$data/state.json" > "$data/out.txt" 2>&1 || { tail -40 "$data/out.txt"; exit 1; }

python3 - "$data" "$content" "$mode" <<'PY'
import json, os, re, sys
data, content, mode = sys.argv[1:4]
state = json.load(open(os.path.join(data, "state.json")))
prefs, bot, ads = state["prefs"], state["autoplay"], state["services"]["ads"]
economy = json.load(open(os.path.join(content, "settings/EconomicConfig.json")))
history = ads["history"]
LEVELS = 10

def coins(level):  # an ordinary level
    return economy["startLevelCoinsValue"] + level * economy["levelAddCoinsValue"]

def bucks(level):  # a boss level: every fifth
    return economy["bossBaseCoinsCount"] + (level // 5 - 1) * economy["bossAddCoinsValue"]

print(f"{mode}: prefs Level={prefs.get('Level')} coins={prefs.get('SoftCurrency')} bucks={prefs.get('HardCurrency')} "
      f"weapon={prefs.get('SelectedStoreItem')} gift={prefs.get('GiftIndex')} next gift={prefs.get('NextGiftLevel')}; bot {bot}")
assert prefs.get("Level") == LEVELS and bot["wins"] == LEVELS and bot["losses"] == 0, (prefs.get("Level"), bot)
assert prefs.get("SoftCurrency") == sum(coins(l) for l in range(1, LEVELS + 1) if l % 5), prefs.get("SoftCurrency")

# The first boss is a free claim: its multiplier is wherever the arrow stopped.
paid10 = 1
if mode == "rewarded":
    won = [e for e in history if re.fullmatch(r"rewarded boss_get_\d_coins: reward", e)]
    assert won, history
    paid10 = int(re.search(r"boss_get_(\d)_coins", won[-1]).group(1))
    assert paid10 in (2, 3, 5), won
rest = prefs.get("HardCurrency") - bucks(10) * paid10
assert rest % bucks(5) == 0 and rest // bucks(5) in (2, 3, 5), (prefs.get("HardCurrency"), paid10)
assert bot["freeClaims"] == 1, bot

# The gift bar filled at level 4 and again at 9: the next gift is due at 14.
assert prefs.get("NextGiftLevel") == 4 + 2 * economy["levelCountToGift"], prefs.get("NextGiftLevel")
assert prefs.get("GiftIndex"), prefs

opened = [e for e in history if re.fullmatch(r"rewarded \S+: opened", e)]
if mode == "filled":
    assert not opened and bot["videosTaken"] == 0, history
    assert prefs.get("SelectedStoreItem") == "0"
    assert bot["offersDeclined"] >= 3, bot  # two gifts and the second boss
    assert "banner main_screen: loaded" in history, history
    startup = json.load(open(os.path.join(content, "scenes/startup.json")))
    adapter = next(c for o in startup["objects"] for c in o.get("components", []) if c["type"] == "AdvertisingAdapter")
    cool_down = adapter["_interstitialTimer"]
    timeline = ads["timeline"]
    shown = [(e["time"], e["entry"]) for e in timeline if e["entry"].startswith("interstitial int_win: ")]
    opens = [t for t, e in shown if e.endswith("opened")]
    closes = [t for t, e in shown if e.endswith("closed")]
    assert opens, timeline
    for closed, next_open in zip(closes, opens[1:]):
        assert next_open - closed >= cool_down, (closed, next_open, cool_down)
    print(f"{mode}: {len(opens)} interstitials at {[round(t, 1) for t in opens]} s, cool-down {cool_down} s")
elif mode == "no_fill":
    assert not opened, history
    assert bot["videosTaken"] == 0 and bot["videosUnavailable"] > 0, bot
    assert "banner main_screen: no fill" in history, history
    assert not any(e.startswith("interstitial int_win: opened") for e in history), history
elif mode == "rewarded":
    gifts = [e for e in history if e == "rewarded gift_get: reward"]
    assert gifts and prefs.get("SelectedStoreItem") != "0", (gifts, prefs.get("SelectedStoreItem"))
    assert prefs.get(prefs["SelectedStoreItem"] + "Locked") == 0, "the won weapon is unlocked"
elif mode == "close_early":
    early = [e for e in history if re.fullmatch(r"rewarded \S+: closed early", e)]
    assert early and any("boss_get_" in e for e in early), history
    assert not any(e.endswith(": reward") for e in history), history
    assert prefs.get("SelectedStoreItem") == "0", prefs
print(f"{mode}: rewards ok")
PY
