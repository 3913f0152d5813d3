"""Drives varne's Remoter status server with curl and a Python client.

RemoterProbe runs under varne with -Xremoter on a free port and a remoter.zip made here on
its class path. The test fetches the thread and class-memory XML (they must parse and name
the program's threads and classes), the heap-figure stream, members of the archive, and
checks that paths reaching outside the archive answer 404 without reading anything there,
that bad and oversized requests answer 400 and friends without echoing the request, that
50 concurrent clients each get a whole answer, that a client that never finishes its
request neither blocks others nor keeps its connection, and that the VM then ends normally.

Every wait has a generous limit; nothing depends on how fast the VM answers.
"""
import argparse
import http.client
import os
import shlex
import socket
import stat
import struct
import subprocess
import sys
import threading
import time
import xml.etree.ElementTree as ElementTree
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
LIMIT = 120.0  # seconds for any one wait (emulated runs are slow)
HEAP_MAX = 48 * 1024 * 1024
SENTINEL = b"SENTINEL-never-served-4711"
THREAD_NAMES = ["probe-worker-1", "probe-worker-2", "probe <&\"'> Gr\u00fc\u00dfe \u20ac", "main",
                "Remoter Server"]

README = b"hello from the archive\n"
STYLE = b"body { color: black; }\n"
LOGO = bytes(range(256)) * 40  # binary, compresses well
DATA_XML = b"<?xml version=\"1.0\"?><data/>\n"
HEADER = b"<html><head><title>varne</title></head><body>\n"
FOOTER = b"</body></html>\n"

failures = []


def check(what, ok, detail=""):
    if ok:
        print("ok   %s" % what)
    else:
        failures.append(what)
        print("FAIL %s %s" % (what, detail))


def fail(message):
    print("FAIL " + message)
    sys.exit(1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_fixture(work, ecj, classlib):
    classes = os.path.join(work, "classes")
    os.makedirs(classes, exist_ok=True)
    subprocess.run([ecj, "-1.6", "-proc:none", "-g", "-nowarn", "-bootclasspath", classlib, "-d", classes,
                    os.path.join(HERE, "RemoterProbe.java")], check=True)
    with zipfile.ZipFile(os.path.join(classes, "remoter.zip"), "w") as archive:
        archive.writestr("header.html", HEADER, zipfile.ZIP_DEFLATED)
        archive.writestr("footer.html", FOOTER, zipfile.ZIP_STORED)
        archive.writestr("docs/readme.txt", README, zipfile.ZIP_DEFLATED)
        archive.writestr("docs/style.css", STYLE, zipfile.ZIP_STORED)
        archive.writestr("images/logo.png", LOGO, zipfile.ZIP_DEFLATED)
        archive.writestr("data.xml", DATA_XML, zipfile.ZIP_DEFLATED)
    # Files beside the archive and above it, on the class path and off it: a request must
    # never reach them. The FIFOs would block whoever opened them for reading.
    for folder in (classes, work):
        with open(os.path.join(folder, "secret.txt"), "wb") as f:
            f.write(SENTINEL)
        fifo = os.path.join(folder, "secret.fifo")
        if not os.path.exists(fifo):
            os.mkfifo(fifo)
    return classes


class VM:
    def __init__(self, command):
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.out, self.err = [], []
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
            while text not in self.out:
                if time.time() > deadline or self.proc.poll() is not None:
                    fail("varne never printed %r; output %r, errors %r" % (text, self.out, self.err))
                self.lock.wait(0.5)

    def finish(self):
        self.proc.stdin.write(b"\n")
        self.proc.stdin.close()
        try:
            status = self.proc.wait(LIMIT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            fail("varne did not end; output %r" % self.out)
        time.sleep(0.2)
        with self.lock:
            return status, list(self.out), list(self.err)


def wait_for_server(port, address):
    deadline = time.time() + LIMIT
    while True:
        try:
            socket.create_connection((address, port), timeout=LIMIT).close()
            return
        except OSError:
            if time.time() > deadline:
                fail("no Remoter at port %d" % port)
            time.sleep(0.2)


def read_all(sock):
    data = b""
    while True:
        piece = sock.recv(65536)
        if not piece:
            return data
        data += piece


def raw_request(port, data):
    """Sends the bytes as they are and answers (status, headers text, body) of the reply."""
    with socket.create_connection(("127.0.0.1", port), timeout=LIMIT) as sock:
        sock.sendall(data)
        reply = read_all(sock)
    head, _, body = reply.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    parts = lines[0].split(" ")
    status = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else None
    return status, "\r\n".join(lines), body


def get(port, path, method="GET", host="127.0.0.1"):
    connection = http.client.HTTPConnection(host, port, timeout=LIMIT)
    connection.request(method, path)
    response = connection.getresponse()
    body = response.read()
    connection.close()
    return response.status, response.getheader("Content-Type"), response.getheader("Content-Length"), body


def curl(port, path):
    result = subprocess.run(["curl", "-s", "--path-as-is", "--max-time", str(int(LIMIT)), "-o", "-",
                             "-w", "\n%{http_code} %{content_type}", "http://127.0.0.1:%d%s" % (port, path)],
                            stdout=subprocess.PIPE, check=False)
    body, _, trailer = result.stdout.rpartition(b"\n")
    code, _, content_type = trailer.decode().partition(" ")
    return int(code), content_type, body


def thread_documents(port):
    code, content_type, body = curl(port, "/threads.xml")
    check("curl: threads.xml answers 200 text/xml", code == 200 and content_type == "text/xml",
          "%r %r" % (code, content_type))
    return body


def listening_addresses(port):
    """The local addresses of the IPv4 sockets listening at the port, from /proc/net/tcp."""
    found = []
    with open("/proc/net/tcp") as table:
        for line in table.readlines()[1:]:
            fields = line.split()
            address, _, hex_port = fields[1].partition(":")
            if fields[3] == "0A" and int(hex_port, 16) == port:
                found.append(socket.inet_ntoa(struct.pack("<I", int(address, 16))))
    return found


def check_listen_address(port, expected):
    addresses = listening_addresses(port)
    check("the server listens on %s alone" % expected, addresses == [expected], addresses)


def check_threads(port):
    body = thread_documents(port)
    try:
        root = ElementTree.fromstring(body)
    except ElementTree.ParseError as error:
        check("threads.xml is well-formed", False, "%s: %r" % (error, body[:400]))
        return
    check("threads.xml has the root ThreadView", root.tag == "ThreadView", root.tag)
    threads = {t.get("name"): t for t in root.findall("thread")}
    for name in THREAD_NAMES:
        check("threads.xml names the thread %r" % name, name in threads, sorted(threads))
    worker = threads.get("probe-worker-1")
    if worker is not None:
        check("a waiting worker is a user thread waiting on a monitor",
              worker.get("type") == "user" and worker.get("iswaiting") == "true" and
              worker.get("condname") == "java/lang/Object", worker.attrib)
        frames = [(f.get("class"), f.get("method")) for f in worker.iter("trace")]
        check("a worker's stack holds its run method", ("RemoterProbe$Worker", "run") in frames, frames)
    main = threads.get("main")
    if main is not None:
        check("the main thread is of type main with a stack ending in main",
              main.get("type") == "main" and
              [f.get("method") for f in main.iter("trace")][-1:] == ["main"], main.attrib)
    # The query is dropped; HEAD answers the headers alone.
    status, content_type, length, body = get(port, "/threads.xml?refresh=1")
    check("threads.xml?refresh=1 serves the thread document",
          status == 200 and body.startswith(b"<?xml") and b"<ThreadView>" in body and int(length) == len(body))
    status, content_type, length, body = get(port, "/threads.xml", "HEAD")
    check("HEAD of threads.xml answers its headers without a body", status == 200 and body == b"" and int(length) > 0)


def check_class_memory(port):
    status, content_type, length, body = get(port, "/memoryview_class.xml")
    check("memoryview_class.xml answers 200 text/xml with its length",
          status == 200 and content_type == "text/xml" and int(length) == len(body), (status, content_type))
    try:
        root = ElementTree.fromstring(body)
    except ElementTree.ParseError as error:
        check("memoryview_class.xml is well-formed", False, "%s: %r" % (error, body[:400]))
        return
    check("memoryview_class.xml has the root ClassView", root.tag == "ClassView", root.tag)
    instances = {i.get("name"): i for i in root.findall("instance")}
    payload = instances.get("RemoterProbe$Payload")
    check("the program's kept objects are counted",
          payload is not None and int(payload.get("count")) >= 100 and int(payload.get("size")) > 0,
          sorted(instances)[:20])
    check("native memory is named with its markup escaped", "<native>" in instances, sorted(instances)[:5])


def check_heap_stream(port):
    with socket.create_connection(("127.0.0.1", port), timeout=LIMIT) as sock:
        sock.sendall(b"GET /memory.cgi HTTP/1.0\r\n\r\n")
        data = b""
        while b"\r\n\r\n" not in data or len(data.partition(b"\r\n\r\n")[2]) < 32:
            piece = sock.recv(4096)
            if not piece:
                break
            data += piece
    head, _, body = data.partition(b"\r\n\r\n")
    check("memory.cgi answers 200 with a binary stream",
          head.startswith(b"HTTP/1.0 200 ") and b"Content-Type: application/octet-stream" in head, head)
    if len(body) < 32:
        check("memory.cgi sends two records", False, "%d bytes" % len(body))
        return
    for index in range(2):
        maximum, free, maximum2, free2 = struct.unpack(">IIII", body[16 * index:16 * index + 16])
        check("memory.cgi record %d: maximum is -Xmx and 0 < free <= maximum, each twice" % index,
              maximum == HEAP_MAX and maximum2 == maximum and free2 == free and 0 < free <= maximum,
              (maximum, free, maximum2, free2))


def check_files(port):
    cases = [
        ("/docs/readme.txt", "text/plain", README),
        ("/docs/style.css", "text/css", STYLE),
        ("/images/logo.png", "image/png", LOGO),
        ("/data.xml", "text/xml", DATA_XML),
        ("/docs/./readme.txt", "text/plain", README),
        ("/docs//readme.txt", "text/plain", README),
        ("/docs/%72eadme.txt", "text/plain", README),
    ]
    for path, content_type, expected in cases:
        status, got_type, length, body = get(port, path)
        check("%s is the archive member, %s" % (path, content_type),
              status == 200 and got_type == content_type and body == expected and int(length) == len(expected),
              (status, got_type, len(body)))
    code, content_type, body = curl(port, "/images/logo.png")
    check("curl: the binary member arrives byte for byte", code == 200 and body == LOGO, (code, len(body)))
    applet = b"<applet name=\"Profiler\""
    for path in ("/", "/index.html", "/profiler_memoryview.html"):
        status, content_type, length, body = get(port, path)
        check("%s is the page header, the applet and the page footer" % path,
              status == 200 and content_type == "text/html" and body.startswith(HEADER) and
              body.endswith(FOOTER) and applet in body, (status, body[:200]))


def check_refused_paths(port, work):
    classes = os.path.join(work, "classes")
    bad = [
        "/secret.txt",                      # beside the archive on the class path
        "/../secret.txt",
        "/docs/../../secret.txt",
        "/images/../docs/readme.txt",       # would be a member, but names a '..'
        "/images/%2e%2e/docs/readme.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E/%2e%2e/secret.txt",
        "/docs/%2e%2e/%2e%2e/secret.txt",
        "/..%2fsecret.txt",
        "/%2e%2e%2fsecret.txt",
        "/docs%5c..%5c..%5csecret.txt",
        "/docs\\..\\secret.txt",
        "/secret.fifo",
        "/../secret.fifo",
        "//etc/passwd",
        "/%2fetc/passwd",
        "/" + os.path.join(classes, "secret.txt").lstrip("/"),
        "/%00secret.txt",
        "/docs/readme.txt%00.html",
        "/docs/",
        "/docs",
        "/remoter.zip",
        "/RemoterProbe.class",
        "/missing.html",
        "/systemproperties.html",
        "/docs/README.TXT",
        "/logviewer.cgi",
        "/<script>alert(1)</script>.txt",
    ]
    for path in bad:
        request = b"GET " + path.encode("latin-1") + b" HTTP/1.0\r\n\r\n"
        status, headers, body = raw_request(port, request)
        leaked = SENTINEL in body or SENTINEL.decode() in headers
        echoed = "secret" in headers or b"secret" in body or b"script" in body or "script" in headers
        check("%r answers 404 and echoes nothing" % path, status == 404 and not leaked and not echoed,
              (status, headers, body[:100]))
    for folder in (classes, work):
        fifo = os.path.join(folder, "secret.fifo")
        try:
            fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
            os.close(fd)
            opened = True
        except OSError:
            opened = False  # ENXIO: nobody has it open for reading
        check("%s was never opened" % fifo, not opened)


def check_bad_requests(port):
    long_target = b"/" + b"a" * 5000
    many_headers = b"".join(b"X-Header-%d: %s\r\n" % (i, b"v" * 70) for i in range(200))
    cases = [
        ("a request line longer than its bound", b"GET " + long_target + b" HTTP/1.0\r\n\r\n", 400),
        ("a request line without its end, longer than its bound", b"GET " + long_target, 400),
        ("a head with too many header lines", b"GET /threads.xml HTTP/1.0\r\n" + many_headers + b"\r\n", 400),
        ("a POST", b"POST /threads.xml HTTP/1.0\r\nContent-Length: 3\r\n\r\nabc", 501),
        ("a lower-case method", b"get /threads.xml HTTP/1.0\r\n\r\n", 400),
        ("a request line without a version", b"GET /threads.xml\r\n\r\n", 400),
        ("a version that is no HTTP version", b"GET /threads.xml FTP/1.0\r\n\r\n", 400),
        ("HTTP/2.0", b"GET /threads.xml HTTP/2.0\r\n\r\n", 505),
        ("a target in absolute form", b"GET http://127.0.0.1/threads.xml HTTP/1.0\r\n\r\n", 400),
        ("a broken percent escape", b"GET /docs/%zzreadme.txt HTTP/1.0\r\n\r\n", 400),
        ("a target with a control byte", b"GET /docs/\x01readme.txt HTTP/1.0\r\n\r\n", 400),
    ]
    for what, request, expected in cases:
        status, headers, body = raw_request(port, request)
        echoed = b"aaaa" in body or "aaaa" in headers or b"X-Header" in body or b"abc" in body
        check("%s answers %d and echoes nothing" % (what, expected), status == expected and not echoed,
              (status, headers[:200], body[:100]))
    status, content_type, length, body = get(port, "/threads.xml")
    check("the server answers after the bad requests", status == 200)


def check_concurrent_clients(port):
    results = [None] * 50

    def client(index):
        try:
            path = "/threads.xml" if index % 2 == 0 else "/images/logo.png"
            status, content_type, length, body = get(port, path)
            complete = int(length) == len(body)
            if path == "/threads.xml":
                complete = complete and ElementTree.fromstring(body).tag == "ThreadView"
            else:
                complete = complete and body == LOGO
            results[index] = status == 200 and complete
        except Exception as error:  # a failed client is reported, not raised on its thread
            results[index] = repr(error)

    threads = [threading.Thread(target=client, args=(i,)) for i in range(50)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(LIMIT * 2)
    bad = [(i, r) for i, r in enumerate(results) if r is not True]
    check("50 concurrent clients each get a complete answer", not bad, bad[:5])


def check_slow_client(port):
    slow = socket.create_connection(("127.0.0.1", port), timeout=LIMIT * 2)
    slow.sendall(b"GET /threads.xml HTTP/1.0\r\nHost: 127.0.0.1\r\n")  # the empty line never comes
    status, content_type, length, body = get(port, "/docs/readme.txt")
    check("a client that never finishes its request does not block another",
          status == 200 and body == README)
    reply = read_all(slow)  # the server's time-out ends it; the socket's own limit is far beyond
    slow.close()
    check("the slow client is answered 408 and dropped", reply.startswith(b"HTTP/1.0 408 "), reply[:100])


def check_named_address(args, classes):
    """-Xremoter:<port>,address=<a.b.c.d> listens on that address instead."""
    port = free_port()
    address = "127.0.0.2"
    vm = VM(shlex.split(args.emulator) + [args.varne, "-Xremoter:%d,address=%s" % (port, address), "-cp", classes,
                                          "RemoterProbe"])
    try:
        vm.wait_for_line("ready")
        wait_for_server(port, address)
        check_listen_address(port, address)
        status, _, _, body = get(port, "/docs/readme.txt", host=address)
        check("the server at the named address serves", status == 200 and body == README)
        status, out, err = vm.finish()
    finally:
        if vm.proc.poll() is None:
            vm.proc.kill()
    check("the VM with the named address ends normally", status == 0 and err == [], (status, err))


def check_port_taken(args, classes):
    """A port another socket holds: the message, and the program runs on without the server."""
    with socket.socket() as holder:
        holder.bind(("127.0.0.1", 0))
        holder.listen(1)
        port = holder.getsockname()[1]
        vm = VM(shlex.split(args.emulator) + [args.varne, "-Xremoter:%d" % port, "-cp", classes, "RemoterProbe"])
        try:
            vm.wait_for_line("ready")
            status, out, err = vm.finish()
        finally:
            if vm.proc.poll() is None:
                vm.proc.kill()
    check("a taken port is reported and the program runs on",
          status == 0 and out == ["Remoter: Failed to bind server socket.", "ready", "done 100"] and err == [],
          (status, out, err))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator", default="")
    args = parser.parse_args()
    classes = make_fixture(args.work, args.ecj, args.classlib)
    port = free_port()
    command = shlex.split(args.emulator) + [args.varne, "-Xmx48m", "-Xremoter:%d" % port, "-cp", classes,
                                            "RemoterProbe"]
    vm = VM(command)
    try:
        vm.wait_for_line("ready")
        wait_for_server(port, "127.0.0.1")
        check_listen_address(port, "127.0.0.1")
        check_threads(port)
        check_class_memory(port)
        check_heap_stream(port)
        check_files(port)
        check_refused_paths(port, args.work)
        check_bad_requests(port)
        check_concurrent_clients(port)
        check_slow_client(port)
        status, out, err = vm.finish()
    finally:
        if vm.proc.poll() is None:
            vm.proc.kill()
    check("the VM ends normally after serving", status == 0 and out == ["ready", "done 100"] and err == [],
          (status, out, err))
    check_named_address(args, classes)
    check_port_taken(args, classes)
    if failures:
        print("%d check(s) failed" % len(failures))
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()
