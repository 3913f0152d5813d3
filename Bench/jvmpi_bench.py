#!/usr/bin/env python3
"""Runs the interpreter's CPU kernels (Bench/Java/Kernels.java) with varne alone and with
varne and a profiler agent that enables no event (Bench/JVMPI/idleagent.c, -Xrunidleagent),
alternating, on the same host, and prints per kernel both median times and their ratio (with
the agent / without: 1.00 means the idle hooks cost nothing measurable).

    Bench/jvmpi_bench.py [--varne PATH] [--agent-dir DIR] [--repeat N] [--kernel NAME ...]

The agent library is built by the Bench CMake project into build/Bench/jvmpi.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
KERNELS = ("intloop", "arraysum", "staticcall", "virtualcall", "interfacecall", "fieldaccess")


def run(command):
    out = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit(f"{' '.join(command)} failed: {out.stderr}")
    name, millis, checksum = out.stdout.split()
    return int(millis), checksum


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", default=os.path.join(ROOT, "build", "varne"))
    parser.add_argument("--agent-dir", default=os.path.join(ROOT, "build", "Bench", "jvmpi"))
    parser.add_argument("--classlib", default=os.path.join(ROOT, "build", "ClassLibrary", "classes"))
    parser.add_argument("--ecj", default="ecj")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--kernel", action="append")
    options = parser.parse_args()
    agent = os.path.join(options.agent_dir, "libidleagent.so")
    if not os.path.exists(agent):
        sys.exit(f"no agent library at {agent}: build the Bench project first")
    work = tempfile.mkdtemp(prefix="jvmpibench")
    # Kernels uses its neighbours: the whole directory is compiled, as java_bench.py does.
    sources = sorted(os.path.join(HERE, "Java", name)
                     for name in os.listdir(os.path.join(HERE, "Java")) if name.endswith(".java"))
    subprocess.run([options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib, "-d", work] +
                   sources, check=True)
    print(f"{'kernel':<14}{'plain ms':>10}{'agent ms':>10}{'ratio':>8}")
    for kernel in options.kernel or KERNELS:
        plain, profiled = [], []
        for _ in range(options.repeat):
            plain.append(run([options.varne, "-Xint", "-cp", work, "Kernels", kernel]))
            profiled.append(run([options.varne, "-Xint", "-Xrun" + agent, "-cp", work, "Kernels", kernel]))
        if plain[0][1] != profiled[0][1]:
            sys.exit(f"{kernel}: checksums differ ({plain[0][1]} and {profiled[0][1]})")
        a = statistics.median(m for m, _ in plain)
        b = statistics.median(m for m, _ in profiled)
        print(f"{kernel:<14}{a:>10}{b:>10}{(b / a if a else float('inf')):>8.2f}", flush=True)


if __name__ == "__main__":
    main()
