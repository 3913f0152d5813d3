#!/usr/bin/env python3
"""The cost of the debugger's hooks when nobody debugs: the interpreter kernels on varne
with the debug server listening (-debug:PORT,suspend=n) and no client attached, beside the
same kernels without -debug, in the same run on the same host.

With no client the method, field and exception hooks test a counter or a switch and go on;
the ratio (plain time over debug-server time, 1.00 when the hooks cost nothing) shows what
they cost. Runs of the two alternate; the median of the repeats counts.

    Bench/debug_hooks_bench.py --varne build/varne --repeat 5
    Bench/debug_hooks_bench.py --kernel fieldaccess --kernel staticcall
"""
import argparse
import os
import shutil
import socket
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import java_bench  # noqa: E402

# The kernels the hooks sit on: calls (method entry and exit), fields, loops and arithmetic.
KERNELS = ("intloop", "arraysum", "staticcall", "virtualcall", "interfacecall", "fieldaccess")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class DebugVM(java_bench.VM):
    """varne with the debug server on a fresh loopback port for every run."""

    def argv(self, classes, kernel):
        argv = java_bench.VM.argv(self, classes, kernel)
        return argv[:1] + ["-debug:%d,suspend=n" % free_port()] + argv[1:]


def parse_without_banner(kernel, run, parse=java_bench.parse_result):
    """The kernel's result line; the debug server's banner line on standard output is not
    part of it."""
    run.out = "\n".join(line for line in run.out.splitlines() if not line.startswith("[JDWP]"))
    return parse(kernel, run)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--varne", default=os.path.join(java_bench.ROOT, "build", "varne"))
    parser.add_argument("--repeat", type=int, default=5, help="runs per variant and kernel; the median counts")
    parser.add_argument("--kernel", action="append", choices=KERNELS, help="only this kernel (repeatable)")
    parser.add_argument("--ecj", default="ecj")
    parser.add_argument("--timeout", type=float, default=900, help="seconds allowed for one run")
    args = parser.parse_args()
    build = os.path.dirname(os.path.abspath(args.varne))
    classlib = os.path.join(build, "ClassLibrary", "classes")
    work = os.path.join(build, "Bench", "Java")
    if not os.access(args.varne, os.X_OK):
        sys.exit("debug_hooks_bench: no varne at %s (build it first)" % args.varne)
    if not shutil.which(args.ecj):
        sys.exit("debug_hooks_bench: no %s" % args.ecj)
    java_bench.compile_classes(args.ecj, classlib, work)
    java_bench.parse_result = parse_without_banner

    debug = DebugVM("debug", args.varne, ["-Xint"], [java_bench.HEAP])
    plain = java_bench.VM("plain", args.varne, ["-Xint"], [java_bench.HEAP])
    problems = []
    print("%-14s %12s %12s   plain/debug" % ("kernel", "debug ms", "plain ms"))
    for kernel in args.kernel or KERNELS:
        samples, seen, _ = java_bench.measure(kernel, (debug, plain), work, args.repeat, args.timeout)
        problems.extend(seen)
        ours = java_bench.median([ms for ms, _ in samples["debug"]])
        base = java_bench.median([ms for ms, _ in samples["plain"]])
        ratio = "%.2f" % (base / ours) if ours and base else "-"
        print("%-14s %12s %12s   %s" % (kernel, ours, base, ratio), flush=True)
    if problems:
        print("\nPROBLEMS", file=sys.stderr)
        for problem in problems:
            print(problem, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
