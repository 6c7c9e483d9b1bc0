#!/usr/bin/env bash
# Remakes docs/screenshots/ from deterministic headless runs (offscreen GL): a level at
# start, a swing with its trail, an enemy in ragdoll flight, the knocked-out view; the win
# panel's rewards and the banner area.
#   bash scripts/screenshots.sh [build/release/app/plimsett]
set -euo pipefail
cd "$(dirname "$0")/.."
exe="${1:-build/release/app/plimsett}"
out=docs/screenshots
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen
shot() {  # name, then the run's flags
  local name="$1"; shift
  local data; data=$(mktemp -d)
  "$exe" --headless --data-dir "$data" --screenshot "$out/$name.png" "$@" > /dev/null
  rm -rf "$data"
}
script=$(mktemp); trap 'rm -f "$script"' EXIT
shot level_start --frames 40
shot swing_trail --autoplay --frames 242
shot ragdoll_flight --autoplay --frames 268
printf 'click StartButton 30\nwait 6.6\nquit\n' > "$script"
shot knocked_out --script "$script"

# ---- rewards and banners --------------------------------------------------------------
# Each starts from a seeded save, wins the level with the debug key and waits for the moment.
seeded_shot() {  # name, "KEY=VALUE ...", script text, then the run's flags
  local name="$1" save="$2" text="$3"; shift 3
  local data; data=$(mktemp -d)
  # shellcheck disable=SC2086
  python3 scripts/seed_save.py "$data" $save
  printf "$text" > "$script"
  "$exe" --headless --data-dir "$data" --script "$script" --screenshot "$out/$name.png" "$@" > /dev/null
  rm -rf "$data"
}
win='click StartButton 30\nwait 0.3\nkey F5\n'
# An ordinary level: the coins fly into the counter and are counted (level 2, no gift yet).
seeded_shot win_panel_count "Level=1" "${win}wait 3.2\nquit\n"
# The gift bar full: the fourth level fills the first gift, offered for a video.
seeded_shot win_panel_gift "Level=3 NextGiftLevel=4" "${win}waitfor RewardButtonGift 30\nwait 0.6\nquit\n"
# A boss level: the arrow swings over the multipliers (the tenth level pays for a video).
seeded_shot win_panel_multiplier "Level=9 NextGiftLevel=14" "${win}waitfor SkipBossButton 30\nquit\n"
# No advertisement could be had: the banner area shows one of the game's own banners.
printf 'click StartButton 30\nwait 1\nquit\n' > "$script"
shot house_banner --script "$script" --ad fill=false

# The weapon store, from a save with coins: its first page, a video page, the random unlock's
# roulette under way, the new weapon revealed, the start screen's badge, and the new weapon in
# the hand once the store is closed.
store_shot() {  # name, then the script's lines
  local name="$1"; shift
  local data; data=$(mktemp -d)
  python3 scripts/seed_save.py "$data" SoftCurrency=1300 SelectedStoreItem=s:0
  printf '%s\n' "$@" > "$data/store.script"
  "$exe" --headless --data-dir "$data" --script "$data/store.script" --screenshot "$out/$name.png" > /dev/null
  rm -rf "$data"
}
store_shot store_first_page 'waitfor StartButton 20' 'click StoreButton 10' 'wait 0.8' quit
store_shot store_video_page 'waitfor StartButton 20' 'click StoreButton 10' 'click NextPageButton 10' 'wait 0.8' quit
store_shot store_roulette 'waitfor StartButton 20' 'click StoreButton 10' 'click OpenRandomButton 10' 'wait 1.2' quit
store_shot store_reveal 'waitfor StartButton 20' 'click StoreButton 10' 'click OpenRandomButton 10' 'wait 3.1' quit
store_shot start_store_badge 'waitfor StartButton 20' 'wait 0.5' quit
store_shot start_new_weapon 'waitfor StartButton 20' 'click StoreButton 10' 'click OpenRandomButton 10' 'wait 3.5' \
  'click CloseStoreButton 10' 'wait 0.8' quit

# The gift panel, the win panel's alternative (switched on in a copy of the content): the gift
# offered on the fourth level of a round, and the multiplier after an ordinary level.
gift_content=$(mktemp -d)
cp -r content "$gift_content/content"
python3 - "$gift_content/content/scenes/startup.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
canvas = next(o for o in scene["objects"] if o.get("prefab") == "UI/GameCanvas")
canvas["overrides"][""]["WinPanelChoice"]["_winPanel"] = "WinGiftPanel"
json.dump(scene, open(sys.argv[1], "w"), indent=1)
PY
seeded_shot gift_panel_gift "Level=8 GiftIndex=s:9 SelectedStoreItem=s:0" "${win}waitfor RewardButtonBonus 30\nwait 0.6\nquit\n" \
  --content-dir "$gift_content/content"
seeded_shot gift_panel_multiplier "Level=6 GiftIndex=s:9 SelectedStoreItem=s:0" "${win}waitfor RewardButtonBonus 30\nwait 0.4\nquit\n" \
  --content-dir "$gift_content/content"
rm -rf "$gift_content"
echo "screenshots in $out"
