#!/usr/bin/env python3
"""Runs a benchmark program and prints, per operation, the ratio of our time to the
peer's: Varne/x (and VarneVM/x) over Libm/x, Soft/x over Hardware/x, or Exact/x over Plain/x.

    Bench/ratios.py build/Bench/bench_MathBench [benchmark options]
"""
import json
import subprocess
import sys

PAIRS = (("Varne/", "Libm/"), ("VarneVM/", "Libm/"), ("Soft/", "Hardware/"), ("Exact/", "Plain/"))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = subprocess.run([sys.argv[1], "--benchmark_format=json"] + sys.argv[2:],
                         check=True, capture_output=True, text=True).stdout
    times = {b["name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"]}
    for ours, peer in PAIRS:
        if any(name.startswith(ours) for name in times):
            print("%s over %s" % (ours.rstrip("/"), peer.rstrip("/")))
        for name, time in times.items():
            if name.startswith(ours):
                op = name[len(ours):]
                other = times.get(peer + op)
                if other:
                    print("%-12s %9.1f ns %9.1f ns  ratio %6.2f" % (op, time, other, time / other))


if __name__ == "__main__":
    main()
