#!/usr/bin/env python3
"""Loading and verifying the whole class library: varne with and without -verify, beside
the HotSpot i386 JVM with -Xverify:all and -Xverify:none, in one run on the same host.

    Bench/verify_bench.py [--varne PATH] [--java PATH] [--classlib DIR] [--repeat N]

LoadAll (Bench/Java, compiled by ecj against our class library) loads and initialises
every class named in a list through the boot class loader: the names of every class file
of our class library. varne takes its boot classes from those class files
(-Xbootclasspath), so that -verify verifies each; HotSpot loads its own classes of the
same names (those it has), without its shared archive (-Xshare:off) so that each is read
and, under -Xverify:all, verified. Both run their interpreter only (-Xint). Runs of the
VMs alternate. The table gives, per mode, the median of the time LoadAll reports (the
loading loop) and of the process's wall time, and the ratios: verified over unverified
for each VM, and ours over HotSpot's for each mode (below 1 we are faster).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_JAVA = "/usr/lib/jvm/java-17-openjdk-i386/bin/java"


def class_names(classlib):
    names = []
    for folder, _, files in os.walk(classlib):
        for name in files:
            if name.endswith(".class"):
                path = os.path.relpath(os.path.join(folder, name), classlib)
                names.append(path[:-6].replace(os.sep, "."))
    return sorted(names)


def run(argv, timeout):
    start = time.monotonic()
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    wall = time.monotonic() - start
    out = proc.stdout.decode("utf-8", "replace").split()
    if proc.returncode != 0 or len(out) < 6 or out[0] != "loaded":
        sys.exit("verify_bench: %s failed (status %d):\n%s%s" % (" ".join(argv), proc.returncode,
                 proc.stdout.decode("utf-8", "replace"), proc.stderr.decode("utf-8", "replace")[-2000:]))
    return int(out[1]), int(out[3]), int(out[5]) / 1000.0, wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", default=os.path.join(ROOT, "build", "varne"))
    parser.add_argument("--java", default=DEFAULT_JAVA)
    parser.add_argument("--classlib", default=os.path.join(ROOT, "build", "ClassLibrary", "classes"))
    parser.add_argument("--ecj", default="ecj")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--timeout", type=int, default=600)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="verify_bench")
    try:
        return measure(args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def measure(args, work):
    compiled = subprocess.run([args.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", args.classlib,
                               "-d", work, os.path.join(HERE, "Java", "LoadAll.java")],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if compiled.returncode != 0:
        sys.exit("verify_bench: ecj failed:\n" + compiled.stdout.decode())
    listing = os.path.join(work, "classes.txt")
    names = class_names(args.classlib)
    with open(listing, "w") as f:
        f.write("\n".join(names) + "\n")

    ours = [args.varne, "-Xint", "-Xbootclasspath:" + args.classlib]
    peer = [args.java, "-Xint", "-Xshare:off"]
    modes = [
        ("varne -verify", ours + ["-verify"]),
        ("varne", ours),
        ("HotSpot -Xverify:all", peer + ["-Xverify:all"]),
        ("HotSpot -Xverify:none", peer + ["-Xverify:none"]),
    ]
    results = {label: [] for label, _ in modes}
    counts = {}
    for r in range(args.repeat):
        for label, argv in modes:
            loaded, missed, loop, wall = run(argv + ["-cp", work, "LoadAll", listing], args.timeout)
            counts[label] = (loaded, missed)
            results[label].append((loop, wall))
            print("run %d %s: %d loaded, %d missed, loop %.3f s, wall %.3f s" % (r + 1, label, loaded, missed, loop, wall),
                  file=sys.stderr)

    def med(label, k):
        return statistics.median(x[k] for x in results[label])

    print("%d class names from %s, %d runs each" % (len(names), args.classlib, args.repeat))
    print("%-24s %8s %8s %8s %8s" % ("mode", "loaded", "missed", "loop s", "wall s"))
    for label, _ in modes:
        print("%-24s %8d %8d %8.3f %8.3f" % (label, counts[label][0], counts[label][1], med(label, 0), med(label, 1)))
    for k, what in ((0, "loop"), (1, "wall")):
        print("%s: varne verified/unverified %.2f, HotSpot all/none %.2f; varne/HotSpot verified %.2f, unverified %.2f" % (
            what, med("varne -verify", k) / med("varne", k), med("HotSpot -Xverify:all", k) / med("HotSpot -Xverify:none", k),
            med("varne -verify", k) / med("HotSpot -Xverify:all", k), med("varne", k) / med("HotSpot -Xverify:none", k)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
