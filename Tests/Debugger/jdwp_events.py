"""The debugger's events and requests, driven by a JDWP client: every modifier from a table
(counts, class patterns, thread and instance filters, exception caught/uncaught, field
watches) on the events of a known program, the suspend policy of a set, the room of an
event set, method invocation on a thread stopped at an event, and VM death.

The program (events/demo/Events.java) runs with suspend=y: the client sets requests at VM
start, resumes, and stops the program at Checkpoint.reached("start") and ("end").
"""
import argparse
import os
import struct
import sys

from debuggee_session import (VM, Client, class_id, compile_sources, fail, free_port, i32, jstring, members, oid)

HERE = os.path.dirname(os.path.abspath(__file__))
failures = []

EXCEPTION, THREAD_START, THREAD_DEATH, CLASS_PREPARE, CLASS_UNLOAD = 4, 6, 7, 8, 9
FIELD_ACCESS, FIELD_MODIFICATION, METHOD_ENTRY, VM_START, VM_DEATH = 20, 21, 40, 90, 99


def check(what, actual, expected):
    if actual != expected:
        failures.append("%s: got %r, expected %r" % (what, actual, expected))
        print("FAIL %s: got %r, expected %r" % (what, actual, expected))
    else:
        print("ok   %s" % what)


# ---- Modifiers.
def count(n): return struct.pack(">Bi", 1, n)
def thread_only(t): return struct.pack(">B", 3) + oid(t)
def class_match(p): return struct.pack(">B", 5) + jstring(p)
def class_exclude(p): return struct.pack(">B", 6) + jstring(p)
def exception_only(cls, caught, uncaught): return struct.pack(">B", 8) + oid(cls) + struct.pack(">BB", caught, uncaught)
def field_only(cls, field): return struct.pack(">B", 9) + oid(cls) + i32(field)
def instance_only(obj): return struct.pack(">B", 11) + oid(obj)


def set_request(client, kind, policy, *modifiers):
    body = struct.pack(">BBi", kind, policy, len(modifiers)) + b"".join(modifiers)
    error, reply = client.command(15, 1, body)
    if error != 0:
        fail("EventRequest.Set kind %d answered error %d" % (kind, error))
    return reply.int()


def location(r):
    return r.byte(), r.id(), r.int(), r.long()


def read_event_set(r):
    """The policy and the events: (kind, request id, data dict)."""
    policy = r.byte()
    events = []
    for _ in range(r.int()):
        kind, request = r.byte(), r.int()
        data = {}
        if kind in (1, 2, METHOD_ENTRY, 41):
            data["thread"], data["location"] = r.id(), location(r)
        elif kind == EXCEPTION:
            data["thread"], data["location"] = r.id(), location(r)
            data["exception"] = r.value()
            data["catch"] = location(r)
        elif kind in (THREAD_START, THREAD_DEATH, VM_START):
            data["thread"] = r.id()
        elif kind == CLASS_PREPARE:
            data["thread"], data["tag"], data["type"] = r.id(), r.byte(), r.id()
            data["signature"], data["status"] = r.string(), r.int()
        elif kind == 9:
            data["signature"] = r.string()
        elif kind in (FIELD_ACCESS, FIELD_MODIFICATION):
            data["thread"], data["location"] = r.id(), location(r)
            data["tag"], data["type"], data["field"] = r.byte(), r.id(), r.int()
            data["object"] = r.value()
            if kind == FIELD_MODIFICATION:
                data["value"] = r.value()
        elif kind != VM_DEATH:
            fail("event kind %d" % kind)
        events.append((kind, request, data))
    if not r.at_end():
        fail("event set with %d bytes left" % (len(r.data) - r.at))
    return policy, events


class Recorder:
    """Every event set the client receives, in order, with the request ids it lists."""

    def __init__(self, client):
        self.client = client
        self.sets = []
        self.names = {}  # thread id: name, asked while a thread stands at its start event
        self.starts = None

    def until(self, stop):
        """Reads event sets until stop(policy, events) is true; answers that set. A thread
        stopped alone at its start event is named and resumed."""
        while True:
            policy, events = read_event_set(self.client.next_event())
            self.sets.append((policy, events))
            if stop(policy, events):
                return policy, events
            if policy == 1 and any(rid == self.starts for _, rid, _ in events):
                thread = events[0][2]["thread"]
                self.names[thread] = thread_name(self.client, thread)
                self.client.ok(11, 3, oid(thread))

    def of(self, request):
        return [data for _, events in self.sets for kind, rid, data in events if rid == request]


def thread_name(client, thread):
    return client.ok(11, 1, oid(thread)).string()


def is_checkpoint(checkpoint_request):
    return lambda policy, events: any(rid == checkpoint_request for _, rid, _ in events)


def invocations(client, thread, events_class, methods):
    """Calls on the thread stopped at an event: static, constructor, instance, a throw."""
    reply = client.ok(3, 3, oid(events_class) + oid(thread) + i32(methods["twice(I)I"]) + i32(1) +
                      b"I" + i32(21) + i32(0))
    check("invoke static twice(21)", (reply.value(), reply.value()), (("I", 42), ("L", 0)))
    name = client.ok(1, 11, jstring("made")).id()
    reply = client.ok(3, 4, oid(events_class) + oid(thread) + i32(methods["<init>(Ljava/lang/String;)V"]) +
                      i32(1) + b"s" + oid(name) + i32(1))
    tag, made = reply.value()
    check("new instance made, no exception", (tag, made != 0, reply.value()), ("L", True, ("L", 0)))
    reply = client.ok(9, 6, oid(made) + oid(thread) + oid(events_class) + i32(methods["add(I)I"]) + i32(1) +
                      b"I" + i32(5) + i32(1))
    check("invoke instance add(5) single-threaded", (reply.value(), reply.value()), (("I", 5), ("L", 0)))
    reply = client.ok(9, 6, oid(made) + oid(thread) + oid(events_class) +
                      i32(methods["toString()Ljava/lang/String;"]) + i32(0) + i32(0))
    tag, text = reply.value()
    check("invoke toString", client.ok(10, 1, oid(text)).string(), "made=5")
    reply = client.ok(3, 3, oid(events_class) + oid(thread) + i32(methods["fail(Ljava/lang/String;)I"]) + i32(1) +
                      b"s" + oid(name) + i32(0))
    value, (tag, thrown) = reply.value(), reply.value()
    thrown_class = client.ok(9, 1, oid(thrown)).take(">BQ")[1] if thrown else 0
    signature = client.ok(2, 1, oid(thrown_class)).string() if thrown_class else None
    check("invoke that throws: the exception comes back", (value, tag, signature),
          (("I", 0), "L", "Ljava/lang/IllegalStateException;"))
    error, _ = client.command(3, 3, oid(events_class) + oid(thread) + i32(methods["twice(I)I"]) + i32(1) +
                              b"Z" + struct.pack(">B", 1) + i32(0))
    check("invoke with a mistyped argument", error, 34)
    error, _ = client.command(3, 3, oid(events_class) + oid(thread) + i32(methods["twice(I)I"]) + i32(0) + i32(0))
    check("invoke with a missing argument", error, 103)


def limits(client, existing):
    """The request list's room (1000) and the patterns' bound (512 characters); existing
    requests are in the list already."""
    error, _ = client.command(15, 1, struct.pack(">BBi", CLASS_PREPARE, 0, 1) + class_match("p" * 513))
    check("a pattern past its bound is refused", error, 103)
    error, _ = client.command(15, 1, struct.pack(">BBi", CLASS_PREPARE, 0, 1) + class_match("p" * 512))
    check("a pattern at its bound is taken", error, 0)
    made = []
    while len(made) < 1100:
        error, reply = client.command(15, 1, struct.pack(">BBi", CLASS_UNLOAD, 0, 1) + class_match("none.*"))
        if error != 0:
            break
        made.append(reply.int())
    reply = client.ok(1, 4)  # the server goes on answering
    check("the list is full at 1000 requests: the next is refused with OUT_OF_MEMORY",
          (error, existing + 1 + len(made)), (110, 1000))
    for request in made:
        client.ok(15, 2, struct.pack(">Bi", CLASS_UNLOAD, request))
    error, reply = client.command(15, 1, struct.pack(">BBi", CLASS_UNLOAD, 0, 0))
    check("after clearing, requests are taken again", error, 0)
    client.ok(15, 2, struct.pack(">Bi", CLASS_UNLOAD, reply.int()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator", default="")
    options = parser.parse_args()
    classes = compile_sources(options.ecj, options.classlib, options.work, os.path.join(HERE, "events"))
    port = free_port()
    vm = VM(options.varne, options.emulator, classes, "-debug:%d,suspend=y" % port, [], main="demo.Events")
    try:
        try:
            run(Client(port), vm)
        except (EOFError, OSError) as error:
            fail("the connection failed (%s); varne printed %r and %r" % (error, vm.out[-20:], vm.err[-20:]))
        status, out, err = vm.finish()
    finally:
        vm.kill()
    check("program output", (status, out[-1:]), (0, ["done a=15 b=15 1"]))
    for failure in failures:
        print("FAIL " + failure)
    print("%d failed" % len(failures))
    return 1 if failures else 0


def run(client, vm):
    record = Recorder(client)
    policy, events = record.until(lambda p, e: True)
    check("VM start: one event, policy all, request 0", (policy, [(k, r) for k, r, _ in events]), (2, [(VM_START, 0)]))
    main = events[0][2]["thread"]
    check("VM start names the main thread", thread_name(client, main), "main")

    prepare_demo = set_request(client, CLASS_PREPARE, 0, class_match("demo.*"))
    prepare_util = set_request(client, CLASS_PREPARE, 0, class_match("*.Util"))
    prepare_not_demo = set_request(client, CLASS_PREPARE, 0, class_exclude("demo.*"), class_match("*Util"))
    checkpoint = set_request(client, METHOD_ENTRY, 2, class_match("demo.Checkpoint"))
    starts = record.starts = set_request(client, THREAD_START, 1)
    second_start = set_request(client, THREAD_START, 0, count(2))
    deaths = set_request(client, THREAD_DEATH, 0)
    client.ok(1, 9)

    policy, events = record.until(is_checkpoint(checkpoint))
    check("checkpoint start stops all", policy, 2)
    thread = events[0][2]["thread"]
    check("checkpoint on main", thread, main)
    check("main suspended at the event", client.ok(11, 12, oid(main)).int(), 1)

    events_class = class_id(client, "Ldemo/Events;")
    methods = members(client, 5, events_class)
    fields = members(client, 4, events_class)
    exception_class = class_id(client, "Ljava/lang/RuntimeException;")
    invocations(client, main, events_class, methods)

    reply = client.ok(2, 6, oid(events_class) + i32(1) + i32(fields["first"]))
    reply.int()
    tag, first = reply.value()
    value_field = fields["value"]
    modified_a = set_request(client, FIELD_MODIFICATION, 0, field_only(events_class, value_field), instance_only(first))
    read_third = set_request(client, FIELD_ACCESS, 1, field_only(events_class, value_field), count(3))
    util_on_main = set_request(client, METHOD_ENTRY, 0, class_match("*.Util"), thread_only(main))
    util_third = set_request(client, METHOD_ENTRY, 0, class_match("demo.Util"), count(3))
    caught = set_request(client, EXCEPTION, 0, exception_only(0, 1, 0), class_match("demo.*"))
    uncaught = set_request(client, EXCEPTION, 0, exception_only(0, 0, 1), class_match("demo.*"))
    either = set_request(client, EXCEPTION, 0, exception_only(exception_class, 1, 1), class_match("demo.Events"))
    checkpoint_quiet = set_request(client, METHOD_ENTRY, 0, class_match("demo.Checkpoint"))
    crowd = [set_request(client, METHOD_ENTRY, 0, class_match("other.Util")) for _ in range(31)]
    client.ok(1, 9)

    # The third read of a.value or b.value stops main alone (policy 1).
    policy, events = record.until(lambda p, e: any(rid == read_third for _, rid, _ in e))
    check("field access with count 3: policy event thread", (policy, len(events)), (1, 1))
    check("main suspended at the event", client.ok(11, 12, oid(main)).int(), 1)
    reply = client.ok(1, 4)
    others = [t for t in [reply.id() for _ in range(reply.int())] if t != main]
    check("every other thread runs on", [client.ok(11, 12, oid(t)).int() for t in others], [0] * len(others))
    client.ok(11, 3, oid(main))

    policy, events = record.until(is_checkpoint(checkpoint))
    check("checkpoint end: one event set lists both requests, policy all",
          (policy, sorted(rid for _, rid, _ in events)), (2, sorted([checkpoint, checkpoint_quiet])))

    # Class prepare with patterns.
    prepared = lambda request: sorted(set(d["signature"] for d in record.of(request)))
    check("class prepare demo.*", [s for s in prepared(prepare_demo) if s != "Ldemo/Events;"],
          ["Ldemo/Checkpoint;", "Ldemo/Events$1;", "Ldemo/Events$2;", "Ldemo/Util;"])
    check("class prepare *.Util", prepared(prepare_util), ["Ldemo/Util;", "Lother/Util;"])
    check("class prepare *Util excluding demo.*", prepared(prepare_not_demo), ["Lother/Util;"])
    # Field modification filtered to object a: five stores with their values.
    stores = record.of(modified_a)
    check("modification of a.value only", [(d["object"][1], d["value"]) for d in stores],
          [(first, ("I", v)) for v in (1, 3, 6, 10, 15)])
    # Method entries of *.Util on main: five demo.Util.work and one other.Util.work.
    util_entries = record.of(util_on_main)
    check("Util entries on main only", (len(util_entries), set(d["thread"] for d in util_entries)), (6, {main}))
    check("count 3 fires once", len(record.of(util_third)), 1)
    third_index = next(i for i, (_, events) in enumerate(record.sets)
                       for _, rid, _ in events if rid == util_third)
    earlier_util = sum(1 for _, events in record.sets[:third_index] for _, rid, _ in events if rid == util_on_main)
    check("count 3 fires on the third entry", earlier_util, 2)
    crowd_sets = [events for _, events in record.sets if any(rid in crowd for _, rid, _ in events)]
    check("31 matching requests: the event lists 30", [len(e) for e in crowd_sets], [30])
    check("the 31st request is left out", crowd[-1] in [rid for _, rid, _ in crowd_sets[0]], False)
    # Exceptions.
    caught_events = record.of(caught)
    check("caught exception", [(d["catch"][0] != 0, d["exception"][0]) for d in caught_events], [(True, "L")])
    uncaught_events = record.of(uncaught)
    check("uncaught exception on crasher, no catch location",
          [(record.names.get(d["thread"]), d["catch"]) for d in uncaught_events], [("crasher", (0, 0, 0, 0))])
    check("exception class filter (a superclass), caught and uncaught", len(record.of(either)), 2)
    # Threads.
    started = [record.names.get(d["thread"]) for d in record.of(starts)]
    check("thread starts include worker and crasher", [n for n in started if n in ("worker", "crasher")],
          ["worker", "crasher"])
    second = record.of(second_start)
    check("thread start count 2 fires once, on the second start", [d["thread"] for d in second],
          [record.of(starts)[1]["thread"]])
    died = [record.names.get(d["thread"]) for d in record.of(deaths)]
    check("thread deaths of worker and crasher", [n for n in died if n in ("worker", "crasher")],
          ["worker", "crasher"])

    limits(client, 15 + len(crowd))
    client.ok(15, 2, struct.pack(">Bi", METHOD_ENTRY, checkpoint))
    client.ok(1, 9)
    policy, events = record.until(lambda p, e: any(k == VM_DEATH for k, _, _ in e))
    check("VM death", (policy, [(k, r) for k, r, _ in events]), (2, [(VM_DEATH, 0)]))
    client.close()


if __name__ == "__main__":
    sys.exit(main())
