#!/usr/bin/env bash
# Every knock-out slows the game to 0.2 for 1.5 real seconds: the dump's time scale 12 frames
# after the first logged knock-out of level 1, and again once the slow motion is over.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
"$exe" --headless --content-dir "$content" --data-dir "$data/a" --autoplay --levels 1 > "$data/first.txt" 2>&1
k=$(grep -o 'knocked out at frame [0-9]*' "$data/first.txt" | head -1 | grep -o '[0-9]*$')
[ -n "$k" ] || { echo "no knock-out in level 1"; tail -20 "$data/first.txt"; exit 1; }
# 1.5 s of real time at 60 frames a second is 90 frames.
for n in 12 85 100; do
  "$exe" --headless --content-dir "$content" --data-dir "$data/b$n" --autoplay --frames $((k + n)) \
    --dump-state "$data/dump$n.json" > /dev/null 2>&1
done
python3 - "$data" "$k" <<'PY'
import json, os, sys
data, k = sys.argv[1], int(sys.argv[2])
scale = {n: json.load(open(os.path.join(data, f"dump{n}.json")))["timeScale"] for n in (12, 85, 100)}
assert abs(scale[12] - 0.2) < 1e-6 and abs(scale[85] - 0.2) < 1e-6, scale
assert scale[100] == 1.0, scale
print(f"knock-out at frame {k}: time scale {scale[12]} 12 frames later, {scale[85]} at 85, {scale[100]} at 100")
PY
