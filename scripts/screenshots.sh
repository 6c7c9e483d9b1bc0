#!/usr/bin/env bash
# Remakes docs/screenshots/ from deterministic headless runs (offscreen GL): a level at
# start, a swing with its trail, an enemy in ragdoll flight, the knocked-out view; then the
# hazards of later levels, each from a store seeded to its level.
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

# Hazards and special enemies: the bot plays the level from a store that has completed the
# ones before it (seed_store.py LEVELS_DONE) and the frame is the moment worth seeing.
seeded() {  # name, completed levels, frame
  local name="$1" done="$2" frame="$3"
  local data; data=$(mktemp -d)
  python3 tests/e2e/seed_store.py "$data" "$done"
  "$exe" --headless --data-dir "$data" --autoplay --frames "$frame" --screenshot "$out/$name.png" > /dev/null
  rm -rf "$data"
}
seeded thrower_throw 6 618        # level 7: a mug leaves the thrower's hand over his desk
seeded dwarf_flight 12 130        # level 13: the dwarf flies out of its smoking cannon
seeded glass_shatter 13 685       # level 14: a meeting room's glass front bursts
seeded furniture_flying 15 276    # level 16: a swing sends a box flying
seeded glass_floor_fall 8 575     # level 9: through the glass floor into the archive
seeded open_plan 20 100           # level 21: the call centre, a cleaner and the cannon ahead
echo "screenshots in $out"
