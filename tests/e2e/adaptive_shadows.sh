#!/usr/bin/env bash
# The first run measures the frame rate once and decides the shadows for good. A fast first
# run keeps them; a slow one (15 frames a second) switches them off, and a later run at full
# speed keeps them off. Screenshots of the same frame of both installations differ only where
# the shadows fall: the shadowed installation is darker there and nowhere lighter.
# Exits 77 (skipped) on a machine that cannot make an offscreen GL context.
set -euo pipefail
exe="$1"; content="$2"; imagediff="$3"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

shot() {  # data dir, png
  local out
  out=$("$exe" --headless --content-dir "$content" --data-dir "$1" --frames 420 --screenshot "$2" 2>&1) || { echo "$out"; fail "run"; }
  if grep -q "no offscreen GL context" <<<"$out"; then echo "skipped: no offscreen GL here"; exit 77; fi
  grep "frame rate measured" <<<"$out" || true
}
fps_of() { "$exe" --headless --content-dir "$content" --data-dir "$1" --frames 1 --dump-state "$1/dump.json" >/dev/null 2>&1
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["prefs"]["AVERAGE_FPS"])' "$1/dump.json"; }

mkdir -p "$data/fast" "$data/slow"
shot "$data/fast" "$data/on.png"
"$exe" --headless --content-dir "$content" --data-dir "$data/slow" --frame-rate 15 --frames 90 2>&1 | grep "frame rate measured"
shot "$data/slow" "$data/off.png"

fast=$(fps_of "$data/fast"); slow=$(fps_of "$data/slow")
echo "stored frame rates: fast $fast, slow $slow"
python3 -c "import sys; f,s=float(sys.argv[1]),float(sys.argv[2]); sys.exit(0 if f > 25 and s <= 25 else 1)" "$fast" "$slow" \
  || fail "verdicts: fast $fast, slow $slow"

diff=$("$imagediff" "$data/on.png" "$data/off.png")
echo "on vs off: $diff"
read -r darker lighter < <(awk '{for (i = 1; i < NF; i++) { if ($i == "a_darker") d = $(i + 1); if ($i == "b_darker") l = $(i + 1) } print d, l}' <<<"$diff")
[ "$darker" -gt 2000 ] || fail "only $darker pixels darker with shadows on"
[ "$lighter" -lt 50 ] || fail "$lighter pixels lighter with shadows on: more differs than the shadows"
echo "adaptive shadows ok"
