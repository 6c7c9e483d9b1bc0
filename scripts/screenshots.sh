#!/usr/bin/env bash
# Remakes docs/screenshots/ from deterministic headless runs (offscreen GL): a level at
# start, a swing with its trail, an enemy in ragdoll flight, the knocked-out view, and the
# start panel while the services come up.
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

# The start panel while the services come up: on screen from the first frame, PLAY dimmed
# until the first level is in.
shot start_waiting --frames 60 --remote-config-delay 5

echo "screenshots in $out"
