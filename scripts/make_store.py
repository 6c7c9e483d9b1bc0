#!/usr/bin/env python3
"""Writes a preference store for a headless run: a game installed earlier, with the given values.
Usage: make_store.py DATA_DIR KEY=INT [KEY=INT ...] [MoneyPointID=ago:SECONDS ...]
A money point's last collection "ago:SECONDS" is written in the game's own time format."""
import json, os, sys, time, zlib

UNIX_EPOCH_TICKS = 621355968000000000  # 1970-01-01 in 100 ns ticks since year 1


def moment(seconds_ago):
    ticks = (int(time.time() * 1000) - int(seconds_ago * 1000)) * 10000 + UNIX_EPOCH_TICKS
    value = ticks | (1 << 63)  # the mark of a local time, bit 63
    return str(value - (1 << 64))  # as a signed 64-bit number


data, pairs = sys.argv[1], sys.argv[2:]
entries = [{"key": "FirstApplicationStart", "type": "int", "value": 1},
           {"key": "SelectedStoreItem", "type": "string", "value": "0"}]
for pair in pairs:
    key, value = pair.split("=", 1)
    if value.startswith("ago:"):
        entries.append({"key": key, "type": "string", "value": moment(float(value[4:]))})
    else:
        entries.append({"key": key, "type": "int", "value": int(value)})
body = json.dumps({"entries": entries})
header = "PLIMSETT-PREFERENCES 1 %d %08x\n" % (len(body.encode()), zlib.crc32(body.encode()) & 0xffffffff)
os.makedirs(data, exist_ok=True)
with open(os.path.join(data, "preferences.dat"), "w") as f:
    f.write(header + body)
