#!/usr/bin/env python3
"""Writes a preference store (preferences.dat) into a data directory, as if the game had
been played before: `write_store.py DIR Level=4 BossMode=3 SelectedStoreItem=s:0`.
Values are integers unless prefixed with "s:" (text). The first start is marked done, so the
game keeps the values it finds."""
import json, os, sys, zlib

def main():
    data, pairs = sys.argv[1], sys.argv[2:]
    entries = {"FirstApplicationStart": ("int", 1)}
    for pair in pairs:
        key, value = pair.split("=", 1)
        entries[key] = ("string", value[2:]) if value.startswith("s:") else ("int", int(value))
    body = json.dumps({"entries": [{"key": k, "type": t, "value": v} for k, (t, v) in sorted(entries.items())]})
    raw = body.encode("utf-8")
    header = "PLIMSETT-PREFERENCES 1 %d %08x\n" % (len(raw), zlib.crc32(raw) & 0xFFFFFFFF)
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "preferences.dat"), "wb") as f:
        f.write(header.encode("ascii") + raw)

if __name__ == "__main__":
    main()
