#!/usr/bin/env python3
"""Runs the Java benchmarks of Bench/Java with varne and with the HotSpot i386 JVM of
Debian's openjdk-17-jre-headless:i386, both in interpreter-only mode (-Xint), in one run on
the same host, and prints a table per kernel: our median, HotSpot's median and their ratio,
beside the goal.

    Bench/java_bench.py [--varne PATH] [--java PATH] [--repeat N] [--kernel NAME ...]
                        [--java-option=OPTION ...]

The same class files (compiled by ecj against our class library) run on both VMs. Runs of
the two VMs alternate, so a change in the load of the machine hits both alike. A kernel
whose checksum differs between the VMs, or a VM that fails, is reported and makes the
exit status 1; a goal that is not met does not.

Ratios: speed = HotSpot's time / ours (above 1 we are faster); time and memory = ours /
HotSpot's (below 1 we are faster or smaller). Memory is the peak resident set of the whole
process; where i386 programs run through an emulator it includes the emulator's, for both
VMs alike. The kernels time themselves with System.nanoTime, which counts waiting for a
processor too: on a loaded machine compare the process CPU times (user+sys, start-up
included) as well.

regexnested is timed differently: one find() per run over inputs of three sizes, a table of
the times per size, and a VM that does not finish a size within --nested-timeout seconds
reported as not finished (a backtracking matcher takes exponential time there).
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_JAVA = "/usr/lib/jvm/java-17-openjdk-i386/bin/java"

CPU_KERNELS = ("intloop", "arraysum", "staticcall", "virtualcall", "interfacecall",
               "fieldaccess", "floatmath", "doublemath")
# Class-library kernels: timed like the CPU kernels, without a goal.
LIBRARY_KERNELS = ("format", "decimalformat", "regexfind", "bigmultiply", "modpow", "mathsqrt", "mathsin",
                   "mathpow", "atomicinc", "reflectinvoke", "reflectfield", "proxycall",
                   # child processes (/bin/true started and reaped 100 times), 10 MB of UTF-8 decoded
                   "spawntrue", "utf8decode")
# Floating-point kernels in FP-strict code, timed like the CPU kernels, without a goal. The
# peer matches our x87 arithmetic with --java-option=-XX:UseSSE=0.
FLOAT_KERNELS = ("scimark", "subnormalmath")
# Kernels of their own programs, timed like the CPU kernels, without a goal: compression,
# digests and serialization; sockets on the loopback address; locks, maps and a pool.
DATA_KERNELS = ("deflate", "inflate", "sha1", "serialize")
NET_KERNELS = ("roundtrips", "bulk")
CONCURRENCY_KERNELS = ("lockuncontended", "syncuncontended", "lockcontended", "synccontended",
                       "chmgetput", "poolthroughput")
TIMED_KERNELS = (CPU_KERNELS + FLOAT_KERNELS + LIBRARY_KERNELS + DATA_KERNELS + NET_KERNELS
                 + CONCURRENCY_KERNELS)
KERNELS = TIMED_KERNELS + ("hello", "binarytrees", "regexnested")
# The program that runs a timed kernel, where it is not Kernels.
KERNEL_PROGRAMS = dict([("regexfind", "RegexKernels")]
                       + [(k, "DataKernels") for k in DATA_KERNELS]
                       + [(k, "NetKernels") for k in NET_KERNELS]
                       + [(k, "ConcurrencyKernels") for k in CONCURRENCY_KERNELS])

NESTED_PATTERNS = ("(a+)+b", "(x+x+)+y")
NESTED_SIZES = (10000, 50000, 100000)

CPU_GOAL = 1.2          # our interpreter's throughput, at least this times HotSpot's
HELLO_TIME_GOAL = 0.1   # our Hello World wall time, at most this share of HotSpot's
HELLO_MEMORY_GOAL = 0.2  # our Hello World peak memory, at most this share of HotSpot's

TREE_DEPTH = 16
TREE_ROUNDS = 8
HEAP = "-Xmx64m"        # both VMs get the same maximum heap for the binary trees


class Run:
    """One finished process: its output, exit status, wall time, CPU time and peak RSS."""

    def __init__(self, status, out, err, wall, cpu, rss_kb):
        self.status = status
        self.out = out
        self.err = err
        self.wall = wall
        self.cpu = cpu
        self.rss_kb = rss_kb

    def failed(self):
        return self.status != 0


def run_process(argv, timeout):
    """Runs argv and measures it with wait4, which gives the child's own peak RSS."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.monotonic()
        proc = subprocess.Popen(argv, stdout=out, stderr=err, stdin=subprocess.DEVNULL)
        deadline = start + timeout
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                os.kill(proc.pid, signal.SIGKILL)
                pid, status, usage = os.wait4(proc.pid, 0)
                break
            time.sleep(0.02)
        wall = time.monotonic() - start
        proc.returncode = os.waitstatus_to_exitcode(status)  # keeps Popen from waiting again
        out.seek(0)
        err.seek(0)
        return Run(proc.returncode, out.read().decode("utf-8", "replace"),
                   err.read().decode("utf-8", "replace"), wall,
                   usage.ru_utime + usage.ru_stime, usage.ru_maxrss)


def compile_classes(ecj, classlib, work):
    sources = sorted(os.path.join(HERE, "Java", name)
                     for name in os.listdir(os.path.join(HERE, "Java")) if name.endswith(".java"))
    os.makedirs(work, exist_ok=True)
    argv = [ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", classlib, "-d", work] + sources
    result = subprocess.run(argv, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("java_bench: ecj failed:\n" + result.stdout + result.stderr)


class VM:
    def __init__(self, label, path, options, tree_options):
        self.label = label
        self.path = path
        self.options = options
        self.tree_options = tree_options

    def argv(self, classes, kernel):
        if kernel == "hello":
            return [self.path] + self.options + ["-cp", classes, "HelloWorld"]
        if kernel == "binarytrees":
            return ([self.path] + self.options + self.tree_options +
                    ["-cp", classes, "BinaryTrees", str(TREE_DEPTH), str(TREE_ROUNDS)])
        return [self.path] + self.options + ["-cp", classes, KERNEL_PROGRAMS.get(kernel, "Kernels"), kernel]

    def nested_argv(self, classes, pattern, size):
        return [self.path] + self.options + ["-cp", classes, "RegexKernels", "nested", pattern, str(size)]


def parse_result(kernel, run):
    """The timed milliseconds and the checksum a kernel printed, or None when it did not."""
    if kernel == "hello":
        return (None, run.out.strip()) if run.out.strip() == "Hello, World!" else None
    fields = run.out.split()
    if len(fields) != 3 or fields[0] != kernel:
        return None
    try:
        return int(fields[1]), fields[2]
    except ValueError:
        return None


def describe_failure(vm, kernel, argv, run):
    lines = ["%s %s failed: exit status %d, wall %.1f s" % (vm.label, kernel, run.status, run.wall),
             "  command: " + " ".join(argv)]
    for name, text in (("stdout", run.out), ("stderr", run.err)):
        if text.strip():
            lines.append("  %s:" % name)
            lines.extend("    " + line for line in text.strip().splitlines()[-15:])
    return "\n".join(lines)


def measure(kernel, vms, classes, repeat, timeout):
    """Runs the kernel repeat times on every VM, alternating; returns per-VM samples and
    the problems seen (failures, checksum differences)."""
    samples = {vm.label: [] for vm in vms}
    problems = []
    checksums = {}
    for rep in range(repeat):
        for vm in vms:
            argv = vm.argv(classes, kernel)
            run = run_process(argv, timeout)
            parsed = None if run.failed() else parse_result(kernel, run)
            if parsed is None:
                problems.append(describe_failure(vm, kernel, argv, run))
                continue
            ms, checksum = parsed
            checksums.setdefault(vm.label, set()).add(checksum)
            samples[vm.label].append((ms, run))
            print("  %-13s %-8s run %d: %s wall %.2f s cpu %.2f s rss %d KB" %
                  (kernel, vm.label, rep + 1, "%d ms" % ms if ms is not None else "",
                   run.wall, run.cpu, run.rss_kb), file=sys.stderr, flush=True)
    seen = set().union(*checksums.values()) if checksums else set()
    if len(seen) > 1:
        problems.append("%s: checksums differ: %s" % (
            kernel, "; ".join("%s %s" % (label, sorted(values)) for label, values in checksums.items())))
    return samples, problems, (seen.pop() if len(seen) == 1 else None)


def median(values):
    return statistics.median(values) if values else None


def row(metric, ours, peer, kind, goal, fmt):
    """One table line. kind: 'speed' (peer/ours, higher is better), 'time' or 'memory'
    (ours/peer, lower is better), or None for an informative line without a ratio."""
    text = "  %-18s %12s %12s" % (metric, fmt % ours if ours is not None else "-",
                                   fmt % peer if peer is not None else "-")
    if ours is None or peer is None or kind is None or ours <= 0 or peer <= 0:
        return text
    ratio = peer / ours if kind == "speed" else ours / peer
    text += "   %-6s %6.2fx" % (kind, ratio)
    if goal is not None:
        met = ratio >= goal if kind == "speed" else ratio <= goal
        text += "   goal %s %.2fx: %s" % (">=" if kind == "speed" else "<=", goal,
                                          "met" if met else "NOT met")
    return text


def report(kernel, samples, ours_label, peer_label, checksum):
    ours, peer = samples[ours_label], samples[peer_label]
    print("%s (%d+%d runs, checksum %s)" % (kernel, len(ours), len(peer), checksum))
    print("  %-18s %12s %12s   ratio" % ("metric", ours_label, peer_label))

    def stat(which, key):
        return median([key(ms, run) for ms, run in which])

    if kernel in TIMED_KERNELS:
        print(row("kernel ms", stat(ours, lambda ms, r: ms), stat(peer, lambda ms, r: ms),
                  "speed", CPU_GOAL if kernel in CPU_KERNELS else None, "%d"))
        print(row("process cpu s", stat(ours, lambda ms, r: r.cpu),
                  stat(peer, lambda ms, r: r.cpu), None, None, "%.2f"))
    elif kernel == "binarytrees":
        print(row("kernel ms", stat(ours, lambda ms, r: ms), stat(peer, lambda ms, r: ms),
                  "speed", None, "%d"))
        print(row("peak RSS KB", stat(ours, lambda ms, r: r.rss_kb),
                  stat(peer, lambda ms, r: r.rss_kb), "memory", None, "%d"))
        print(row("process wall s", stat(ours, lambda ms, r: r.wall),
                  stat(peer, lambda ms, r: r.wall), "time", None, "%.2f"))
        print(row("process cpu s", stat(ours, lambda ms, r: r.cpu),
                  stat(peer, lambda ms, r: r.cpu), "time", None, "%.2f"))
    else:
        print(row("wall s", stat(ours, lambda ms, r: r.wall), stat(peer, lambda ms, r: r.wall),
                  "time", HELLO_TIME_GOAL, "%.2f"))
        print(row("cpu s (user+sys)", stat(ours, lambda ms, r: r.cpu),
                  stat(peer, lambda ms, r: r.cpu), "time", None, "%.2f"))
        print(row("peak RSS KB", stat(ours, lambda ms, r: r.rss_kb),
                  stat(peer, lambda ms, r: r.rss_kb), "memory", HELLO_MEMORY_GOAL, "%d"))
    sys.stdout.flush()


def measure_nested(vms, classes, repeat, timeout):
    """One find() of each nested-quantifier pattern over inputs of growing size that it
    cannot match, on every VM; a VM that does not finish a size within the timeout is
    reported as such and not tried on the larger sizes. Returns the problems seen."""
    problems = []
    for pattern in NESTED_PATTERNS:
        fill = "x" if "x" in pattern else "a"
        times = {vm.label: {} for vm in vms}
        gave_up = set()
        for size in NESTED_SIZES:
            for rep in range(repeat):
                for vm in vms:
                    if vm.label in gave_up:
                        continue
                    argv = vm.nested_argv(classes, pattern, size)
                    run = run_process(argv, timeout)
                    fields = run.out.split()
                    if run.wall >= timeout:
                        gave_up.add(vm.label)
                        times[vm.label][size] = None
                        print("  regexnested %-9s %s %d: not finished in %.0f s" % (pattern, vm.label, size, timeout),
                              file=sys.stderr, flush=True)
                        continue
                    if run.failed() or len(fields) != 4 or fields[3] != "false":
                        problems.append(describe_failure(vm, "regexnested %s %d" % (pattern, size), argv, run))
                        continue
                    times[vm.label].setdefault(size, [])
                    if times[vm.label][size] is not None:
                        times[vm.label][size].append(int(fields[2]))
                    print("  regexnested %-9s %-8s %6d run %d: %s ms wall %.2f s" %
                          (pattern, vm.label, size, rep + 1, fields[2], run.wall), file=sys.stderr, flush=True)
        print("regexnested %s: one find() over %s * SIZE, which it cannot match" % (pattern, fill))
        print("  %-10s %14s %24s" % ("size", vms[0].label + " ms", vms[1].label + " ms"))
        for size in NESTED_SIZES:
            cells = []
            for vm in vms:
                samples = times[vm.label].get(size, "missing")
                if samples is None:
                    cells.append("not finished (> %.0f s)" % timeout)
                elif samples == "missing" or not samples:
                    cells.append("not run" if vm.label in gave_up else "-")
                else:
                    cells.append("%d" % median(samples))
            print("  %-10d %14s %24s" % (size, cells[0], cells[1]))
        ours = times[vms[0].label]
        first, last = NESTED_SIZES[0], NESTED_SIZES[-1]
        if ours.get(first) and ours.get(last):
            base = max(median(ours[first]), 1)
            print("  %s: %.1fx the time for %dx the input (linear: about %dx)" %
                  (vms[0].label, median(ours[last]) / base, last // first, last // first))
        sys.stdout.flush()
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--varne", default=os.path.join(ROOT, "build", "varne"),
                        help="our VM (default: build/varne)")
    parser.add_argument("--java", default=DEFAULT_JAVA, help="the HotSpot i386 java (default: %(default)s)")
    parser.add_argument("--repeat", type=int, default=5, help="runs per VM and kernel; the median counts")
    parser.add_argument("--kernel", action="append", choices=KERNELS,
                        help="run only this kernel (may be given more than once)")
    parser.add_argument("--ecj", default="ecj", help="the Eclipse compiler (default: ecj)")
    parser.add_argument("--classlib", help="our compiled class library (default: next to varne, "
                        "ClassLibrary/classes)")
    parser.add_argument("--work", help="where the class files go (default: next to varne, Bench/Java)")
    parser.add_argument("--java-option", action="append", default=[], metavar="OPTION",
                        help="one more option for HotSpot (may be given more than once), "
                        "written --java-option=-XX:UseSSE=0")
    parser.add_argument("--timeout", type=float, default=900, help="seconds allowed for one run")
    parser.add_argument("--nested-timeout", type=float, default=60,
                        help="seconds allowed for one regexnested run before it counts as not finished")
    args = parser.parse_args()

    build = os.path.dirname(os.path.abspath(args.varne))
    classlib = args.classlib or os.path.join(build, "ClassLibrary", "classes")
    work = args.work or os.path.join(build, "Bench", "Java")
    if not os.access(args.varne, os.X_OK):
        sys.exit("java_bench: no varne at %s (build it first)" % args.varne)
    if not os.access(args.java, os.X_OK):
        sys.exit("java_bench: no HotSpot java at %s; Tools/setup.sh installs "
                 "openjdk-17-jre-headless:i386" % args.java)
    if not shutil.which(args.ecj):
        sys.exit("java_bench: no %s" % args.ecj)
    if args.repeat < 1:
        sys.exit("java_bench: --repeat must be at least 1")
    compile_classes(args.ecj, classlib, work)

    ours = VM("varne", args.varne, ["-Xint"], [HEAP])
    peer = VM("HotSpot", args.java, ["-Xint"] + args.java_option, ["-XX:+UseSerialGC", HEAP])
    problems = []
    for kernel in args.kernel or KERNELS:
        if kernel == "regexnested":
            problems.extend(measure_nested((ours, peer), work, min(args.repeat, 3), args.nested_timeout))
            continue
        samples, seen, checksum = measure(kernel, (ours, peer), work, args.repeat, args.timeout)
        problems.extend(seen)
        report(kernel, samples, ours.label, peer.label, checksum)
    if problems:
        print("\nPROBLEMS", file=sys.stderr)
        for problem in problems:
            print(problem, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
