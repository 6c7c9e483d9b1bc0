#!/usr/bin/env bash
# Remakes docs/screenshots/ from deterministic headless runs (offscreen GL): a level at
# start, a swing with its trail, an enemy in ragdoll flight, the knocked-out view; the win
# panel's rewards and the banner area; the settings menu, the debug widget with its options
# panel and the cheat sheet; the level with shadows and after a slow first run without them;
# the office building, the store and the gift panel; the hazards of later levels, each from a
# save seeded to its level; the four boss fights and the boss reward panel; and the start panel
# while the services come up.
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
shot ragdoll_flight --autoplay --frames 310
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

# Settings (vibration and sound switches) and the debug tools of development builds.
printf 'click SettingsButton 30\nwait 0.8\nquit\n' > "$script"
shot settings_menu --script "$script"
debug_widget='click SettingsButton 30\nwait 0.8\nclick InfoToggle\nwait 0.3\nclick SettingsButton\nwait 0.8\n'
printf "${debug_widget}click WidgetCard\nframes 5\nquit\n" > "$script"
shot debug_widget --script "$script"
printf "${debug_widget}click CheatsButton\nframes 5\nquit\n" > "$script"
shot cheat_sheet --script "$script"

# Shadows: a fast first run keeps them, a slow one (15 frames a second) turns them off for good.
shot shadows_on --frames 420
slow=$(mktemp -d)
"$exe" --headless --data-dir "$slow" --frame-rate 15 --frames 90 > /dev/null
"$exe" --headless --data-dir "$slow" --frames 420 --screenshot "$out/shadows_off.png" > /dev/null
rm -rf "$slow"

# ---- the office building ----
# Each starts from a seeded save (the office's money points collected a while ago, so that
# their stacks show what they earned meanwhile).
bought="Level=20 MetaTutorial=1 HardCurrency=900 CurrentMetaPlace=1"
for id in 00 01 02 03 10 11 12; do bought="$bought MetaPlace$id=1"; done
for id in 00 01 02 03 10 11 12; do bought="$bought MoneyPoint$id=ago:$((1500 + 10#$id * 40))"; done
seeded_shot office_start "Level=20 MetaTutorial=1 HardCurrency=180" 'click OpenMetaButton 30\nwait 1.5\nquit\n'
seeded_shot office_staff "$bought" \
  'click OpenMetaButton 30\nwait 1\ndown 270 300\nframes 2\nmove 270 400\nwait 2.8\nup 270 400\nwait 6\nquit\n'
seeded_shot office_action_ring "Level=20 MetaTutorial=1 HardCurrency=500" \
  'click OpenMetaButton 30\nwait 1\ndown 270 300\nframes 2\nmove 227 390\nwait 1.9\nup 227 390\nwait 1.6\nquit\n'
seeded_shot office_tutorial_lock "Level=19 HardCurrency=300" \
  'click StartButton 20\nwait 1.5\nkey F5\nclick SkipBossButton 30\nwaitfor EnterOfficeButton 30\nwait 0.5\nquit\n'
seeded_shot office_tutorial_arrow "Level=19 HardCurrency=300" \
  'click StartButton 20\nwait 1.5\nkey F5\nclick SkipBossButton 30\nclick EnterOfficeButton 30\nwait 1.5\nquit\n'

# The start panel while the services come up: on screen from the first frame, PLAY dimmed
# until the first level is in.
shot start_waiting --frames 60 --remote-config-delay 5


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

# Hazards and special enemies: the bot plays the level from a save that has completed the
# ones before it (the rest of the first start left to the game) and the frame is the moment
# worth seeing.
seeded() {  # name, completed levels, frame
  local name="$1" done="$2" frame="$3"
  local data; data=$(mktemp -d)
  python3 scripts/seed_save.py --first-start "$data" "Level=$done"
  "$exe" --headless --data-dir "$data" --autoplay --frames "$frame" --screenshot "$out/$name.png" > /dev/null
  rm -rf "$data"
}
seeded thrower_throw 6 618        # level 7: a mug leaves the thrower's hand over his desk
seeded dwarf_flight 12 130        # level 13: the dwarf flies out of its smoking cannon
seeded glass_shatter 13 685       # level 14: a meeting room's glass front bursts
seeded furniture_flying 15 276    # level 16: a swing sends a box flying
seeded glass_floor_fall 8 575     # level 9: through the glass floor into the archive
seeded open_plan 20 100           # level 21: the call centre, a cleaner and the cannon ahead

# ---- boss fights ------------------------------------------------------------------------
# Each starts at the first boss (level 5) with the fight's kind saved: a first run finds the
# frame at which the fight is ready (or the boss is beaten), the second takes the picture a
# moment later. Runs repeat exactly, so the frames line up.
boss_frame() {  # kind, "ready" or "beaten", then seed_save values
  local kind="$1" what="$2"; shift 2
  local data; data=$(mktemp -d)
  python3 scripts/seed_save.py "$data" Level=4 BossMode="$kind" SelectedStoreItem=s:0 "$@"
  [ -n "${remote:-}" ] && printf '%s' "$remote" > "$data/remote_config.json"
  local pattern="fight is ready at frame"
  [ "$what" = beaten ] && pattern="boss is beaten at frame"
  "$exe" --headless --data-dir "$data" --autoplay --levels 1 2>&1 | sed -n "s/.*$pattern \([0-9]*\).*/\1/p" | head -1
  rm -rf "$data"
}
boss_shot() {  # name, kind, "ready" or "beaten", frames after it, then seed_save values
  local name="$1" kind="$2" what="$3" after="$4"; shift 4
  local frame; frame=$(boss_frame "$kind" "$what" "$@")
  local data; data=$(mktemp -d)
  python3 scripts/seed_save.py "$data" Level=4 BossMode="$kind" SelectedStoreItem=s:0 "$@"
  [ -n "${remote:-}" ] && printf '%s' "$remote" > "$data/remote_config.json"
  "$exe" --headless --data-dir "$data" --autoplay --frames $((frame + after)) --screenshot "$out/$name.png" > /dev/null 2>&1
  rm -rf "$data"
}
# The scanner's lid slams on the boss's head; the press pulls the boss into its rollers; the
# giant hand slaps; the weapon strikes a boss already bruised by a few hits.
boss_shot boss_scanner 1 ready 137
boss_shot boss_press 2 ready 100
boss_shot boss_hand 3 ready 53
boss_shot boss_weapon 4 ready 230
# The boss reward panel: with the office off (remote "meta_start" 0) the tenth level's boss is
# paid in coins; the arrow swings over the multipliers.
remote='{"meta_start": "0"}' boss_shot boss_reward 4 beaten 170 Level=9
echo "screenshots in $out"
