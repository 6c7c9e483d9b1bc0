#!/usr/bin/env bash
# Installs what the project needs, builds, and plays. With a display the game opens in a
# window; without one it plays headless and says what it did. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/app/plimsett "$@"
fi
echo "No display found: playing headless."
exec ./build/release/app/plimsett --headless "$@"
