#!/usr/bin/env bash
# --headless --screenshot draws the last frame on an offscreen GL context and says where the
# PNG went; without a display the game falls back to headless and says so. Exits 77 (skipped)
# on a machine that cannot make an offscreen GL context.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT

set +e
out=$("$exe" --headless --content-dir "$content" --data-dir "$data" --frames 30 --screenshot "$data/shots/last.png" 2>&1)
code=$?
set -e
echo "$out"
if grep -q "no offscreen GL context" <<<"$out"; then echo "skipped: no offscreen GL here"; exit 77; fi
[ "$code" -eq 0 ] || { echo "exit code $code"; exit 1; }
grep -q "written to $data/shots/last.png" <<<"$out" || { echo "the output does not name the screenshot"; exit 1; }
python3 - "$data/shots/last.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
width, height = struct.unpack(">II", data[16:24])
assert (width, height) == (540, 960), (width, height)
print("screenshot ok", width, height)
PY

# No display at all: the window cannot open, the game plays headless and says so.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$exe" --content-dir "$content" --data-dir "$data" --frames 5 2>&1)
echo "$out"
grep -q "running headless instead" <<<"$out" || { echo "no word about the fallback"; exit 1; }
grep -q "ran 5 frames headless" <<<"$out" || { echo "did not run headless"; exit 1; }

# A screenshot that cannot be written is an error, not a success.
set +e
"$exe" --headless --content-dir "$content" --data-dir "$data" --frames 2 --screenshot /proc/nope/shot.png >/dev/null 2>&1
code=$?
set -e
[ "$code" -ne 0 ] || { echo "an unwritable screenshot reported success"; exit 1; }

# A script that quits early: the frame it quits in is the one drawn and saved.
printf 'frames 3\nquit\n' > "$data/quit.txt"
out=$("$exe" --headless --content-dir "$content" --data-dir "$data" --script "$data/quit.txt" --screenshot "$data/early.png" 2>&1)
echo "$out"
[ -s "$data/early.png" ] || { echo "no screenshot after an early quit"; exit 1; }
