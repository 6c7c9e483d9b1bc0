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
echo "screenshots in $out"
