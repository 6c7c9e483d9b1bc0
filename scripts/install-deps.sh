#!/usr/bin/env bash
# Installs every Debian package Plimsett needs to build, test and play.
# Idempotent and non-interactive; safe to run again.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libbullet-dev librecast-dev libimgui-dev
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core libgl1-mesa-dri libegl-dev libgles-dev libgl-dev
  xvfb xauth
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
