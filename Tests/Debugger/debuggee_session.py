"""Starting the debuggee under varne with the debug server, and a JDWP client for it.

Shared by the debugger tests: compiles Debuggee.java with ecj (-g, against our class
library), picks a free loopback port, starts varne and collects its output on a thread.
Every wait has a generous limit and ends the test with a message instead of hanging.
"""
import os
import shlex
import socket
import struct
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
LIMIT = 120.0  # seconds for any one wait (emulated runs are slow)


def compile_debuggee(ecj, classlib, work, name="Debuggee"):
    os.makedirs(work, exist_ok=True)
    subprocess.run([ecj, "-1.6", "-proc:none", "-g", "-nowarn", "-bootclasspath", classlib, "-d", work,
                    os.path.join(HERE, name + ".java")], check=True)
    return work


def compile_sources(ecj, classlib, work, folder):
    """Compiles every .java file under the folder (a package tree) into work."""
    os.makedirs(work, exist_ok=True)
    sources = [os.path.join(root, name) for root, _, names in os.walk(folder) for name in sorted(names)
               if name.endswith(".java")]
    subprocess.run([ecj, "-1.6", "-proc:none", "-g", "-nowarn", "-bootclasspath", classlib, "-d", work] + sources,
                   check=True)
    return work


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class VM:
    """varne running the debuggee; its standard output and error are collected."""

    def __init__(self, varne, emulator, classes, debug_option, args, env=None, main="Debuggee"):
        command = shlex.split(emulator) + [varne, debug_option, "-cp", classes, main] + args
        self.proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=dict(os.environ, **(env or {})))
        self.out = []
        self.err = []
        self.lock = threading.Condition()
        for stream, into in ((self.proc.stdout, self.out), (self.proc.stderr, self.err)):
            threading.Thread(target=self._pump, args=(stream, into), daemon=True).start()

    def _pump(self, stream, into):
        for line in iter(stream.readline, b""):
            with self.lock:
                into.append(line.decode("utf-8", "replace").rstrip("\n"))
                self.lock.notify_all()

    def wait_for_line(self, text):
        deadline = time.time() + LIMIT
        with self.lock:
            while not any(text in line for line in self.out):
                left = deadline - time.time()
                if left <= 0 or self.proc.poll() is not None and not any(text in line for line in self.out):
                    fail("varne never printed %r; output so far: %r" % (text, self.out))
                self.lock.wait(min(left, 0.5))

    def finish(self):
        try:
            status = self.proc.wait(LIMIT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("varne did not end; output: %r" % self.out)
        time.sleep(0.1)
        with self.lock:
            return status, list(self.out), list(self.err)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()


def fail(message):
    print("FAIL " + message)
    sys.exit(1)


class JDWPError(Exception):
    pass


class Client:
    """A JDWP client: the handshake, then commands with their replies."""

    def __init__(self, port, handshake=b"JDWP-Handshake"):
        deadline = time.time() + LIMIT
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=LIMIT)
                break
            except OSError:
                if time.time() > deadline:
                    fail("no debug server at port %d" % port)
                time.sleep(0.2)
        self.next_id = 100
        self.events = []  # event packets (Composite) that arrived while a reply was awaited
        self.sock.sendall(handshake)
        if handshake == b"JDWP-Handshake":
            answer = self.read_exactly(14)
            if answer != handshake:
                fail("handshake answered %r" % answer)

    def read_exactly(self, n):
        data = b""
        while len(data) < n:
            piece = self.sock.recv(n - len(data))
            if not piece:
                raise EOFError("connection closed after %d of %d bytes" % (len(data), n))
            data += piece
        return data

    def send_raw(self, data):
        self.sock.sendall(data)

    def packet(self, cmdset, cmd, body=b"", length=None, ident=None):
        ident = self.next_id if ident is None else ident
        self.next_id += 1
        length = 11 + len(body) if length is None else length
        return ident, struct.pack(">IIBBB", length, ident, 0, cmdset, cmd) + body

    def read_packet(self):
        """The next packet: (id, flags, error or (set << 8 | command), body)."""
        header = self.read_exactly(11)
        length, rid, flags, code = struct.unpack(">IIBH", header)
        return rid, flags, code, self.read_exactly(length - 11)

    def reply(self, ident):
        while True:
            rid, flags, error, body = self.read_packet()
            if flags == 0 and error == (64 << 8 | 100):
                self.events.append(Reader(body))  # an event sent before the reply
                continue
            if rid != ident or flags != 0x80:
                fail("reply id %d flags %#x for command %d" % (rid, flags, ident))
            return error, Reader(body)

    def next_event(self):
        """The next Composite event's body (a Reader), in the order the VM sent them."""
        if self.events:
            return self.events.pop(0)
        rid, flags, code, body = self.read_packet()
        if flags != 0 or code != (64 << 8 | 100):
            fail("expected an event, got packet %d flags %#x code %d" % (rid, flags, code))
        return Reader(body)

    def event(self, limit=LIMIT):
        """The next Composite event's body, or None when none came within the limit."""
        if self.events:
            return self.events.pop(0)
        self.sock.settimeout(limit)
        try:
            return self.next_event()
        except socket.timeout:
            return None
        finally:
            self.sock.settimeout(LIMIT)

    def command(self, cmdset, cmd, body=b""):
        """The reply's error code and a reader over its body."""
        ident, data = self.packet(cmdset, cmd, body)
        self.send_raw(data)
        return self.reply(ident)

    def ok(self, cmdset, cmd, body=b""):
        error, reader = self.command(cmdset, cmd, body)
        if error != 0:
            raise JDWPError("command (%d,%d) answered error %d" % (cmdset, cmd, error))
        return reader

    def close(self):
        self.sock.close()


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            fail("reply body too short for %s at %d: %r" % (fmt, self.at, self.data))
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += size
        return values[0] if len(values) == 1 else values

    def byte(self): return self.take(">B")
    def boolean(self): return self.take(">B") != 0
    def int(self): return self.take(">i")
    def long(self): return self.take(">q")
    def double(self): return self.take(">d")
    def id(self): return self.take(">Q")

    def string(self):
        n = self.take(">I")
        text = self.data[self.at:self.at + n].decode("utf-8")
        self.at += n
        return text

    def value(self):
        tag = chr(self.byte())
        return tag, self.untagged(tag)

    def untagged(self, tag):
        return {"B": lambda: self.take(">b"), "C": lambda: self.take(">H"), "S": lambda: self.take(">h"),
                "I": self.int, "J": self.long, "F": lambda: self.take(">f"), "D": self.double,
                "Z": self.boolean, "V": lambda: None}.get(tag, self.id)()

    def at_end(self):
        return self.at == len(self.data)


def jstring(text):
    data = text.encode("utf-8")
    return struct.pack(">I", len(data)) + data


def oid(value):
    return struct.pack(">Q", value)


def i32(value):
    return struct.pack(">i", value)


def class_id(client, signature):
    """The reference type id of the one loaded class of the signature."""
    reply = client.ok(1, 2, jstring(signature))
    count = reply.int()
    if count != 1:
        fail("ClassesBySignature %s found %d classes" % (signature, count))
    reply.byte()
    return reply.id()


def members(client, cmd, cls):
    """The class's fields (cmd 4) by name or methods (cmd 5) by name and signature: ids."""
    reply = client.ok(2, cmd, oid(cls))
    found = {}
    for _ in range(reply.int()):
        ident, name, signature, _ = reply.int(), reply.string(), reply.string(), reply.int()
        found[name + signature if cmd == 5 else name] = ident
    return found
