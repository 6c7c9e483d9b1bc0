#!/usr/bin/env bash
# Every start replaces the scheduled notifications with a fresh daily series: after two
# starts, --list-notifications shows exactly one series of seven, one a day at 19:30 local
# time on the game's channel, each message different, with emoji in place of their codes.
set -euo pipefail
exe="$1"; content="$2"
data=$(mktemp -d); trap 'rm -rf "$data"' EXIT

for start in 1 2; do
  "$exe" --headless --content-dir "$content" --data-dir "$data" --frames 10 >/dev/null
done
out=$("$exe" --data-dir "$data" --list-notifications)
echo "$out"
fail() { echo "FAIL: $*"; exit 1; }
echo "$out" | head -1 | grep -qx "7 notifications scheduled:" || fail "not one series of seven"
lines=$(echo "$out" | grep -c "19:30 local") || true
[ "$lines" -eq 7 ] || fail "$lines notifications at 19:30 local"
[ "$(echo "$out" | grep -c '\[plimsett_channel\]')" -eq 7 ] || fail "not all on the game's channel"
echo "$out" | grep -qx 'channel plimsett_channel "Plimsett" importance 3: Game notifications' || fail "channel"
days=$(echo "$out" | grep "19:30 local" | awk '{print $2}' | sort -u | wc -l)
[ "$days" -eq 7 ] || fail "$days different days"
titles=$(echo "$out" | grep "19:30 local" | sed 's/.*\] *//' | sort -u | wc -l)
[ "$titles" -eq 7 ] || fail "a message repeats"
texts=$(echo "$out" | grep "19:30 local" | sed 's/.*\] *//')
if echo "$texts" | grep -qE ':[a-z0-9_-]+:'; then fail "an emoji code was left"; fi
echo "$texts" | LC_ALL=C grep -q $'\xF0\x9F' || fail "no emoji in the texts"
echo "daily notifications ok"
