#!/usr/bin/env python3
"""Writes a saved game into a data directory, so a run can start in the middle of the game.

    python3 scripts/seed_save.py [--first-start] DIR Level=4 NextGiftLevel=9 GiftIndex=s:3

KEY=N stores an integer, KEY=s:TEXT a text, KEY=ago:SECONDS the moment that many seconds ago
in the form the office's money points store their last collection (MoneyPoint00=ago:3600).
The game's first-start set-up is marked as done; with --first-start it is left to the game
(the weapon in the hand and the first gift as on a fresh install, the levels already played).
The file is the preference store's own format: a header line with the body's length and
CRC-32, then the JSON body.
"""
import json
import os
import sys
import time
import zlib

UNIX_EPOCH_TICKS = 621355968000000000  # 1970-01-01 in 100 ns ticks since year 1


def moment(seconds_ago):
    """A moment as the money points store it: ticks since year 1 (UTC), bit 63 set, signed."""
    ticks = (int(time.time() * 1000) - int(float(seconds_ago) * 1000)) * 10000 + UNIX_EPOCH_TICKS
    return str((ticks | (1 << 63)) - (1 << 64))


def main(argv):
    first_start = len(argv) > 1 and argv[1] == "--first-start"
    if first_start:
        argv = argv[:1] + argv[2:]
    if len(argv) < 2:
        print(__doc__)
        return 2
    directory = argv[1]
    entries = {} if first_start else {"FirstApplicationStart": ("int", 1)}
    for assignment in argv[2:]:
        key, sep, value = assignment.partition("=")
        if not sep or not key:
            print(f"seed_save: expected KEY=VALUE, got {assignment!r}", file=sys.stderr)
            return 2
        if value.startswith("s:"):
            entries[key] = ("string", value[2:])
        elif value.startswith("ago:"):
            entries[key] = ("string", moment(value[4:]))
        else:
            entries[key] = ("int", int(value))
    body = json.dumps({"entries": [{"key": k, "type": t, "value": v} for k, (t, v) in sorted(entries.items())]})
    data = body.encode("utf-8")
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "preferences.dat"), "wb") as f:
        f.write(b"PLIMSETT-PREFERENCES 1 %d %08x\n" % (len(data), zlib.crc32(data)))
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
