#!/usr/bin/env python3
"""The profiler interface's dumps and the events of the collector and the monitors, through
the C agent and DumpApp: heap dumps at levels 0, 1 and 2, read by heap_dump_reader, hold
every marked object with its class and fields (references only at level 1, tag and ID only
at level 0, roots only above level 0); the object dump of one object is its level-2 record;
a compacting collection reports the marked objects' moves and their IDs still name them in
the dump; IDs of freed objects are refused and OBJECT_FREE stops when disabled from its own
callback; the monitor dump names the owner, the blocked thread and the waiter of a known
monitor and the agent's raw monitors (not those named with '_'); contention and wait events
name the threads involved; a thread dump (SIGQUIT) is followed by the data dump and reset
requests.

    jvmpi_dump_test.py --varne VARNE --ecj ECJ --classlib CLASSES --agent LIB --work DIR
                       [--emulator E]"""
import argparse
import os
import shlex
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import heap_dump_reader  # noqa: E402

MARKED = "DumpApp$Marked"
COUNT = 50


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)
        return condition


def expected_fields(i, even_id):
    return {"a": i, "b": (1 << 40) + i, "c": even_id if i % 2 == 0 else 0, "s": -i, "ch": chr(ord("A") + i % 26),
            "z": i % 2 == 0, "y": (i * 3 + 128) % 256 - 128, "f": i + 0.5, "d": i * 0.25}


def check_heap_run(check, name, lines, report):
    """The three heap dumps, the object dump and the object events of one "heap" run."""
    classes, marked = heap_dump_reader.read_class_table(report + ".classes")
    by_name = {info.name: cid for cid, info in classes.items()}
    marked_class = by_name.get(MARKED)
    if not check.expect(marked_class is not None and len(marked) == COUNT,
                        f"{name}: class {MARKED} and {COUNT} marked objects in the table ({len(marked)})"):
        return
    for level in (0, 1, 2):
        check.expect(f"request-heap-dump {level} result=0" in lines, f"{name}: heap dump {level} answered 0")
    summaries = [line for line in lines if line.startswith("heap-dump ")]
    check.expect(len(summaries) == 3 and "traces=0 null-traces=1" in summaries[0] and
                 all("null-traces=0 main-in-traces=1" in s for s in summaries[1:]) and
                 all("records=-1" not in s for s in summaries),
                 f"{name}: dumps walked by the agent, traces only above level 0 with main's frames: {summaries}")
    dumps = {}
    for level in (0, 1, 2):
        try:
            with open(f"{report}.heap{level}", "rb") as f:
                dumps[level] = heap_dump_reader.HeapDump(f.read(), level, classes)
        except (OSError, ValueError) as error:
            check.expect(False, f"{name}: level-{level} dump unreadable: {error}")
    if len(dumps) != 3:
        return
    try:
        check_dumps(check, name, lines, report, classes, by_name, marked, dumps)
    except (KeyError, ValueError) as error:
        check.expect(False, f"{name}: a record does not read as its class says: {error!r}")


def check_dumps(check, name, lines, report, classes, by_name, marked, dumps):
    marked_class = by_name[MARKED]
    zero, one, two = dumps[0], dumps[1], dumps[2]
    check.expect(not zero.roots, f"{name}: level 0 has no roots")
    check.expect(all(oid in zero.instances and zero.instances[oid] == (None, None) for oid in marked),
                 f"{name}: level 0 names every marked object by tag and ID alone")
    for dump, level in ((one, 1), (two, 2)):
        tags = {root[0] for root in dump.roots}
        check.expect({0x03, 0x05, 0x06} <= tags, f"{name}: level {level} has frame, class and thread roots: {tags}")
        check.expect(all(root[2] for root in dump.roots if root[0] in (0x03, 0x06)),
                     f"{name}: level {level} frame and thread roots carry their env")
        check.expect(all(dump.instances.get(oid, (None,))[0] == marked_class for oid in marked),
                     f"{name}: level {level} holds every marked object as an instance of {MARKED}")
        record = dump.classes.get(marked_class)
        check.expect(record is not None and record["super"] == by_name.get("java/lang/Object") and
                     record["size"] >= 8 + 34, f"{name}: level {level} class record of {MARKED}: {record}")
        # The array that keeps them names the same IDs in order.
        arrays = [a for a in dump.arrays.values() if a and a[0] == "L" and a[1] == marked_class]
        check.expect(len(arrays) == 1 and arrays[0][2] == marked, f"{name}: level {level} Marked[] holds the IDs")
    even_ids = {one.fields(oid, classes)["c"] for oid in marked[0::2]}
    even_id = even_ids.pop() if len(even_ids) == 1 else None
    check.expect(even_id and even_id in two.instances and two.instances[even_id][0] == by_name.get("java/lang/String"),
                 f"{name}: the even objects share one String in field c")
    for i, oid in enumerate(marked):
        level1 = one.fields(oid, classes)
        check.expect(len(one.instances[oid][1]) == 4 and level1 == {"c": expected_fields(i, even_id)["c"]},
                     f"{name}: level 1 of marked {i} holds its reference alone: {level1}")
        level2 = two.fields(oid, classes)
        check.expect(level2 == expected_fields(i, even_id), f"{name}: level 2 of marked {i}: {level2}")
    # The object dump of the first marked object is its level-2 record.
    try:
        with open(report + ".object", "rb") as f:
            single = f.read()
        start, end = two.spans[marked[0]]
        with open(report + ".heap2", "rb") as f:
            check.expect(single == f.read()[start:end], f"{name}: object dump equals the level-2 record")
    except OSError as error:
        check.expect(False, f"{name}: no object dump: {error}")
    # Moves name marked objects by their unchanged IDs; the dump above found them all.
    moves = [line.split() for line in lines if line.startswith("move-marked ")]
    check.expect(len(moves) >= COUNT // 2 and all(m[1] == m[3] and int(m[1]) in marked for m in moves),
                 f"{name}: {len(moves)} moves of marked objects keep their IDs")
    check.expect(f"marked-alive {COUNT} of {COUNT}" in lines, f"{name}: every marked ID still names its object")
    # Freed IDs name nothing: the conversion and the object dump refuse them; the event stops
    # once disabled from its own callback.
    check.expect("freed-id object=0 object-dump=-1" in lines, f"{name}: a freed ID is refused")
    check.expect("frees seen=30 refused=30 after-disable=0" in lines,
                 f"{name}: frees {[line for line in lines if line.startswith('frees ')]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("--varne", "--ecj", "--classlib", "--agent", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--emulator", default="")
    o = parser.parse_args()
    shutil.rmtree(o.work, ignore_errors=True)
    classes = os.path.join(o.work, "classes")
    os.makedirs(classes)
    subprocess.run([o.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", o.classlib, "-d", classes,
                    os.path.join(HERE, "DumpApp.java")], check=True)
    prefix = shlex.split(o.emulator) if o.emulator else []
    check = Checker()

    def command(report, options, args):
        return prefix + [o.varne, "-cp", classes, f"-Xrun{o.agent}:file={report},{options}", "DumpApp"] + args

    def run(name, options, args, env=None):
        report = os.path.join(o.work, name + ".txt")
        try:
            done = subprocess.run(command(report, options, args), capture_output=True, text=True, timeout=600,
                                  cwd=o.work, env=dict(os.environ, **(env or {})))
        except subprocess.TimeoutExpired:
            check.expect(False, f"{name}: no end within 600 s (deadlock?)")
            return None, [], report
        lines = open(report).read().splitlines() if os.path.exists(report) else []
        check.expect(done.returncode == 0 and done.stdout.endswith("done\n"),
                     f"{name}: status {done.returncode}, stdout {done.stdout[-200:]!r}, stderr {done.stderr[-500:]!r}")
        return done, lines, report

    heap_events = f"events=init+shutdown+class+thread+alloc+free+move,mark={MARKED},freelimit=30"
    # ---- The dumps after a compacting collection, then the same while the collector runs
    # every 25 allocations.
    for name, env in (("heap", {"VARNECOMPACT": "1"}), ("heap-stress", {"VARNESTRESSGC": "25", "VARNECOMPACT": "1"})):
        done, lines, report = run(name, heap_events, ["heap", str(COUNT)], env)
        if done is not None:
            check_heap_run(check, name, lines, report)

    # ---- Monitors: the dump and the contention and wait events of a known Guard object.
    done, lines, _ = run("monitors", "events=init+shutdown+class+thread+alloc+contend+wait,mark=DumpApp$Guard",
                         ["monitors"])
    if done is not None:
        check.expect(done.stdout.startswith("wait interrupted\n") and "guard 8" in done.stdout,
                     f"monitors: program output {done.stdout!r}")
        for line in ("request-monitor-dump result=0",
                     "monitor-java marked owner=holder entries=1 entering=blocked waiting=waiter",
                     "monitor-raw agent-held owner=dump-monitors entries=1 entering=- waiting=-",
                     # The agent's own report lock, made without a name, held by nobody then.
                     "monitor-raw rawmonitor-1 owner=none entries=0 entering=- waiting=-",
                     "wait marked thread=waiter timeout=0", "waited marked thread=waiter",
                     # A wait that ends by InterruptedException ends with its event too.
                     "wait marked thread=main timeout=0", "waited marked thread=main",
                     "contended-enter marked thread=blocked", "contended-entered marked thread=blocked",
                     "contended-exit marked thread=holder", "request-heap-dump null result=0"):
            check.expect(line in lines, f"monitors: missing {line!r}")
        check.expect(not any("_hidden" in line for line in lines), "monitors: a raw monitor named '_hidden' is dumped")
        # The null argument's dump: level 2, with the traces of every thread (main, the
        # finalizer, the three monitor threads and the dumping thread at least).
        dumps = [line.split() for line in lines if line.startswith("heap-dump ")]
        check.expect(len(dumps) == 1 and dumps[0][1] == "level=2" and int(dumps[0][3][7:]) >= 6 and
                     dumps[0][5] == "main-in-traces=1", f"monitors: heap dump without argument {dumps}")
        peeks = [line for line in lines if line.startswith("peek holder ")]
        check.expect(len(peeks) == 1 and peeks[0].endswith(" in-run=1"),
                     f"monitors: the owner's stack read from the blocked thread's callback: {peeks}")
        statuses = {line.split()[1]: line.split()[2:] for line in lines if line.startswith("monitor-thread ")}
        check.expect(statuses.get("waiter", [""])[0] == "status=2" and statuses.get("blocked", [""])[0] == "status=3" and
                     all(s[1] != "frames=0" for s in statuses.values()) and len(statuses) == 3,
                     f"monitors: traces and states of the three threads: {statuses}")
        # The blocked thread's events come in order: it blocks, then gets the monitor.
        if "contended-enter marked thread=blocked" in lines and "contended-entered marked thread=blocked" in lines:
            check.expect(lines.index("contended-enter marked thread=blocked") <
                         lines.index("contended-entered marked thread=blocked"), "monitors: enter before entered")

    # ---- Dumps asked for from inside a collection's GC_FINISH: the object and monitor dumps
    # are answered; the heap dump, which would collect inside the collection, fails cleanly.
    done, lines, _ = run("gc-dumps", f"events=init+class+alloc+gc,mark={MARKED},gcdumps", ["heap", "5"])
    if done is not None:
        check.expect("gc-dumps heap=-1 object=0 monitor=0" in lines and "object-dump bytes=47" in lines,
                     f"gc-dumps: {[line for line in lines if line.startswith(('gc-dumps', 'object-dump'))]}")

    # ---- A thread dump (SIGQUIT) is followed by DATA_DUMP_REQUEST and DATA_RESET_REQUEST.
    report = os.path.join(o.work, "data.txt")
    process = subprocess.Popen(command(report, "events=init+data", ["quit"]), stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=o.work)
    try:
        ready = process.stdout.readline()
        check.expect(ready == "ready\n", f"data: program said {ready!r}")
        process.send_signal(signal.SIGQUIT)
        deadline = time.time() + 300
        lines = []
        while time.time() < deadline and "data-reset" not in lines:
            time.sleep(0.2)
            lines = open(report).read().splitlines() if os.path.exists(report) else []
        out, _ = process.communicate("\n", timeout=300)
        check.expect(process.returncode == 0 and out.endswith("done\n"), f"data: status {process.returncode}")
        requests = [line for line in lines if line.startswith("data-")]
        check.expect(requests == ["data-dump", "data-reset"], f"data: requests after the thread dump {requests}")
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        check.expect(False, "data: no end within 300 s")

    for failure in check.failures:
        print("FAIL:", failure)
    if check.failures:
        return 1
    print("all profiler dump checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
