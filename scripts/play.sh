#!/usr/bin/env bash
# Installs what the project needs, builds, and plays. With a display the game opens in a
# window; without one a bot plays the first level headless and the last frame is saved as a
# screenshot. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/app/plimsett "$@"
fi
shot="$PWD/build/headless-play.png"
echo "No display found: a bot plays level 1 headless; the last frame goes to $shot"
exec ./build/release/app/plimsett --headless --autoplay --levels 1 --screenshot "$shot" "$@"
