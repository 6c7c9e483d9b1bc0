#!/usr/bin/env bash
# The executable runs headless with an ad settings file forcing "no fill" and one forcing a
# paid-out rewarded video; both runs end cleanly, log no error, and the dumped state shows
# the settings in effect. Then --ad flags override the file and --list-notifications reads
# the schedule.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT

run() {  # run NAME ADS_JSON [flags...]
  local name="$1" ads="$2"; shift 2
  mkdir -p "$data/$name"
  printf '%s\n' "$ads" > "$data/$name/ads.json"
  "$exe" --headless --content-dir "$content" --data-dir "$data/$name" --frames 30 \
    --dump-state "$data/$name/state.json" "$@" 2> "$data/$name/stderr.txt" \
    || { echo "$name: exit code $?"; cat "$data/$name/stderr.txt"; exit 1; }
  if grep -E '^\[(error|exception|assertion)\]' "$data/$name/stderr.txt"; then
    echo "$name: errors logged"; exit 1
  fi
}

run no_fill '{"fill": false}'
run reward '{"fill": true, "reward": true, "duration": 1.0}'
run override '{"fill": true}' --ad fill=false --ad loadLatency=0.1

python3 - "$data" <<'PY'
import json, sys, os
data = sys.argv[1]
def ads(name):
    return json.load(open(os.path.join(data, name, "state.json")))["services"]["ads"]
a = ads("no_fill")
assert a["settings"]["fill"] is False, a
assert a["rewardedAvailable"] is False, a
assert "rewarded: load: no fill" in a["history"], a
a = ads("reward")
assert a["settings"]["fill"] is True and a["settings"]["reward"] is True, a
assert a["settings"]["duration"] == 1.0, a
assert a["rewardedAvailable"] is True, a
a = ads("override")
assert a["settings"]["fill"] is False and a["settings"]["loadLatency"] == 0.1, a
assert a["rewardedAvailable"] is False, a
print("platform ads ok")
PY

# A bad override is refused before anything runs.
set +e
"$exe" --headless --data-dir "$data/no_fill" --ad fill=sometimes >/dev/null 2>&1; code=$?
set -e
[ "$code" -eq 2 ] || { echo "expected exit 2 for a bad --ad, got $code"; exit 1; }

mkdir -p "$data/never_started"
out=$("$exe" --data-dir "$data/never_started" --list-notifications)
[ "$out" = "no notifications scheduled" ] || { echo "unexpected listing: $out"; exit 1; }
echo "list notifications ok"
