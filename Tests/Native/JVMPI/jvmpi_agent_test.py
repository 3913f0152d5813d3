#!/usr/bin/env python3
"""The profiler interface through a C agent loaded with -Xrun: the agent's report of a
program of known behaviour names every class it loads once, its named threads starting and
ending, the collection the agent asks for (RunGC) as start and finish pairs, each allocation of a marked class with one
size and the allocating method on top of its call trace, int arrays by their length;
disabling an event mid-run stops it; requests from inside callbacks are answered without
deadlock (another thread's call trace among them); DisableGC, EnableGC and RunGC
control the collector; method entries and exits balance per thread; a class of a dropped loader is
reported unloaded. A missing library, a library
without JVM_OnLoad and a JVM_OnLoad that fails each end start-up with a message and
status 3, and a library name is never looked up in the current directory.

    jvmpi_agent_test.py --varne VARNE --ecj ECJ --classlib CLASSES --agent LIB
                        --not-agent LIB --work DIR [--emulator E]"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MARK = "ProfiledApp$Marked"
PROGRAM_CLASSES = ["ProfiledApp", MARK, "ProfiledApp$1", "ProfiledApp$2", "ProfiledApp$Lazy"]
CORE_CLASSES = ["java/lang/Object", "java/lang/Class", "java/lang/String", "java/lang/Thread"]


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)
        return condition


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("--varne", "--ecj", "--classlib", "--agent", "--not-agent", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--emulator", default="")
    o = parser.parse_args()
    shutil.rmtree(o.work, ignore_errors=True)
    classes = os.path.join(o.work, "classes")
    os.makedirs(classes)
    source = os.path.join(HERE, "ProfiledApp.java")
    dynamic = os.path.join(o.work, "dynamic")
    for target, files in ((classes, [source, os.path.join(HERE, "UnloadApp.java")]),
                          (dynamic, [os.path.join(HERE, "Dynamic.java")])):
        subprocess.run([o.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", o.classlib, "-d", target] + files,
                       check=True)
    with open(source) as f:
        mark_line = next(i for i, line in enumerate(f, 1) if "return new Marked();" in line)
    prefix = shlex.split(o.emulator) if o.emulator else []
    agent_dir = os.path.dirname(os.path.abspath(o.agent))
    check = Checker()

    def run(name, xrun, args, vmargs=(), cwd=None, main="ProfiledApp", env=None):
        report = os.path.join(o.work, name + ".txt")
        option = xrun.replace("REPORT", report)
        command = prefix + [o.varne] + list(vmargs) + ["-cp", classes, option, main] + [str(a) for a in args]
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=600, cwd=cwd or o.work,
                                  env=dict(os.environ, **(env or {})))
        except subprocess.TimeoutExpired:
            check.expect(False, f"{name}: no end within 600 s (deadlock?)")
            return None, []
        lines = open(report).read().splitlines() if os.path.exists(report) else []
        return done, lines

    def count(lines, text):
        return sum(1 for line in lines if line == text)

    # ---- Everything at once, the agent found by name in java.library.path.
    events = "events=init+shutdown+class+thread+gc+alloc"
    done, lines = run("all", f"-Xrunjvmpiagent:file=REPORT,{events},mark={MARK},rungc", [5],
                      vmargs=[f"-Djava.library.path={agent_dir}"])
    if done is not None:
        check.expect(done.returncode == 0 and done.stdout == "done\n",
                     f"all: status {done.returncode}, stdout {done.stdout!r}, stderr {done.stderr[-500:]!r}")
        check.expect(lines[:3] == ["version 10000001", "enable-heap-dump 1", "enable-62 -1"],
                     f"all: interface version and switch results {lines[:3]}")
        check.expect(count(lines, "init") == 1 and lines[-1] == "shutdown" and count(lines, "shutdown") == 1,
                     "all: one init and shutdown as the last event")
        loaded = [line[6:] for line in lines if line.startswith("class ")]
        for cls in PROGRAM_CLASSES + CORE_CLASSES:
            check.expect(loaded.count(cls) == 1, f"all: class {cls} reported {loaded.count(cls)} times")
        duplicates = sorted({c for c in loaded if loaded.count(c) > 1})
        check.expect(not duplicates, f"all: classes reported twice: {duplicates[:10]}")
        check.expect(f"class-detail {MARK} methods=1 instance-fields=3" in lines,
                     f"all: methods and fields of {MARK}: {[l for l in lines if l.startswith('class-detail')]}")
        for thread in ("main", "worker-1", "worker-2"):
            check.expect(count(lines, f"thread-start {thread}") == 1, f"all: one start of thread {thread}")
        for thread in ("worker-1", "worker-2"):
            check.expect(count(lines, f"thread-end {thread}") == 1, f"all: one end of thread {thread}")
            check.expect(lines.index(f"thread-start {thread}") < lines.index(f"thread-end {thread}"),
                         f"all: thread {thread} ends after it starts")
        gc = [line.split()[0] for line in lines if line.startswith("gc-")]
        check.expect(len(gc) >= 2 and gc == ["gc-start", "gc-finish"] * (len(gc) // 2),
                     f"all: collections as start and finish pairs: {gc[:8]}")
        allocs = [line for line in lines if line.startswith(f"alloc {MARK} ")]
        sizes = {line.split()[2] for line in allocs}
        check.expect(len(allocs) == 5, f"all: {len(allocs)} allocations of {MARK} reported, 5 made")
        # Object header (class and monitor words) and the fields int, long and reference.
        check.expect(len(sizes) == 1 and int(sizes.pop()[5:]) >= 8 + 4 + 8 + 4, f"all: sizes of {MARK}: {allocs}")
        tops = [line for line in lines if line.startswith("alloc-top ")]
        check.expect(tops == [f"alloc-top makeMarked line={mark_line}"] * 5,
                     f"all: call trace tops of the allocations: {tops[:3]}")
        arrays = [int(line.split("=")[1]) for line in lines if line.startswith("alloc-int-array ")]
        check.expect(len(arrays) >= 2 and any(b - a == 40 for a in arrays for b in arrays),
                     f"all: int[10] and int[20] differ by 40 bytes: {arrays}")

    # ---- Disabling OBJECT_ALLOC from inside its own callback after two of six.
    done, lines = run("disable", f"-Xrun{o.agent}:file=REPORT,events=init+class+alloc,mark={MARK},disable=2", [6])
    if done is not None:
        allocs = [line for line in lines if line.startswith(f"alloc {MARK} ")]
        check.expect(done.returncode == 0 and len(allocs) == 2,
                     f"disable: status {done.returncode}, {len(allocs)} allocations reported after disabling at 2")

    # ---- Requests from inside callbacks: the requested forms arrive, flagged, and the
    # program ends.
    done, lines = run("request", f"-Xrun{o.agent}:file=REPORT,events=init+class+thread,mark={MARK},request,peek", [1])
    if done is not None:
        # Each worker read the main thread's stack (stopped for the read) from its callback.
        for thread in ("worker-1", "worker-2"):
            peeks = [line for line in lines if line.startswith(f"peek {thread} ")]
            check.expect(len(peeks) == 1 and peeks[0].endswith(" in-main=1") and "main-frames=0" not in peeks[0],
                         f"request: main's call trace seen from {thread}: {peeks}")
        check.expect(done.returncode == 0 and done.stdout == "done\n", f"request: status {done.returncode}")
        for thread in ("worker-1", "worker-2"):
            check.expect(count(lines, f"requested-thread-start {thread}") == 1, f"request: requested start of {thread}")
        check.expect(count(lines, f"requested-class {MARK}") == 1, f"request: requested load of {MARK}")

    # ---- Every event at once while the collector runs every 25 allocations and compacts:
    # events posted from inside collections, allocations and class preparation interleave
    # and the program still runs to its end with the same report.
    done, lines = run("stress", f"-Xrun{o.agent}:file=REPORT,events=init+shutdown+class+thread+gc+alloc+method,"
                      f"mark={MARK},request,peek", [5], env={"VARNESTRESSGC": "25", "VARNECOMPACT": "1"})
    if done is not None:
        gc = [line.split()[0] for line in lines if line.startswith("gc-")]
        allocs = [line for line in lines if line.startswith(f"alloc {MARK} ")]
        balanced = [line for line in lines if line.startswith("methods worker-")]
        check.expect(done.returncode == 0 and done.stdout == "done\n", f"stress: status {done.returncode}")
        check.expect(len(gc) > 2 and gc == ["gc-start", "gc-finish"] * (len(gc) // 2), f"stress: {len(gc)} gc events")
        check.expect(len(allocs) == 5 and len(balanced) == 2 and
                     all(line.split()[2][8:] == line.split()[3][6:] for line in balanced),
                     f"stress: allocations {len(allocs)}, method counts {balanced}")

    # ---- The collector control: RunGC does nothing while DisableGC holds, and collects after
    # EnableGC.
    done, lines = run("gc-control", f"-Xrun{o.agent}:file=REPORT,events=init+gc,gccontrol", [1])
    if done is not None:
        ok = "gc-disabled-run" in lines and "gc-enabled-run" in lines
        if ok:
            between = lines[lines.index("gc-disabled-run") + 1:lines.index("gc-enabled-run")]
            after = lines[lines.index("gc-enabled-run") + 1:][:2]
            ok = between == [] and [line.split()[0] for line in after] == ["gc-start", "gc-finish"]
        check.expect(done.returncode == 0 and ok, f"gc-control: {lines[3:9]}")

    # ---- Method entries and exits balance on each worker thread (counted in the agent's
    # thread-local storage).
    done, lines = run("method", f"-Xrun{o.agent}:file=REPORT,events=init+thread+method", [1])
    if done is not None:
        for thread in ("worker-1", "worker-2"):
            counts = [line for line in lines if line.startswith(f"methods {thread} ")]
            ok = len(counts) == 1
            if ok:
                entries, exits = (int(part.split("=")[1]) for part in counts[0].split()[2:])
                ok = entries == exits and entries > 0
            check.expect(ok, f"method: entries and exits of {thread}: {counts}")

    # ---- A class of a dropped class loader is reported when the collector unloads it.
    done, lines = run("unload", f"-Xrun{o.agent}:file=REPORT,events=init+class+unload",
                      [os.path.join(dynamic, "Dynamic.class")], main="UnloadApp")
    if done is not None:
        check.expect(done.returncode == 0 and done.stdout == "value 7\ndone\n",
                     f"unload: status {done.returncode}, stdout {done.stdout!r}")
        check.expect(count(lines, "class Dynamic") == 1 and count(lines, "class-unload Dynamic") == 1 and
                     lines.index("class Dynamic") < lines.index("class-unload Dynamic"),
                     f"unload: load and unload of Dynamic: {[l for l in lines if 'Dynamic' in l]}")

    # ---- Failures end start-up with a message and status 3.
    failures = [
        ("missing", "-Xrunnosuchagent", "Could not load library: nosuchagent.", []),
        ("not-agent", f"-Xrun{o.not_agent}", "JVM_OnLoad is missing in", []),
        ("onload-error", f"-Xrun{o.agent}:file=REPORT,fail", "JVM_OnLoad reported an error", []),
        ("missing-path", f"-Xrun{agent_dir}/libnosuch.so", f"Could not load library: {agent_dir}/libnosuch.so.", []),
    ]
    for name, option, text, vmargs in failures:
        done, _ = run(name, option, [1], vmargs=vmargs)
        if done is not None:
            check.expect(done.returncode == 3 and text in done.stdout and "done" not in done.stdout,
                         f"{name}: status {done.returncode}, stdout {done.stdout!r}")
    # A bare name is searched in java.library.path only, never in the current directory.
    done, _ = run("no-dot", "-Xrunjvmpiagent:file=REPORT", [1], cwd=agent_dir)
    if done is not None:
        check.expect(done.returncode == 3 and "Could not load library: jvmpiagent." in done.stdout,
                     f"no-dot: status {done.returncode}, stdout {done.stdout!r}")

    for failure in check.failures:
        print("FAIL:", failure)
    if check.failures:
        return 1
    print("all profiler-interface checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
