#!/usr/bin/env python3
"""java.util.zip against other implementations of the formats: what varne deflates,
gzips and zips is read by Python's zlib, gzip and zipfile, by gzip -t, zcat, unzip -t and
the host's jar tool, and what they write is read back by varne; checksums equal Python's.

    zip_interop.py --varne VARNE --ecj ECJ --classlib CLASSES --work DIR [--emulator E]

A host tool that is not installed is left out with a note; the Python checks always run."""
import argparse
import gzip
import os
import random
import shlex
import shutil
import subprocess
import sys
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def inputs():
    rng = random.Random(37)
    text = b"".join(b"line %d of some repeated text\n" % (i % 50) for i in range(3000))
    return {
        "empty": b"",
        "one": b"x",
        "text": text,
        "random": bytes(rng.getrandbits(8) for _ in range(70000)),
        "zeros": bytes(200000),
        "mixed": bytes((rng.randrange(256) if rng.random() < 0.2 else 97 + rng.randrange(5)) for _ in range(50000)),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator", default="")
    o = parser.parse_args()
    work = o.work
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    classes = os.path.join(work, "classes")
    subprocess.run([o.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", o.classlib, "-d", classes,
                    os.path.join(HERE, "ZipTool.java")], check=True)
    prefix = shlex.split(o.emulator) if o.emulator else []

    def varne(*args):
        r = subprocess.run(prefix + [o.varne, "-cp", classes, "ZipTool"] + list(args), capture_output=True,
                           timeout=600)
        if r.returncode != 0:
            failures.append("varne " + " ".join(args) + ": " + r.stderr.decode(errors="replace")[-2000:])
        return r.stdout.decode()

    def path(name):
        return os.path.join(work, name)

    def put(name, data):
        with open(path(name), "wb") as f:
            f.write(data)
        return path(name)

    def get(name):
        with open(path(name), "rb") as f:
            return f.read()

    data = inputs()
    for name, b in data.items():
        put(name, b)

    # Checksums of every input equal Python's.
    lines = varne("sums", *[path(n) for n in data]).split("\n")
    for (name, b), line in zip(data.items(), lines):
        want = "%x %x" % (zlib.crc32(b), zlib.adler32(b))
        check(line == want, f"crc32 and adler32 of {name}: {line} (python {want})")

    # Every level both ways, over each input.
    for level in range(-1, 10):
        for name, b in data.items():
            varne("deflate", str(level), path(name), path("v.z"))
            try:
                ok = zlib.decompress(get("v.z")) == b
            except zlib.error as e:
                ok = False
            check(ok, f"varne deflate level {level} of {name} inflates under python")
            put("p.z", zlib.compress(b, level))
            varne("inflate", path("p.z"), path("p.out"))
            check(get("p.out") == b, f"python deflate level {level} of {name} inflates under varne")

    # A preset dictionary both ways.
    dictionary = b"line 7 of some repeated text\nline 8 of"
    put("dict", dictionary)
    varne("deflate", "6", path("text"), path("vd.z"), path("dict"))
    d = zlib.decompressobj(zdict=dictionary)
    check(d.decompress(get("vd.z")) == data["text"], "varne deflate with a dictionary inflates under python")
    c = zlib.compressobj(6, zlib.DEFLATED, 15, 8, zlib.Z_DEFAULT_STRATEGY, dictionary)
    put("pd.z", c.compress(data["text"]) + c.flush())
    varne("inflate", path("pd.z"), path("pd.out"), path("dict"))
    check(get("pd.out") == data["text"], "python deflate with a dictionary inflates under varne")

    # gzip both ways.
    for name, b in data.items():
        varne("gzip", path(name), path(name + ".gz"))
        check(gzip.decompress(get(name + ".gz")) == b, f"varne gzip of {name} reads under python")
        if shutil.which("gzip"):
            r = subprocess.run(["gzip", "-t", path(name + ".gz")], capture_output=True)
            check(r.returncode == 0, f"gzip -t accepts varne's gzip of {name}")
            r = subprocess.run(["zcat", path(name + ".gz")], capture_output=True)
            check(r.returncode == 0 and r.stdout == b, f"zcat of varne's gzip of {name} gives the input")
        put("p.gz", gzip.compress(b))
        varne("gunzip", path("p.gz"), path("p.gunzip"))
        check(get("p.gunzip") == b, f"python gzip of {name} reads under varne")

    # A JAR written by varne: python's zipfile, unzip and jar read it.
    files = [path(n) for n in data]
    varne("zip", path("v.jar"), *files)
    with zipfile.ZipFile(path("v.jar")) as z:
        check(z.testzip() is None, "python zipfile tests varne's jar clean")
        names = z.namelist()
        check(names == ["META-INF/MANIFEST.MF"] + ["files/" + n for n in data], f"entry order {names}")
        for n, b in data.items():
            check(z.read("files/" + n) == b, f"python zipfile extracts {n} from varne's jar")
        manifest = z.read("META-INF/MANIFEST.MF").decode()
        check("Main-Class: some.Main\r\n" in manifest, "the manifest written holds Main-Class")
    if shutil.which("unzip"):
        r = subprocess.run(["unzip", "-t", path("v.jar")], capture_output=True)
        check(r.returncode == 0, "unzip -t accepts varne's jar")
    if shutil.which("jar"):
        r = subprocess.run(["jar", "tf", path("v.jar")], capture_output=True)
        check(r.returncode == 0 and r.stdout.decode().split() == names, "jar tf lists varne's jar")
        extract = path("jx")
        os.makedirs(extract)
        r = subprocess.run(["jar", "xf", path("v.jar")], cwd=extract, capture_output=True)
        same = all(open(os.path.join(extract, "files", n), "rb").read() == b for n, b in data.items())
        check(r.returncode == 0 and same, "jar xf extracts varne's jar")

        # A JAR written by the host's jar tool, read back by varne.
        src = path("src")
        os.makedirs(os.path.join(src, "dir"))
        for n, b in data.items():
            with open(os.path.join(src, "dir", n), "wb") as f:
                f.write(b)
        with open(path("manifest.txt"), "w") as f:
            f.write("Main-Class: host.Main\n")
        r = subprocess.run(["jar", "cfm", path("h.jar"), path("manifest.txt"), "-C", src, "dir"], capture_output=True)
        check(r.returncode == 0, "the host's jar tool writes a jar")
        out = varne("list", path("h.jar")).split("\n")
        with zipfile.ZipFile(path("h.jar")) as z:
            want = ["%s %d %x" % (i.filename, i.file_size, zlib.crc32(z.read(i.filename))) for i in z.infolist()]
        check(out[0] == "main-class host.Main", "varne's JarFile reads the host jar's manifest: " + out[0])
        check(out[1:1 + len(want)] == want, "varne's JarFile lists and reads every entry of the host's jar")
        stream = out[1 + len(want):]
        check(stream[0] == "main-class host.Main", "varne's JarInputStream reads the host jar's manifest")
        stream_want = [w for w in want if not w.startswith("META-INF/")]
        check(stream[1:1 + len(stream_want)] == stream_want, "varne's JarInputStream reads every entry")
    else:
        print("note: no host jar tool; its checks are left out")

    # A zip written by python's zipfile (deflated and stored), read back by varne.
    with zipfile.ZipFile(path("p.zip"), "w") as z:
        for i, (n, b) in enumerate(data.items()):
            z.writestr(n, b, compress_type=zipfile.ZIP_DEFLATED if i % 2 else zipfile.ZIP_STORED)
    out = varne("list", path("p.zip")).split("\n")
    want = ["%s %d %x" % (n, len(b), zlib.crc32(b)) for n, b in data.items()]
    check(out[0] == "main-class null" and out[1:1 + len(want)] == want, "varne reads python's zip by ZipFile")
    check(out[2 + len(want):2 + 2 * len(want)] == want, "varne reads python's zip by ZipInputStream")

    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        for f in failures[:20]:
            print("  " + f, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
