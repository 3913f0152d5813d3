#!/usr/bin/env python3
"""JDWP command round trips per second: varne's debug server beside the i386 peer java with
its own agent, on the same host in the same run.

Both run Tests/Debugger/Debuggee.java (compiled once by ecj with -g) parked in park(0); the
client suspends the VM and then sends VirtualMachine.AllThreads and StackFrame.GetValues
(two locals of park(3)) back to back, one command in flight at a time, for a fixed number of
round trips. Runs of the two VMs alternate; the median of the repeats counts.

    Bench/jdwp_bench.py --varne build/varne --repeat 5 --count 5000
"""
import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Tests", "Debugger"))

from debuggee_session import VM, Client, compile_debuggee, free_port, i32, oid  # noqa: E402
import jdwp_commands  # noqa: E402


def number(value, size):
    return value.to_bytes(size, "big")


def read_number(reader, size):
    return int.from_bytes(reader.take(">%ds" % size), "big")


def measure(client, count):
    """Round trips per second of AllThreads and of StackFrame.GetValues.

    The two VMs use different identifier sizes, so ids are read and written by IDSizes.
    """
    sizes = client.ok(1, 7)
    _field, method_size, _object, type_size, frame_size = [sizes.int() for _ in range(5)]
    cls = jdwp_commands.class_id(client, "LDebuggee;")
    while True:  # until main stands in park(0)
        client.ok(1, 8)
        thread = jdwp_commands.main_thread(client)
        reply = client.ok(11, 6, oid(thread) + i32(0) + i32(-1))
        park = []
        for _ in range(reply.int()):
            frame = read_number(reply, frame_size)
            reply.byte()
            frame_class, method = read_number(reply, type_size), read_number(reply, method_size)
            reply.long()
            if frame_class == cls:
                park.append((frame, method))
        if len(park) == 5:  # four park frames and main
            break
        client.ok(1, 9)
        time.sleep(0.1)
    frame, method = park[3]  # park(3)
    table = client.ok(6, 2, oid(cls) + number(method, method_size))
    table.int()
    slots = {}
    for _ in range(table.int()):
        table.long()
        name = table.string()
        table.string()
        table.int()
        slots[name] = table.int()
    get_values = (oid(thread) + number(frame, frame_size) + i32(2) + i32(slots["depth"]) + b"I" +
                  i32(slots["local"]) + b"I")
    rates = {}
    for name, (cmdset, cmd, body) in (("AllThreads", (1, 4, b"")), ("StackFrame.GetValues", (16, 1, get_values))):
        client.ok(cmdset, cmd, body)
        start = time.perf_counter()
        for _ in range(count):
            error, _ = client.command(cmdset, cmd, body)
            if error != 0:
                raise SystemExit("%s answered error %d" % (name, error))
        rates[name] = count / (time.perf_counter() - start)
    return rates


def run_once(command_vm, option, classes, count):
    port = free_port()
    vm = VM(command_vm, "", classes, option % port, ["park"])
    try:
        vm.wait_for_line("main starts")
        client = Client(port)
        rates = measure(client, count)
        client.ok(1, 10, i32(0))  # Exit
        client.close()
        return rates
    finally:
        vm.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", default=os.path.join(HERE, "..", "build", "varne"))
    parser.add_argument("--java", default="/usr/lib/jvm/java-17-openjdk-i386/bin/java")
    parser.add_argument("--ecj", default="ecj")
    parser.add_argument("--classlib", default=os.path.join(HERE, "..", "build", "ClassLibrary", "classes"))
    parser.add_argument("--work", default="/tmp/varne-jdwp-bench")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--count", type=int, default=5000)
    options = parser.parse_args()
    classes = compile_debuggee(options.ecj, options.classlib, options.work)
    vms = (("varne", options.varne, "-debug:%d,suspend=n"),
           ("peer", options.java, "-agentlib:jdwp=transport=dt_socket,server=y,suspend=n,address=127.0.0.1:%d"))
    results = {name: [] for name, _, _ in vms}
    for round_number in range(options.repeat):
        for name, path, option in vms:
            rates = run_once(path, option, classes, options.count)
            print("round %d %s %s" % (round_number + 1, name, rates), file=sys.stderr)
            results[name].append(rates)
    print("%-22s %14s %14s %8s" % ("command", "varne /s", "peer /s", "ratio"))
    for command in ("AllThreads", "StackFrame.GetValues"):
        ours = statistics.median(r[command] for r in results["varne"])
        theirs = statistics.median(r[command] for r in results["peer"])
        print("%-22s %14.0f %14.0f %8.2f" % (command, ours, theirs, ours / theirs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
