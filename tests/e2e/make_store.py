#!/usr/bin/env python3
"""Writes a preference store for an end-to-end run: a game installed earlier, with the given
integer values. Usage: make_store.py DATA_DIR KEY=INT [KEY=INT ...]"""
import json, os, sys, zlib

data, pairs = sys.argv[1], sys.argv[2:]
entries = [{"key": "FirstApplicationStart", "type": "int", "value": 1},
           {"key": "SelectedStoreItem", "type": "string", "value": "0"}]
for pair in pairs:
    key, value = pair.split("=", 1)
    entries.append({"key": key, "type": "int", "value": int(value)})
body = json.dumps({"entries": entries})
header = "PLIMSETT-PREFERENCES 1 %d %08x\n" % (len(body.encode()), zlib.crc32(body.encode()) & 0xffffffff)
os.makedirs(data, exist_ok=True)
with open(os.path.join(data, "preferences.dat"), "w") as f:
    f.write(header + body)
