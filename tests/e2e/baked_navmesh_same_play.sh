#!/usr/bin/env bash
# Baked navigation mesh files change nothing in play: the bot plays the first six levels (a
# boss fight among them) once with the content's baked meshes and once from a copy of the
# content without them (every scene then bakes as it loads), and the two runs end in the same
# state and write the same analytics, event for event.
set -euo pipefail
exe="$1"; content="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
[ -d "$content/navmeshes" ] || { echo "the content ships no baked navigation meshes"; exit 1; }
mkdir "$work/unbaked"
for entry in "$content"/*; do
  [ "$(basename "$entry")" = navmeshes ] || ln -s "$(cd "$entry" && pwd)" "$work/unbaked/$(basename "$entry")"
done
play() {  # content-dir data-dir
  mkdir -p "$2"
  "$exe" --headless --content-dir "$1" --data-dir "$2" --seed 1 --autoplay --levels 6 --dump-state "$2/state.json" \
    > "$2/out.txt" 2>&1 || { tail -40 "$2/out.txt"; exit 1; }
}
play "$content" "$work/baked"
play "$work/unbaked" "$work/bakes"
grep -q "no baked navigation mesh" "$work/bakes/plimsett.log" || { echo "the run without files did not bake"; exit 1; }
if grep -q "navmeshes/" "$work/baked/plimsett.log"; then grep "navmeshes/" "$work/baked/plimsett.log"; exit 1; fi

python3 - "$work/baked" "$work/bakes" <<'PY'
import json, os, sys
baked, bakes = sys.argv[1], sys.argv[2]
def load(d):
    # The data folder is named in the dump (service files): the one thing allowed to differ.
    state = json.loads(open(os.path.join(d, "state.json")).read().replace(d, "DATA"))
    # Wall-clock stamps and the session id differ from run to run; the rest must not.
    events = [{k: v for k, v in json.loads(l).items() if k not in ("time", "session")}
              for l in open(os.path.join(d, "analytics.jsonl")) if l.strip()]
    return state, events
s1, e1 = load(baked)
s2, e2 = load(bakes)
wins = [e for e in e1 if e["event"] == "level_finish" and e["params"].get("result") == "win"]
assert len(wins) == 6, wins
assert e1 == e2, next((a, b) for a, b in zip(e1, e2) if a != b) if len(e1) == len(e2) else (len(e1), len(e2))
if s1 != s2:
    diff = [k for k in sorted(set(s1) | set(s2)) if s1.get(k) != s2.get(k)]
    raise AssertionError(f"state differs in {diff}: {[(s1.get(k), s2.get(k)) for k in diff][:3]}")
print(f"baked meshes: same play over {len(e1)} analytics events and {s1.get('frame')} frames")
PY
