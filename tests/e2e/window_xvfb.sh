#!/usr/bin/env bash
# The game in a real window on a virtual X server, as a person meets it:
#  1. a short run at 270x480 leaves the window at that size; the next run opens at it again;
#  2. the bot plays level 1 to the win in the window, paced to real time on fixed 1/60 s
#     steps, while a focus loss (an SDL window event) stops the game for 60 frames: no game
#     time passes and the sound device is paused, then play goes on;
#  3. a headless run of the same flags and script ends on the same frame, and its offscreen
#     screenshot matches the window's closely.
# Exits 77 (skipped) where xvfb-run is missing or no GL context can be had.
set -euo pipefail
exe="$1"; content="$2"; imagediff="$3"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; [ -f "$data/win/plimsett.log" ] && tail -20 "$data/win/plimsett.log"; exit 1; }
command -v xvfb-run >/dev/null || { echo "skipped: no xvfb-run"; exit 77; }
export SDL_AUDIODRIVER=dummy  # a real SDL audio device with no sound card
windowed() { xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --content-dir "$content" "$@"; }

printf 'frames 300\nwindow focus-lost\nframes 60\nwindow focus-gained\n' > "$data/focus.txt"

out=$(windowed --data-dir "$data/win" --size 270x480 --frames 3 2>&1) || { echo "$out"; fail "first window"; }
if grep -q "running headless instead" <<<"$out"; then echo "$out"; echo "skipped: no window under xvfb"; exit 77; fi
grep -q '"width":270' "$data/win/window.json" || fail "the window size was not kept"

start=$(date +%s)
out=$(windowed --data-dir "$data/win" --autoplay --levels 1 --frame-rate 60 --script "$data/focus.txt" \
        --screenshot "$data/window.png" --dump-state "$data/window.json" 2>&1) || { echo "$out"; fail "windowed run"; }
echo "$out" | grep -E "^plimsett:" || true
echo "windowed level took $(( $(date +%s) - start )) s of real time"
grep -q "ran [0-9]* frames in a window (x11" <<<"$out" || fail "did not run in an X11 window"
grep -q "(270x480)" <<<"$out" || fail "the window did not open at its remembered size"
grep -q "in the background: paused" "$data/win/plimsett.log" || fail "the focus loss did not pause"
grep -q "audio: paused" "$data/win/plimsett.log" || fail "the sound did not pause"
grep -q "back in front: playing" "$data/win/plimsett.log" || fail "play did not resume"
grep -q "audio: playing again" "$data/win/plimsett.log" || fail "the sound did not resume"

mkdir -p "$data/headless"
"$exe" --headless --content-dir "$content" --data-dir "$data/headless" --size 270x480 --frames 3 >/dev/null 2>&1
"$exe" --headless --content-dir "$content" --data-dir "$data/headless" --size 270x480 --autoplay --levels 1 \
  --script "$data/focus.txt" --screenshot "$data/headless.png" --dump-state "$data/headless.json" >/dev/null 2>&1 \
  || fail "headless run"

python3 - "$data/window.json" "$data/headless.json" <<'PY'
import json, sys
w, h = (json.load(open(p)) for p in sys.argv[1:3])
print("window:", w["frame"], "frames", round(w["time"], 3), "s;", w["audio"])
print("headless:", h["frame"], "frames", round(h["time"], 3), "s;", h["audio"])
assert w["prefs"]["Level"] == 1, "level 1 was not won in the window"
assert w["frame"] == h["frame"], "the runs ended on different frames"
# 60 frames in the background passed no time at all (real time: knock-outs slow game time).
assert abs(w["unscaledTime"] * 60 - (w["frame"] - 60)) < 0.01, (w["frame"], w["unscaledTime"])
assert w["audio"]["played"] == h["audio"]["played"], "the window heard other sounds"
assert w["audio"]["played"].get("knockout", 0) >= 1 and w["audio"]["played"].get("win", 0) == 1
assert not w["audio"]["paused"]
print("window device:", w["audio"]["device"])
PY
diff=$("$imagediff" "$data/window.png" "$data/headless.png")
echo "window vs headless: $diff"
read -r share mean < <(awk '{for (i = 1; i < NF; i++) { if ($i == "differing") s = $(i + 2); if ($i == "mean") m = $(i + 1) } gsub(/[(%)]/, "", s); print s, m}' <<<"$diff")
python3 -c "import sys; s, m = map(float, sys.argv[1:]); sys.exit(0 if s < 3.0 and m < 2.0 else 1)" "$share" "$mean" \
  || fail "the window's frame differs from the headless one: $diff"
echo "window under xvfb ok"
