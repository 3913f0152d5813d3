#!/usr/bin/env python3
"""Object serialization of varne against the host java, both ways: the corpus of
SerialCorpus.java written by each VM gives the same bytes, each VM reads what the other
wrote and prints the same graph, both compute the same serial version UIDs, and hostile
streams (cut anywhere, bad class descriptors, huge lengths, wrong UIDs, bad handles and
type codes) end in the same exception classes on both, with no serializable class's
constructor run.

    serial_interop.py --varne VARNE --ecj ECJ --classlib CLASSES --work DIR [--emulator E]

Without a host java and javac the test reports itself skipped (status 77)."""
import argparse
import os
import shlex
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HEAP = "-Xmx64m"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("--varne", "--ecj", "--classlib", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--emulator", default="")
    o = parser.parse_args()
    if not shutil.which("java") or not shutil.which("javac"):
        print("no host java: skipped")
        return 77
    work = o.work
    shutil.rmtree(work, ignore_errors=True)
    host_classes, varne_classes = os.path.join(work, "host"), os.path.join(work, "varne")
    source = os.path.join(HERE, "SerialCorpus.java")
    subprocess.run(["javac", "-nowarn", "-d", host_classes, source], check=True)
    subprocess.run([o.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", o.classlib, "-d", varne_classes, source],
                   check=True)
    prefix = shlex.split(o.emulator) if o.emulator else []
    env = dict(os.environ, LC_ALL="C")

    def host(*args):
        return subprocess.run(["java", HEAP, "-cp", host_classes, "SerialCorpus"] + list(args), capture_output=True,
                              text=True, env=env, timeout=900)

    def varne(*args):
        return subprocess.run(prefix + [o.varne, HEAP, "-cp", varne_classes, "SerialCorpus"] + list(args),
                              capture_output=True, text=True, timeout=900)

    failures = []

    def check(ok, what, detail=""):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)
            if detail:
                print(detail[-3000:])

    h, v = host("suids"), varne("suids")
    check(h.returncode == 0 and h.stdout == v.stdout, "serial version UIDs and fields equal the host's",
          h.stdout + "\n---\n" + v.stdout + v.stderr)

    hfile, vfile = os.path.join(work, "host.ser"), os.path.join(work, "varne.ser")
    host("write", hfile)
    r = varne("write", vfile)
    check(r.returncode == 0, "varne writes the corpus", r.stderr)
    hbytes, vbytes = open(hfile, "rb").read(), open(vfile, "rb").read()
    at = next((i for i in range(min(len(hbytes), len(vbytes))) if hbytes[i] != vbytes[i]), None)
    check(hbytes == vbytes, f"the corpus written by varne has the host's bytes ({len(hbytes)} bytes)",
          f"first difference at {at}: host {hbytes[at - 20:at + 20] if at else ''} varne {vbytes[at - 20:at + 20] if at else ''}")

    reference = host("read", hfile)
    check(reference.returncode == 0, "the host reads its own corpus", reference.stderr)
    r = varne("read", hfile)
    check(r.returncode == 0 and r.stdout == reference.stdout, "varne reads the host's corpus as the host does",
          r.stdout + r.stderr)
    r = host("read", vfile)
    check(r.returncode == 0 and r.stdout == reference.stdout, "the host reads varne's corpus as it reads its own",
          r.stdout + r.stderr)

    # Hostile streams, all read in one run of each VM.
    hostile = os.path.join(work, "hostile")
    os.makedirs(hostile)
    files = []

    def put(name, data):
        path = os.path.join(hostile, name)
        with open(path, "wb") as f:
            f.write(data)
        files.append(path)

    cuts = list(range(0, 1200)) + list(range(1200, len(hbytes), 61))
    for cut in cuts:
        put(f"cut{cut:05d}", hbytes[:cut])

    def patched(name, old, new, count=1):
        if old not in hbytes:
            failures.append(f"fixture {name}: pattern not found")
            return
        put(name, hbytes.replace(old, new, count))

    node = b"\x00\x04Node"
    i = hbytes.index(node) + len(node)
    suid, flags = hbytes[i:i + 8], hbytes[i + 8]
    put("wrong-uid", hbytes[:i] + bytes([suid[0] ^ 1]) + suid[1:] + hbytes[i + 8:])
    put("flags-conflict", hbytes[:i + 8] + bytes([flags | 0x04]) + hbytes[i + 9:])
    put("enum-flag-with-uid", hbytes[:i + 8] + bytes([flags | 0x10]) + hbytes[i + 9:])
    put("no-flags", hbytes[:i + 8] + bytes([0]) + hbytes[i + 9:])
    put("negative-field-count", hbytes[:i + 9] + b"\xff\xff" + hbytes[i + 11:])
    put("bad-field-typecode", hbytes[:i + 11] + b"X" + hbytes[i + 12:])
    patched("class-not-found", node, b"\x00\x04Nodf")
    longs = b"\x00\x02[J"
    j = hbytes.index(longs)
    k = hbytes.index(b"xp", j) + 2
    for name, length in (("huge-array", 0x7fffffff), ("large-array", 0x00100000), ("negative-array", 0xffffffff)):
        put(name, hbytes[:k] + struct.pack(">I", length) + hbytes[k + 4:])
    strings = hbytes.index(b"\x7c")  # the first long string record
    put("huge-long-string", hbytes[:strings + 1] + struct.pack(">Q", 1 << 40) + hbytes[strings + 9:])
    put("negative-long-string", hbytes[:strings + 1] + struct.pack(">q", -5) + hbytes[strings + 9:])
    first_object = hbytes.index(b"\x73", 8)
    put("bad-type-code", hbytes[:first_object] + b"\x20" + hbytes[first_object + 1:])
    ref = hbytes.index(b"\x71\x00\x7e")
    put("bad-handle", hbytes[:ref + 1] + b"\x00\x7e\x7f\xff" + hbytes[ref + 5:])
    put("negative-handle", hbytes[:ref + 1] + b"\x80\x00\x00\x00" + hbytes[ref + 5:])
    put("bad-magic", b"\xac\xee" + hbytes[2:])
    put("bad-version", hbytes[:2] + b"\x00\x04" + hbytes[4:])
    put("end-block-at-top", hbytes[:first_object] + b"\x78" + hbytes[first_object:])

    h, v = host("hostile", *files), varne("hostile", *files)
    check(h.returncode == 0, "the host reads the hostile streams", h.stderr)
    check(v.returncode == 0, "varne reads the hostile streams without a crash", v.stderr)
    hl, vl = h.stdout.splitlines(), v.stdout.splitlines()
    differ = [f"{a}  |  varne: {b}" for a, b in zip(hl, vl) if a != b]
    check(len(hl) == len(vl) and not differ, f"{len(files)} hostile streams end as on the host",
          "\n".join(differ[:40]) + f"\n({len(differ)} differ)")
    check(vl and vl[-1] == "serializable constructors run: 0", "no serializable class's constructor ran: " + (vl[-1] if vl else ""))

    # Arrays nested 200,000 deep: the reader's recursion ends in StackOverflowError on both.
    name = b"[Ljava.lang.Object;"
    desc = b"\x72" + struct.pack(">H", len(name)) + name + bytes.fromhex("90ce589f1073296c") + b"\x02\x00\x00\x78\x70"
    deep = bytearray(bytes.fromhex("aced0005"))
    for level in range(200000):
        deep += b"\x75" + (desc if level == 0 else bytes.fromhex("71007e0000")) + b"\x00\x00\x00\x01"
    deep += b"\x70"
    deep_file = os.path.join(work, "deep.ser")
    with open(deep_file, "wb") as f:
        f.write(deep)
    h, v = host("one", deep_file), varne("one", deep_file)
    check(v.returncode == 0 and h.stdout == v.stdout, "arrays nested 200,000 deep end as on the host: " + v.stdout.strip(),
          h.stdout + v.stdout + v.stderr)

    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
