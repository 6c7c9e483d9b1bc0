#!/usr/bin/env python3
"""Turns Google Benchmark JSON output (bench_gameplay, bench_physics) into Markdown tables.

    perf_table.py gameplay.json [physics.json]
    perf_table.py --compare before.json after.json

Medians are used when the run had --benchmark_repetitions (the "_median" aggregates), else
the single run's values.
"""
import json
import sys

COLUMNS = ["frame_p50_us", "frame_p99_us", "frame_max_us", "sim_per_real", "sim_per_cpu", "frames", "won", "awake_p50", "awake_max", "startup_ms"]


def rows(path):
    """{benchmark name: counters} using medians where present."""
    data = json.load(open(path))
    plain, medians = {}, {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"]).replace("/iterations:1", "")
        if b.get("aggregate_name") == "median":
            medians[name] = b
        elif b.get("run_type", "iteration") == "iteration":
            plain.setdefault(name, b)
    return {**plain, **medians}


def fmt(v):
    if isinstance(v, float):
        return f"{v:.1f}" if abs(v) < 1000 else f"{v:.0f}"
    return str(v)


def table(path):
    r = rows(path)
    names = [n for n in r if any(c in r[n] for c in COLUMNS)]
    cols = [c for c in COLUMNS if any(c in r[n] for n in names)]
    print("| benchmark | " + " | ".join(cols) + " |")
    print("|---|" + "---|" * len(cols))
    for n in names:
        print(f"| {n} | " + " | ".join(fmt(r[n].get(c, "")) for c in cols) + " |")
    other = [n for n in r if n not in names]
    for n in other:
        extra = {k: v for k, v in r[n].items() if isinstance(v, (int, float)) and k not in (
            "family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads", "iterations")}
        print(f"- {n}: " + ", ".join(f"{k}={fmt(v)}" for k, v in extra.items()))


def compare(before, after):
    b, a = rows(before), rows(after)
    cols = ["frame_p50_us", "frame_p99_us", "sim_per_real", "sim_per_cpu"]
    print("| benchmark | " + " | ".join(f"{c} before | {c} after" for c in cols) + " |")
    print("|---|" + "---|---|" * len(cols))
    for n in a:
        if n not in b or "sim_per_real" not in a[n]:
            continue
        print(f"| {n} | " + " | ".join(f"{fmt(b[n].get(c, ''))} | {fmt(a[n].get(c, ''))}" for c in cols) + " |")


if __name__ == "__main__":
    args = sys.argv[1:]
    if args and args[0] == "--compare" and len(args) == 3:
        compare(args[1], args[2])
    elif args:
        for p in args:
            table(p)
            print()
    else:
        print(__doc__)
        sys.exit(2)
