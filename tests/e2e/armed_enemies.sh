#!/usr/bin/env bash
# The special enemies end a level the way they should, in the real executable:
#  - the cleaner's polisher knocks a player who never swings out at once (no punch first), and
#    the level is reported lost once;
#  - a dwarf whose leap ends while play is on knocks the player out; the bot strikes one down in
#    flight and wins;
#  - the bot strikes a ricochet ball back and it knocks its thrower out.
set -euo pipefail
exe="$1"; content="$2"; here="$(cd "$(dirname "$0")" && pwd)"
root=$(mktemp -d); trap 'rm -rf "$root"' EXIT
run() {  # name level flags...
  local name="$1" level="$2"; shift 2
  local data="$root/$name"
  python3 "$here/../../scripts/seed_save.py" --first-start "$data" "Level=$level"
  "$exe" --headless --content-dir "$content" --data-dir "$data" "$@" > "$data/out.txt" 2>&1 \
    || { tail -40 "$data/out.txt"; exit 1; }
}
run polisher 11 --script "$here/never_swing_until_lost.txt"            # level 12: Facilities
run dwarf_lands 12 --script "$here/never_swing_until_lost.txt"         # level 13: Artillery
run dwarf_struck 12 --autoplay --levels 1
for seed in 5 6 7; do run "ricochet_$seed" 10 --autoplay --levels 1 --seed "$seed"; done  # level 11: Sports Day
python3 - "$root" <<'PY'
import json, os, sys
root = sys.argv[1]
def log(name): return open(os.path.join(root, name, "out.txt")).read()
def results(name):
    lines = [json.loads(l) for l in open(os.path.join(root, name, "analytics.jsonl")) if '"level_finish"' in l]
    return [e["params"]["result"] for e in lines]

out = log("polisher")
assert "Brush: touches the player" in out, "the polisher never touched the player"
assert "the punch lands" not in out, "a punch landed before the polisher"
assert results("polisher") == ["lose"], results("polisher")

out = log("dwarf_lands")
assert "Dwarf: lands on the player" in out, "the dwarf never landed"
assert "the punch lands" not in out
assert results("dwarf_lands") == ["lose"], results("dwarf_lands")

out = log("dwarf_struck")
assert "Dwarf: leaps at the player" in out and "Dwarf/Move/Body: knocked out" in out, "the dwarf was not struck"
assert "lands on the player" not in out
assert results("dwarf_struck") == ["win"], results("dwarf_struck")

struck = [l for s in (5, 6, 7) for l in log(f"ricochet_{s}").splitlines() if "struck back, knocks out" in l and "Ricochet" in l]
assert struck, "no ricochet ball was struck back into its thrower"
for s in (5, 6, 7): assert results(f"ricochet_{s}") == ["win"], results(f"ricochet_{s}")
print("polisher, dwarf and ricochet thrower end their levels as they should;", struck[0].split("] ")[-1])
PY
