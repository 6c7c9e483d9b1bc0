# Writes a preference file holding the given integers, as the game would have saved them (for
# end-to-end tests and screenshots that start from a saved state):
#   python3 seed_prefs.py DATA_DIR KEY=VALUE ...
import json, sys, zlib

data_dir, pairs = sys.argv[1], sys.argv[2:]
entries = [{"key": k, "type": "int", "value": int(v)} for k, v in (p.split("=", 1) for p in pairs)]
body = json.dumps({"entries": entries}, separators=(",", ":"))
raw = body.encode("utf-8")
with open(f"{data_dir}/preferences.dat", "wb") as f:
    f.write(b"PLIMSETT-PREFERENCES 1 %d %08x\n" % (len(raw), zlib.crc32(raw) & 0xFFFFFFFF))
    f.write(raw)
