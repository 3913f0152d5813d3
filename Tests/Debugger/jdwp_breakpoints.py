"""Breakpoints through a JDWP client against varne running Stepper.java.

Each case starts the program, waits until it has printed "ready", suspends it, sets its
requests, lets the program go and then takes the events: a breakpoint stops with its
location, the same breakpoint set twice is one patch reported for both requests, a count
of 3 stops on the third hit only, the bytes read back through Method.Bytecodes never show
a patch, a method that is quickened under a breakpoint stops on every call, eight threads
in one method all stop and resume without a lost hit, a system thread passes through, and
a step over a line that calls a method stops on the next line of the same frame.
"""
import argparse
import struct
import sys

from debuggee_session import (LIMIT, VM, Client, compile_debuggee, fail, free_port, i32, jstring, oid)
from jdwp_commands import class_id, members

failures = []

BREAKPOINT, SINGLE_STEP = 2, 1
SUSPEND_NONE, SUSPEND_THREAD, SUSPEND_ALL = 0, 1, 2


def check(what, actual, expected):
    if actual != expected:
        failures.append("%s: got %r, expected %r" % (what, actual, expected))
        print("FAIL %s: got %r, expected %r" % (what, actual, expected))
    else:
        print("ok   %s" % what)


class Session:
    """The program under varne in one mode, suspended with its class found."""

    def __init__(self, options, classes, mode):
        self.port = free_port()
        self.vm = VM(options.varne, options.emulator, classes, "-debug:%d,suspend=n" % self.port, [mode],
                     main="Stepper")
        self.vm.wait_for_line("ready")
        self.client = Client(self.port)
        self.client.ok(1, 8)  # Suspend
        self.cls = class_id(self.client, "LStepper;")
        self.methods = members(self.client, 5, self.cls)
        self.fields = members(self.client, 4, self.cls)

    def location(self, method, index):
        return b"\x01" + oid(self.cls) + i32(self.methods[method]) + struct.pack(">q", index)

    def breakpoint(self, method, index, policy=SUSPEND_ALL, count=None):
        modifiers = [b"\x07" + self.location(method, index)]
        if count is not None:
            modifiers.insert(0, b"\x01" + i32(count))
        body = bytes([BREAKPOINT, policy]) + i32(len(modifiers)) + b"".join(modifiers)
        return self.client.ok(15, 1, body).int()

    def clear(self, kind, request):
        self.client.ok(15, 2, bytes([kind]) + i32(request))

    def bytecodes(self, method):
        reply = self.client.ok(6, 3, oid(self.cls) + i32(self.methods[method]))
        n = reply.int()
        return reply.data[reply.at:reply.at + n]

    def line_table(self, method):
        reply = self.client.ok(6, 1, oid(self.cls) + i32(self.methods[method]))
        reply.long()
        reply.long()
        return [(reply.long(), reply.int()) for _ in range(reply.int())]

    def go(self):
        self.client.ok(3, 2, oid(self.cls) + i32(1) + i32(self.fields["go"]) + b"\x01")
        self.client.ok(1, 9)  # Resume

    def event(self, limit=LIMIT):
        """(policy, [(kind, request, thread, method, index)]) of the next event, or None when
        none came in time or the program has ended."""
        try:
            reply = self.client.event(limit)
        except (EOFError, OSError):
            return None
        if reply is None:
            return None
        policy = reply.byte()
        events = []
        for _ in range(reply.int()):
            kind, request = reply.byte(), reply.int()
            if kind not in (BREAKPOINT, SINGLE_STEP):
                events.append((kind, request, None, None, None))
                continue
            thread = reply.id()
            reply.byte()
            reply.id()
            method, index = reply.int(), reply.long()
            events.append((kind, request, thread, method, index))
        return policy, events

    def thread_name(self, thread):
        return self.client.ok(11, 1, oid(thread)).string()

    def frame_int(self, thread, slot):
        reply = self.client.ok(11, 6, oid(thread) + i32(0) + i32(1))
        reply.int()
        frame = reply.int()
        reply = self.client.ok(16, 1, oid(thread) + i32(frame) + i32(1) + i32(slot) + b"I")
        reply.int()
        return reply.value()[1]

    def resume(self):
        self.client.ok(1, 9)

    def drain(self):
        """The kinds of the events until the program ends (the VM's death may be one)."""
        kinds = []
        event = self.event(limit=LIMIT)
        while event is not None:
            kinds += [e[0] for e in event[1]]
            if 99 in kinds:
                break
            self.resume()
            event = self.event(limit=LIMIT)
        return kinds

    def finish(self):
        """The program's last line; the debugger leaves first."""
        self.client.close()
        status, out, err = self.vm.finish()
        if status != 0:
            failures.append("Stepper ended with %d: %r %r" % (status, out, err))
        return out[-1] if out else ""

    def kill(self):
        self.vm.kill()


def index_of(code, opcode):
    return code.index(bytes([opcode]))


def count_and_twice(options, classes):
    s = Session(options, classes, "count")
    try:
        before = s.bytecodes("square(I)I")
        first = s.breakpoint("square(I)I", 0)
        second = s.breakpoint("square(I)I", 0, policy=SUSPEND_THREAD)
        counted = s.breakpoint("square(I)I", 2, count=3)
        check("Method.Bytecodes under breakpoints shows the class's bytes", s.bytecodes("square(I)I"), before)
        s.go()
        hits = []
        for _ in range(4):
            event = s.event()
            if event is None:
                break
            policy, events = event
            ids = sorted(e[1] for e in events if e[0] == BREAKPOINT)
            index = events[0][4]
            hits.append((index, ids, s.frame_int(events[0][2], 0)))
            if index == 0 and ids == [first, second]:
                check("a breakpoint set twice reports both requests with the stronger policy", policy, SUSPEND_ALL)
            if len(hits) == 2:
                s.clear(BREAKPOINT, first)  # the second request at the same place keeps the patch
            if len(hits) == 3:
                s.clear(BREAKPOINT, second)
            if len(hits) == 4:
                check("Method.Bytecodes after clearing shows the class's bytes", s.bytecodes("square(I)I"), before)
            s.resume()
        check("hits: (index, requests, x) in order", hits,
              [(0, [first, second], 1), (0, [first, second], 2), (0, [second], 3), (2, [counted], 3)])
        # The counted request has fired; the two calls left pass it.
        check("no breakpoint after the count expired", BREAKPOINT in s.drain(), False)
        check("the program's result", s.finish(), "done total=55")
    finally:
        s.kill()


def quickened(options, classes):
    s = Session(options, classes, "quicken")
    try:
        code = s.bytecodes("bump(I)I")
        getfield = index_of(code, 0xB4)
        request = s.breakpoint("bump(I)I", getfield)
        s.go()
        stops = 0
        for _ in range(3):
            event = s.event()
            if event is None:
                break
            stops += 1
            check("stop %d is at the getfield" % stops, event[1][0][4], getfield)
            s.resume()
        check("a breakpoint over an instruction being quickened stops on every call", stops, 3)
        s.client.ok(1, 8)
        after = s.bytecodes("bump(I)I")
        check("the opcode under the breakpoint is the quick form, never 255",
              (after[getfield] != 0xB4, after[getfield] != 0xFF), (True, True))
        s.clear(BREAKPOINT, request)
        check("clearing leaves the quick form", s.bytecodes("bump(I)I")[getfield], after[getfield])
        s.resume()
        check("the program's result", s.finish(), "done total=10306")
    finally:
        s.kill()


def eight_threads(options, classes, policy):
    s = Session(options, classes, "threads")
    try:
        s.breakpoint("square(I)I", 0, policy=policy)
        s.go()
        per_thread = {}
        while sum(per_thread.values()) < 40:
            event = s.event()
            if event is None:
                break
            for kind, request, thread, method, index in event[1]:
                name = s.thread_name(thread)
                per_thread[name] = per_thread.get(name, 0) + 1
                if policy == SUSPEND_THREAD:
                    s.client.ok(11, 3, oid(thread))  # resume that thread alone
            if policy == SUSPEND_ALL:
                s.resume()
        check("policy %d: every worker stops five times" % policy, per_thread,
              dict(("worker%d" % i, 5) for i in range(8)))
        check("policy %d: the program's result" % policy, s.finish(), "done total=440")
    finally:
        s.kill()


def system_thread(options, classes):
    s = Session(options, classes, "system")
    try:
        s.breakpoint("noted(I)I", 0)
        s.go()
        event = s.event()
        names = []
        while event is not None:
            names += [s.thread_name(e[2]) for e in event[1] if e[0] == BREAKPOINT]
            if any(e[0] == 99 for e in event[1]):
                break
            s.resume()
            event = s.event()
        check("only main stops: the finalizer passes through", names, ["main"])
        out = s.finish()
        check("the finalizer ran noted", "finalized=true" in s.vm.out, True)
        check("the program's result", out, "done total=2")
    finally:
        s.kill()


def step_over(options, classes):
    s = Session(options, classes, "step")
    try:
        lines = s.line_table("twice(I)I")
        first_line = lines[0][1]
        s.breakpoint("twice(I)I", 0)
        s.go()
        event = s.event()
        if event is None:
            fail("no breakpoint in twice")
        thread = event[1][0][2]
        seen = []
        for _ in range(2):
            step = s.client.ok(15, 1, bytes([SINGLE_STEP, SUSPEND_ALL]) + i32(1) + b"\x0a" + oid(thread) +
                               i32(1) + i32(1)).int()  # line, over
            s.resume()
            event = s.event()
            if event is None:
                break
            kind, request, _, method, index = event[1][0]
            seen.append((kind, method == s.methods["twice(I)I"],
                         next(line for start, line in reversed(lines) if start <= index)))
            s.clear(SINGLE_STEP, step)
        check("two steps over lines that call square stop on the next lines of twice", seen,
              [(SINGLE_STEP, True, first_line + 1), (SINGLE_STEP, True, first_line + 2)])
        s.client.ok(15, 3)  # ClearAllBreakpoints
        s.resume()
        check("the program's result", s.finish(), "done total=50")
    finally:
        s.kill()


def step_into_filtered(options, classes):
    """A step into a line whose callee a ClassExclude leaves out ends on the next line of
    the stepping frame, never inside the callee nor in the middle of the line."""
    s = Session(options, classes, "library")
    try:
        lines = s.line_table("library()I")
        s.breakpoint("library()I", 0)
        s.go()
        event = s.event()
        if event is None:
            fail("no breakpoint in library")
        thread = event[1][0][2]
        step = s.client.ok(15, 1, bytes([SINGLE_STEP, SUSPEND_ALL]) + i32(2) + b"\x0a" + oid(thread) +
                           i32(1) + i32(0) + b"\x06" + jstring("java.*")).int()  # line, into; not java.*
        s.resume()
        event = s.event()
        seen = event
        if event is not None and event[1][0][0] == SINGLE_STEP:
            kind, request, _, method, index = event[1][0]
            seen = (kind, method == s.methods["library()I"],
                    next(line for start, line in reversed(lines) if start <= index))
        check("a step into a left-out callee stops on the next line of the caller", seen,
              (SINGLE_STEP, True, lines[0][1] + 1))
        s.clear(SINGLE_STEP, step)
        s.client.ok(15, 3)
        s.resume()
        check("the program's result", s.finish(), "done total=6")
    finally:
        s.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator", default="")
    options = parser.parse_args()
    classes = compile_debuggee(options.ecj, options.classlib, options.work, "Stepper")
    count_and_twice(options, classes)
    quickened(options, classes)
    eight_threads(options, classes, SUSPEND_ALL)
    eight_threads(options, classes, SUSPEND_THREAD)
    system_thread(options, classes)
    step_over(options, classes)
    step_into_filtered(options, classes)
    for failure in failures:
        print("FAIL " + failure)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
