#!/usr/bin/env bash
# The executable runs headless for a fixed number of frames and writes its state as one JSON
# object with the preference store under "prefs".
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
"$exe" --headless --content-dir "$content" --data-dir "$data" --frames 20 --dump-state "$data/state.json"
python3 - "$data/state.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
assert state["frame"] == 20, state["frame"]
assert isinstance(state["prefs"], dict), state
# The start-up scene hands over to the first level's scene, with the start panel open.
assert state["scene"]["buildIndex"] == 2, state["scene"]
assert state["panels"]["current"] == 1, state.get("panels")
print("headless dump ok")
PY
# A bad flag is refused with usage and exit code 2.
set +e
"$exe" --no-such-flag >/dev/null 2>&1; code=$?
set -e
[ "$code" -eq 2 ] || { echo "expected exit 2 for a bad flag, got $code"; exit 1; }
