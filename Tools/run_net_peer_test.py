#!/usr/bin/env python3
"""Runs one socket scenario of varne against a real peer on 127.0.0.1: the host java (as
client or server of the same Java programs), a Python datagram socket, Python's
http.server, or a Python server that watches how connections end.

Every port is chosen by the system (port 0), every wait is bounded, and each scenario
prints what it compared. Exit status 0 when everything matched.
"""
import argparse
import http.server
import os
import shlex
import socket
import subprocess
import sys
import tempfile
import threading

TIMEOUT = 600


class Runner:
    def __init__(self, options):
        self.options = options
        self.classes = os.path.join(options.work, "classes")
        os.makedirs(self.classes, exist_ok=True)
        sources = sorted(os.path.join(options.sources, f) for f in os.listdir(options.sources) if f.endswith(".java"))
        result = subprocess.run([options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib,
                                 "-d", self.classes] + sources, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit("the peer programs do not compile:\n" + result.stdout + result.stderr)

    def command(self, vm, name, args):
        if vm == "varne":
            return shlex.split(self.options.emulator) + [self.options.varne, "-cp", self.classes, name] + args
        return [self.options.java, "-XX:-ShowCodeDetailsInExceptionMessages", "-cp", self.classes, name] + args

    def environment(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("VARNE", "CLASSPATH"))}
        env["LC_ALL"] = "C"
        return env

    def run(self, vm, name, args):
        result = subprocess.run(self.command(vm, name, args), capture_output=True, text=True, timeout=TIMEOUT,
                                env=self.environment(), stdin=subprocess.DEVNULL)
        return result.returncode, result.stdout, result.stderr

    def start(self, vm, name, args):
        return subprocess.Popen(self.command(vm, name, args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, env=self.environment(), stdin=subprocess.DEVNULL)


class Checker:
    def __init__(self):
        self.failures = 0

    def equal(self, label, expected, actual):
        ok = expected == actual
        print(f"{'ok  ' if ok else 'FAIL'} {label}")
        if not ok:
            print(f"     expected: {expected!r}\n     actual:   {actual!r}")
            self.failures += 1


def echo(runner, check, server_vm, client_vm):
    server = runner.start(server_vm, "NetEchoServer", [])
    try:
        port = server.stdout.readline().strip()
        status, out, err = runner.run(client_vm, "NetEchoClient", [port])
        server_out, server_err = server.communicate(timeout=TIMEOUT)
    finally:
        if server.poll() is None:
            server.kill()
    small = sum(1 + r % 200 for r in range(1000))
    bulk = 10 * 1024 * 1024
    check.equal(f"{client_vm} client output", f"round trips 1000, wrong 0\nbulk sent {bulk}, echoed {bulk}, mismatches 0\n", out)
    check.equal(f"{client_vm} client status and stderr", (0, ""), (status, err))
    check.equal(f"{server_vm} server output", f"server echoed {small + bulk} bytes\n", server_out)
    check.equal(f"{server_vm} server status and stderr", (0, ""), (server.returncode, server_err))


def udp_peer(sock, stop):
    """Answers each datagram reversed; "big" with 3000 bytes; "quiet" not at all."""
    while not stop.is_set():
        try:
            data, source = sock.recvfrom(65536)
        except socket.timeout:
            continue
        if data == b"big":
            sock.sendto(bytes((i * 7 + 1) % 256 for i in range(3000)), source)
        elif data != b"quiet":
            sock.sendto(data[::-1], source)


def udp(runner, check):
    outputs = {}
    for vm in ("java", "varne"):
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.bind(("127.0.0.1", 0))
        sock.settimeout(0.2)
        stop = threading.Event()
        thread = threading.Thread(target=udp_peer, args=(sock, stop), daemon=True)
        thread.start()
        try:
            outputs[vm] = runner.run(vm, "NetUdpPeer", [str(sock.getsockname()[1])])
        finally:
            stop.set()
            thread.join(10)
            sock.close()
    check.equal("varne output equals the host java's", outputs["java"], outputs["varne"])
    check.equal("the peer's answers arrived", True, "got 'owt margatad'" in outputs["varne"][1])
    check.equal("the big datagram was cut", True, "big datagram cut to 100, first byte 1, bytes outside untouched 50"
                in outputs["varne"][1])


class FixedDateHandler(http.server.SimpleHTTPRequestHandler):
    """Python's file handler with a fixed date, so that two runs see the same headers."""

    def date_time_string(self, timestamp=None):
        return "Thu, 01 Jan 2026 00:00:00 GMT"

    def log_message(self, format, *args):
        pass


def http_exchange(runner, check):
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "hello.txt"), "w") as f:
            f.write("Hello over HTTP/1.0\nsecond line\n")

        def handler(*args, **kwargs):
            return FixedDateHandler(*args, directory=root, **kwargs)

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            port = str(server.server_address[1])
            for path in ("hello.txt", "missing.txt"):
                java = runner.run("java", "NetHttpGet", [port, path])
                varne = runner.run("varne", "NetHttpGet", [port, path])
                check.equal(f"GET /{path}: varne output equals the host java's", java, varne)
                check.equal(f"GET /{path}: a status line came", True, varne[1].startswith("status: HTTP/1.0 "))
        finally:
            server.shutdown()
            server.server_close()


def close_all(runner, check, embedded=False):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(5)
    listener.settimeout(TIMEOUT)
    ends = []

    def watch(connection):
        connection.settimeout(120)
        received = b""
        try:
            while True:
                chunk = connection.recv(4096)
                if not chunk:
                    ends.append((received, "end of stream"))
                    return
                received += chunk
        except ConnectionResetError:
            ends.append((received, "reset"))
        except socket.timeout:
            ends.append((received, "no end within the limit"))
        finally:
            connection.close()

    def accept_two():
        watchers = []
        for _ in range(2):
            connection, _ = listener.accept()
            t = threading.Thread(target=watch, args=(connection,))
            t.start()
            watchers.append(t)
        for t in watchers:
            t.join(150)

    acceptor = threading.Thread(target=accept_two)
    acceptor.start()
    port = str(listener.getsockname()[1])
    if embedded:
        # The embedder stays alive after the VM has ended, until its input is closed: the
        # connections must end while it still runs.
        embedder = subprocess.Popen(shlex.split(runner.options.emulator) +
                                    [os.path.join(runner.options.bin_dir, "embed_sockets"), "-cp", runner.classes,
                                     "NetLeaveOpen", port], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True, env=runner.environment())
        acceptor.join(200)
        alive = embedder.poll() is None
        out, err = embedder.communicate("", timeout=TIMEOUT)
        check.equal("the embedder still ran when the connections ended", True, alive)
        check.equal("the embedder's VM ended normally",
                    (0, "ending with two sockets open\nterminate: 1\nmain: 0\n", ""), (embedder.returncode, out, err))
    else:
        status, out, err = runner.run("varne", "NetLeaveOpen", [port])
        acceptor.join(200)
        check.equal("varne ended normally", (0, "ending with two sockets open\n", ""), (status, out, err))
    listener.close()
    check.equal("the peer saw both connections end", [(b"blocked reader\n", "end of stream"), (b"left open\n", "end of stream")],
                sorted(ends))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scenario", required=True,
                        choices=["echo_varne_server", "echo_host_server", "udp_python", "http_python", "close_all",
                                 "close_all_embedded"])
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--java", default="java")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--bin-dir", default="", help="where the embedding test programs are")
    options = parser.parse_args()
    options.work = os.path.join(options.work, options.scenario)
    runner = Runner(options)
    check = Checker()
    if options.scenario == "echo_varne_server":
        echo(runner, check, "varne", "java")
    elif options.scenario == "echo_host_server":
        echo(runner, check, "java", "varne")
    elif options.scenario == "udp_python":
        udp(runner, check)
    elif options.scenario == "http_python":
        http_exchange(runner, check)
    elif options.scenario == "close_all":
        close_all(runner, check)
    else:
        close_all(runner, check, embedded=True)
    print(f"{options.scenario}: {'FAIL' if check.failures else 'ok'}")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
