#!/usr/bin/env bash
# Remakes the generated content after an edit of a level description, the office description
# or any scene: the level scenes, the office scene, then the navigation meshes baked from all
# scenes (content/navmeshes/), and checks the result with the content validator.
#   scripts/generate-content.sh            (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
tools=build/release/tools
"$tools/plimsett-levelgen"
"$tools/plimsett-officegen"
"$tools/plimsett-navbake" --content-dir content
"$tools/plimsett-validate" --content-dir content
