#!/usr/bin/env bash
# Installs what the project needs, builds, checks every data file, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
echo "== content validator"
./build/release/tools/plimsett-validate --content-dir content
echo "== tests"
cd build/release
ctest --output-on-failure -j "$(nproc)" --timeout 900
