#!/usr/bin/env bash
# Configures and builds the release preset (optimised, assertions on) into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
