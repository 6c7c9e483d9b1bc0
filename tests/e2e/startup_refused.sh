#!/usr/bin/env bash
# A start-up scene the loader refuses leaves nothing to play: the headless run stops at once
# and exits non-zero, naming the file and the fault. So does a build list with no scenes.
set -euo pipefail
exe="$1"; content="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# The shipped content, with a start-up scene cut off in the middle.
mkdir "$work/content" "$work/content/scenes" "$work/data"
for entry in "$content"/*; do
  [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$work/content/$(basename "$entry")"
done
for entry in "$content"/scenes/*; do ln -s "$entry" "$work/content/scenes/$(basename "$entry")"; done
rm "$work/content/scenes/startup.json"
head -c 300 "$content/scenes/startup.json" > "$work/content/scenes/startup.json"

set +e
"$exe" --headless --content-dir "$work/content" --data-dir "$work/data" --frames 600 >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" -ne 0 ] || { echo "a refused start-up scene exited 0"; cat "$work/err"; exit 1; }
grep -q "plimsett: the start-up scene could not be loaded (scenes/startup.json: malformed JSON at line" "$work/err" ||
  { echo "the message does not name the file and the fault:"; cat "$work/err"; exit 1; }
frames=$(sed -n 's/^plimsett: ran \([0-9]*\) frames.*/\1/p' "$work/out")
[ -n "$frames" ] && [ "$frames" -lt 10 ] || { echo "expected the run to stop at once, ran '$frames' frames"; exit 1; }

echo '{"scenes": []}' > "$work/content/scenes/build.json.new"
rm "$work/content/scenes/build.json"; mv "$work/content/scenes/build.json.new" "$work/content/scenes/build.json"
set +e
"$exe" --headless --content-dir "$work/content" --data-dir "$work/data" --frames 600 >/dev/null 2>"$work/err"
code=$?
set -e
[ "$code" -ne 0 ] || { echo "an empty build list exited 0"; exit 1; }
grep -q "nothing to play" "$work/err" || { echo "no reason given:"; cat "$work/err"; exit 1; }
echo "refused start-up scenes exit non-zero"
