"""Drives varne's debug server with a JDWP client: each command set against the running
debuggee, the error codes of bad ids, tags and packets, ids across collections and
compaction, a bad handshake and a client that leaves in the middle of a packet.

The debuggee runs with suspend=n (the client attaches to a running program) and with
VARNECOMPACT=1, so every collection compacts the heap.
"""
import argparse
import socket
import struct
import sys
import time

from debuggee_session import (LIMIT, VM, Client, class_id, compile_debuggee, fail, free_port, i32, jstring, members,
                              oid)

failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append("%s: got %r, expected %r" % (what, actual, expected))
        print("FAIL %s: got %r, expected %r" % (what, actual, expected))
    else:
        print("ok   %s" % what)


def main_thread(client):
    reply = client.ok(1, 4)
    for thread in [reply.id() for _ in range(reply.int())]:
        if client.ok(11, 1, oid(thread)).string() == "main":
            return thread
    fail("no thread named main")


def frames(client, thread, start=0, length=-1):
    reply = client.ok(11, 6, oid(thread) + i32(start) + i32(length))
    result = []
    for _ in range(reply.int()):
        frame = reply.int()
        reply.byte()
        cls, method, index = reply.id(), reply.int(), reply.long()
        result.append((frame, cls, method, index))
    return result


def slots(client, cls, method):
    reply = client.ok(6, 2, oid(cls) + i32(method))
    reply.int()
    table = {}
    for _ in range(reply.int()):
        reply.long()
        name, signature = reply.string(), reply.string()
        reply.int()
        table[name] = reply.int()
    return table


def frame_value(client, thread, frame, slot, tag):
    reply = client.ok(16, 1, oid(thread) + i32(frame) + i32(1) + i32(slot) + tag.encode())
    check("GetValues answers one value", reply.int(), 1)
    return reply.value()


def static_value(client, cls, field):
    """The static field's value (its tag is checked where the value is)."""
    reply = client.ok(2, 6, oid(cls) + i32(1) + i32(field))
    reply.int()
    return reply.value()[1]


def wait_for_collections(client, cls, field, rounds):
    """Resumes the VM until the debuggee has counted that many more collections."""
    start = static_value(client, cls, field)
    client.ok(1, 9)
    deadline = time.time() + LIMIT
    while static_value(client, cls, field) < start + rounds:
        if time.time() > deadline:
            fail("the debuggee did not collect %d times" % rounds)
        time.sleep(0.2)
    client.ok(1, 8)


def run(options):
    classes = compile_debuggee(options.ecj, options.classlib, options.work)
    port = free_port()
    vm = VM(options.varne, options.emulator, classes, "-debug:%d,suspend=n" % port, ["wait"],
            env={"VARNECOMPACT": "1"})
    try:
        vm.wait_for_line("main starts")
        session(vm, port)
    finally:
        vm.kill()


def handshakes(vm, port):
    # A wrong handshake closes that connection only; the next client attaches.
    bad = Client(port, handshake=b"JDWP-Handshakx")
    bad.sock.settimeout(LIMIT)
    check("a wrong handshake closes the connection", bad.sock.recv(64), b"")
    bad.close()
    vm.wait_for_line("[JDWP] Transport error, error code = 106")
    # A client that leaves after half a header leaves the VM running for the next one.
    half = Client(port)
    half.send_raw(struct.pack(">I", 11)[:3])
    half.close()


def session(vm, port):
    handshakes(vm, port)
    client = Client(port)

    # VirtualMachine.
    sizes = client.ok(1, 7)
    check("IDSizes", [sizes.int() for _ in range(5)], [4, 4, 8, 8, 4])
    version = client.ok(1, 1)
    description = version.string()
    check("Version names the VM", description.startswith("Varne VM Version"), True)
    check("Version is JDWP 1.0", (version.int(), version.int()), (1, 0))
    cls = class_id(client, "LDebuggee;")
    check("Signature of the class", client.ok(2, 1, oid(cls)).string(), "LDebuggee;")
    reply = client.ok(1, 2, jstring("java/lang/*"))
    names = set()
    for _ in range(reply.int()):
        reply.byte()
        names.add(client.ok(2, 1, oid(reply.id())).string())
        reply.int()
    check("ClassesBySignature java/lang/* finds java.lang.String", "Ljava/lang/String;" in names, True)
    check("ClassesBySignature java/lang/* finds only java.lang", all(n.startswith("Ljava/lang/") for n in names), True)
    check("a signature nothing has", client.ok(1, 2, jstring("LNoSuch;")).int(), 0)
    client.ok(1, 8)  # Suspend
    thread = main_thread(client)
    check("SuspendCount after VirtualMachine.Suspend", client.ok(11, 12, oid(thread)).int(), 1)
    client.ok(11, 2, oid(thread))
    check("ThreadReference.Suspend counts", client.ok(11, 12, oid(thread)).int(), 2)
    client.ok(11, 3, oid(thread))
    check("ThreadReference.Resume counts down", client.ok(11, 12, oid(thread)).int(), 1)
    groups = client.ok(1, 5)
    check("one top-level thread group", groups.int(), 1)
    system = groups.id()
    check("its name", client.ok(12, 1, oid(system)).string(), "system")
    check("it has no parent", client.ok(12, 2, oid(system)).id(), 0)
    group = client.ok(11, 5, oid(thread)).id()
    check("main's group is named main", client.ok(12, 1, oid(group)).string(), "main")
    check("main's group's parent is the top group", client.ok(12, 2, oid(group)).id(), system)
    children = client.ok(12, 3, oid(group))
    check("main's group holds main", thread in [children.id() for _ in range(children.int())], True)
    status = client.ok(11, 4, oid(thread))
    status.int()
    check("Status says suspended", status.int(), 1)

    # Frames: Object.wait, park(0), park(1), park(2), park(3), main.
    all_frames = frames(client, thread)
    count = client.ok(11, 7, oid(thread)).int()
    check("FrameCount equals the frames listed", count, len(all_frames))
    check("Frames from 2 to the end", len(frames(client, thread, 2)), count - 2)
    check("Frames 1 and 2 only", len(frames(client, thread, 1, 2)), 2)
    methods = members(client, 5, cls)
    park = methods["park(I)V"]
    check("frame 1 is park", all_frames[1][2], park)
    table = slots(client, cls, park)
    check("VariableTable names the locals", sorted(table), ["depth", "label", "local", "this"])
    frame3 = all_frames[4][0]  # park(3)
    check("local in park(3)", frame_value(client, thread, frame3, table["local"], "I"), ("I", 30))
    tag, label = frame_value(client, thread, frame3, table["label"], "L")
    check("label is a string", tag, "s")
    check("StringReference.Value", client.ok(10, 1, oid(label)).string(), "depth3")
    error, _ = client.command(16, 1, oid(thread) + i32(frame3) + i32(1) + i32(40) + b"I")
    check("a slot the method does not have", error, 35)
    error, _ = client.command(16, 1, oid(thread) + i32(0) + i32(1) + i32(1) + b"I")
    check("frame id 0", error, 30)
    error, _ = client.command(16, 1, oid(thread) + i32(12345) + i32(1) + i32(1) + b"I")
    check("a frame id the thread does not have", error, 30)
    client.ok(16, 2, oid(thread) + i32(frame3) + i32(1) + i32(table["local"]) + b"I" + i32(99))
    check("SetValues of a local", frame_value(client, thread, frame3, table["local"], "I"), ("I", 99))
    error, _ = client.command(16, 2, oid(thread) + i32(frame3) + i32(1) + i32(table["local"]) + b"Q" + i32(1))
    check("a value with a tag that is no tag", error, 103)

    # ObjectReference on this of park(3).
    this = client.ok(16, 3, oid(thread) + i32(frame3)).value()
    check("ThisObject is an object", this[0], "L")
    obj = this[1]
    ref = client.ok(9, 1, oid(obj))
    ref.byte()
    check("ReferenceType of this", ref.id(), cls)
    fields = members(client, 4, cls)
    wanted = ["value", "big", "ratio", "numbers", "words"]
    reply = client.ok(9, 2, oid(obj) + i32(len(wanted)) + b"".join(i32(fields[n]) for n in wanted))
    check("GetValues count", reply.int(), len(wanted))
    values = [reply.value() for _ in wanted]
    check("int, long and double fields", values[:3], [("I", 42), ("J", 1234567890123), ("D", 2.5)])
    check("array fields are tagged arrays", [v[0] for v in values[3:]], ["[", "["])
    numbers, words = values[3][1], values[4][1]
    narrow = ["half", "small", "letter", "tiny", "flag"]
    reply = client.ok(9, 2, oid(obj) + i32(len(narrow)) + b"".join(i32(fields[n]) for n in narrow))
    reply.int()
    raw = reply.data[reply.at:]
    check("float, short, char, byte and boolean on the wire", raw,
          b"F\x3f\xc0\x00\x00" + b"S\xff\xfe" + b"C\x00x" + b"B\xfd" + b"Z\x01")
    client.ok(9, 3, oid(obj) + i32(2) + i32(fields["small"]) + struct.pack(">h", -300) +
              i32(fields["half"]) + struct.pack(">f", -0.25))
    reply = client.ok(9, 2, oid(obj) + i32(2) + i32(fields["small"]) + i32(fields["half"]))
    reply.int()
    check("SetValues of a short and a float", [reply.value(), reply.value()], [("S", -300), ("F", -0.25)])
    client.ok(9, 3, oid(obj) + i32(1) + i32(fields["value"]) + i32(43))
    reply = client.ok(9, 2, oid(obj) + i32(1) + i32(fields["value"]))
    reply.int()
    check("SetValues of an int field", reply.value(), ("I", 43))
    client.ok(9, 3, oid(obj) + i32(1) + i32(fields["value"]) + i32(42))
    error, _ = client.command(9, 2, oid(obj) + i32(1) + i32(fields["greeting"] + 4))
    check("a field id that is no field of the class", error, 25)

    # ArrayReference.
    check("Length", client.ok(13, 1, oid(numbers)).int(), 5)
    reply = client.ok(13, 2, oid(numbers) + i32(0) + i32(5))
    check("region tag of int[]", chr(reply.byte()), "I")
    check("region of int[]", [reply.int() for _ in range(reply.int())], [3, 1, 4, 1, 5])
    client.ok(13, 3, oid(numbers) + i32(1) + i32(2) + i32(7) + i32(8))
    reply = client.ok(13, 2, oid(numbers) + i32(0) + i32(3))
    reply.byte()
    check("SetValues of a region", [reply.int() for _ in range(reply.int())], [3, 7, 8])
    for first, length in ((3, 5), (-1, 1), (0, -1), (6, 0)):
        error, _ = client.command(13, 2, oid(numbers) + i32(first) + i32(length))
        check("region %d+%d out of bounds" % (first, length), error, 503)
    reply = client.ok(13, 2, oid(words) + i32(0) + i32(3))
    check("region tag of String[]", chr(reply.byte()), "L")
    reply.int()
    tagged = [reply.value() for _ in range(3)]
    check("String[] elements are tagged", [t[0] for t in tagged], ["s", "L", "s"])
    check("String[] element 2", client.ok(10, 1, oid(tagged[2][1])).string(), "gamma")
    error, _ = client.command(13, 1, oid(obj))
    check("ArrayReference on an object that is not an array", error, 508)
    error, _ = client.command(13, 3, oid(words) + i32(0) + i32(1) + oid(obj))
    check("storing a Debuggee into a String[]", error, 34)
    error, _ = client.command(16, 2, oid(thread) + i32(frame3) + i32(1) + i32(table["label"]) + b"L" + oid(obj))
    check("storing a Debuggee into a String local", error, 34)
    error, _ = client.command(16, 2, oid(thread) + i32(frame3) + i32(1) + i32(table["local"]) + b"J" + oid(5))
    check("storing a long into an int local", error, 34)
    error, _ = client.command(9, 3, oid(obj) + i32(1) + i32(fields["words"]) + oid(obj))
    check("storing a Debuggee into a String[] field", error != 0, True)

    # Static fields and the type commands.
    check("static counter", static_value(client, cls, fields["counter"]), 7)
    client.ok(3, 2, oid(cls) + i32(1) + i32(fields["counter"]) + i32(8))
    check("ClassType.SetValues", static_value(client, cls, fields["counter"]), 8)
    superclass = client.ok(3, 1, oid(cls)).id()
    check("superclass is Object", client.ok(2, 1, oid(superclass)).string(), "Ljava/lang/Object;")
    check("Object has no superclass", client.ok(3, 1, oid(superclass)).id(), 0)
    check("SourceFile", client.ok(2, 7, oid(cls)).string(), "Debuggee.java")
    check("Status", client.ok(2, 9, oid(cls)).int(), 7)
    lines = client.ok(6, 1, oid(cls) + i32(methods["twice(I)I"]))
    lines.long(), lines.long()
    check("twice has one line", lines.int(), 1)
    codes = client.ok(6, 3, oid(cls) + i32(methods["twice(I)I"]))
    check("Bytecodes of twice: iconst_2 iload_0 imul ireturn", codes.take(">I4s"), (4, bytes([5, 26, 104, 172])))
    string_id = client.ok(1, 11, jstring("made by the debugger")).id()
    check("CreateString", client.ok(10, 1, oid(string_id)).string(), "made by the debugger")

    # Bad ids and bad packets: each gets its error and the server goes on.
    unknown = 0x7FFFFFF0
    for what, (cmdset, cmd, body), expected in (
            ("ObjectReference of an unknown id", (9, 1, oid(unknown)), 20),
            ("ObjectReference of an id with a high word", (9, 1, oid(1 << 40)), 20),
            ("ReferenceType of an unknown id", (2, 1, oid(unknown)), 21),
            ("ReferenceType of an object that is not a class", (2, 1, oid(obj)), 21),
            ("ThreadReference of an unknown id", (11, 1, oid(unknown)), 10),
            ("ThreadReference of an object", (11, 1, oid(obj)), 10),
            ("StringReference of an object that is not a string", (10, 1, oid(obj)), 506),
            ("Method of a method id not in the class", (6, 1, oid(cls) + i32(12345)), 23),
            ("ThreadGroupReference of an object", (12, 1, oid(obj)), 11),
            ("a body cut short", (2, 1, b"\x00\x00\x00"), 103),
            ("a count larger than the body", (9, 2, oid(obj) + i32(1000000)), 103),
            ("a command set that does not exist", (99, 1, b""), 99),
            ("a VirtualMachine command that does not exist", (1, 99, b""), 99)):
        error, _ = client.command(cmdset, cmd, body)
        check(what, error, expected)
    ident, data = client.packet(1, 7, b"\x00" * 6000)
    client.send_raw(data)
    error, _ = client.reply(ident)
    check("a packet larger than the input buffer", error, 103)
    check("the server answers after it", client.ok(1, 7).int(), 4)
    client.ok(1, 16)  # ReleaseEvents without HoldEvents changes nothing
    client.ok(1, 15)
    client.ok(1, 16)
    check("commands run after HoldEvents and ReleaseEvents", client.ok(1, 7).int(), 4)

    # Ids across collections: held and live objects keep theirs, a dropped one goes.
    int_array = client.ok(9, 1, oid(numbers))
    check("an int[] is an array of primitives", int_array.byte(), 3)
    int_array = int_array.id()
    check("its signature", client.ok(2, 1, oid(int_array)).string(), "[I")
    dropped = client.ok(4, 1, oid(int_array) + i32(1000)).value()
    held = client.ok(4, 1, oid(int_array) + i32(1000)).value()
    check("ArrayType.NewInstance", (dropped[0], client.ok(13, 1, oid(dropped[1])).int()), ("[", 1000))
    client.ok(9, 7, oid(held[1]))
    wait_for_collections(client, cls, fields["collections"], 3)
    check("a dropped object is collected", client.ok(9, 9, oid(dropped[1])).boolean(), True)
    error, _ = client.command(9, 1, oid(dropped[1]))
    check("its id answers INVALID_OBJECT", error, 20)
    check("a held object is not collected", client.ok(9, 9, oid(held[1])).boolean(), False)
    reply = client.ok(9, 2, oid(obj) + i32(1) + i32(fields["value"]))
    reply.int()
    check("a live object's id survives compacting collections", reply.value(), ("I", 42))
    reply = client.ok(9, 2, oid(obj) + i32(1) + i32(fields["words"]))
    reply.int()
    check("reading a field again gives the same id", reply.value(), ("[", words))
    client.ok(9, 8, oid(held[1]))

    # Leave without Dispose, mid-packet: the VM keeps running and takes the next client.
    client.ok(1, 9)
    client.send_raw(client.packet(1, 7)[1][:7])
    client.close()
    again = Client(port)
    cls = class_id(again, "LDebuggee;")
    fields = members(again, 4, cls)
    before = static_value(again, cls, fields["collections"])
    deadline = time.time() + LIMIT
    while static_value(again, cls, fields["collections"]) == before:
        if time.time() > deadline:
            fail("the debuggee stopped after its debugger left")
        time.sleep(0.2)
    print("ok   the VM runs on after a client left mid-packet")
    again.ok(3, 2, oid(cls) + i32(1) + i32(fields["release"]) + b"\x01")
    again.ok(1, 6)  # Dispose
    again.close()
    status, out, err = vm.finish()
    check("the program ends normally", status, 0)
    check("its last line shows the debugger's stores", out[-1], "value=42 counter=8 greeting=hello")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator", default="")
    run(parser.parse_args())
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
