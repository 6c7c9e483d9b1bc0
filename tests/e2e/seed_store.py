#!/usr/bin/env python3
# Writes a preference store that has completed LEVEL levels, as a player arriving at level
# LEVEL + 1 would have it:  seed_store.py DATA_DIR LEVEL
import json, os, sys, zlib

data, level = sys.argv[1], int(sys.argv[2])
body = json.dumps({"entries": [{"key": "Level", "type": "int", "value": level}]}).encode()
os.makedirs(data, exist_ok=True)
with open(os.path.join(data, "preferences.dat"), "wb") as f:
    f.write(b"PLIMSETT-PREFERENCES 1 %d %08x\n" % (len(body), zlib.crc32(body)) + body)
