#!/usr/bin/env bash
# Remakes docs/screenshots/ from deterministic headless runs (offscreen GL): a level at
# start, a swing with its trail, an enemy in ragdoll flight, the knocked-out view.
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

# ---- the office building ----
office_shot() {  # name, store values (KEY=INT,...), script text, then more flags
  local name="$1" store="$2" text="$3"; shift 3
  local data; data=$(mktemp -d)
  python3 scripts/make_store.py "$data" ${store//,/ }
  printf "$text" > "$data/shot.script"
  "$exe" --headless --data-dir "$data" --script "$data/shot.script" --screenshot "$out/$name.png" "$@" > /dev/null
  rm -rf "$data"
}
bought=Level=20,MetaTutorial=1,HardCurrency=900,CurrentMetaPlace=1
for id in 00 01 02 03 10 11 12; do bought="$bought,MetaPlace$id=1"; done
# Collected a while ago, so that the bought places' stacks show what they earned meanwhile.
for id in 00 01 02 03 10 11 12; do bought="$bought,MoneyPoint$id=ago:$((1500 + 10#$id * 40))"; done
office_shot office_start Level=20,MetaTutorial=1,HardCurrency=180 'click OpenMetaButton 30\nwait 1.5\nquit\n'
office_shot office_staff "$bought" \
  'click OpenMetaButton 30\nwait 1\ndown 270 300\nframes 2\nmove 270 400\nwait 2.8\nup 270 400\nwait 6\nquit\n'
office_shot office_action_ring Level=20,MetaTutorial=1,HardCurrency=500 \
  'click OpenMetaButton 30\nwait 1\ndown 270 300\nframes 2\nmove 227 390\nwait 1.9\nup 227 390\nwait 1.6\nquit\n'
office_shot office_tutorial_lock Level=19,HardCurrency=300 \
  'click StartButton 20\nwait 1.5\nkey F5\nclick NextLevelButton 30\nwaitfor EnterOfficeButton 30\nwait 0.5\nquit\n'
office_shot office_tutorial_arrow Level=19,HardCurrency=300 \
  'click StartButton 20\nwait 1.5\nkey F5\nclick NextLevelButton 30\nclick EnterOfficeButton 30\nwait 1.5\nquit\n'
echo "screenshots in $out"
