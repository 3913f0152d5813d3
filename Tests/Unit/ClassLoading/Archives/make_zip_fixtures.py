#!/usr/bin/env python3
"""Writes the JAR and ZIP fixture archives of the ClassLoading unit tests.

Usage: make_zip_fixtures.py OUTPUT_DIR [JAR_TOOL]

From one small tree (classes in packages and in the default package, resources, an empty
file, a large compressible file, a manifest) it writes:
  stored.zip, deflated.zip     Python's zipfile, every member stored / deflated, with
                               directory members and a member named with '\\' separators
  comment.zip                  deflated, with an archive comment of 65535 bytes
  prefixed.zip                 deflated.zip behind 100 bytes of data (a self-extracting
                               prefix): refused
  bzip2.zip                    one member with compression method 12: refused
  small.zip                    three short members, stored and deflated, in a directory
                               and at the top: the archive that the hostile-archive
                               tests cut and damage byte by byte
  longest.zip                  names whose directory and simple name are 1023 bytes each
  toolong.zip, toolongdir.zip  a simple name / a directory of 1024 bytes: refused, since
                               the directory cannot hold the name whole
  method6.zip                  stored.zip with one central header's method set to 6: refused
  tool.jar                     the host jar tool's archive of the tree with a manifest
                               whose long Main-Class the tool wraps at 72 bytes (only
                               when a jar tool is given; tool.mainclass holds the value)
and for each archive NAME.list: one line per member, "<member name>\t<tree file>", the
file whose bytes the member must read back as. tree/ holds the files.
"""

import os
import random
import struct
import subprocess
import sys
import zipfile

MAIN_CLASS = ("org.example.application.with.a.rather.long.package.name.that.wraps."
              "manifest.lines.EntryPoint")
MANIFEST = ("Manifest-Version: 1.0\r\nMain-Class: fixture.Main\r\n"
            "Main-Class-Args: one \"two three\" four\r\n\r\n")


def tree_files():
    rnd = random.Random(1234)
    noise = bytes(rnd.randrange(256) for _ in range(3000))
    text = "".join("line %d of the large resource\n" % i for i in range(8000)).encode()
    return {
        "a/b/Hello.class": b"\xca\xfe\xba\xbe" + noise,
        "a/b/res.txt": b"resource in a/b\n" * 40,
        "a/Other.class": b"\xca\xfe\xba\xbe" + noise[::-1],
        "Top.class": b"\xca\xfe\xba\xbe top",
        "top.txt": b"top level resource\n",
        "data/empty.txt": b"",
        "data/big.txt": text,
        "data/noise.bin": bytes(rnd.randrange(256) for _ in range(70000)),
        "META-INF/MANIFEST.MF": MANIFEST.encode(),
    }


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_list(out, name, members):
    with open(os.path.join(out, name + ".list"), "w") as f:
        for member, source in members:
            f.write("%s\t%s\n" % (member, source))


def zip_tree(path, files, method, comment=b"", extra=()):
    with zipfile.ZipFile(path, "w", method) as z:
        z.writestr(zipfile.ZipInfo("a/"), b"")
        z.writestr(zipfile.ZipInfo("a/b/"), b"")
        for name in sorted(files):
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, files[name])
        for name, data in extra:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, data)
        z.comment = comment


def set_first_method(data, method):
    """The central header of the first member with data gets another method."""
    data = bytearray(data)
    at = data.find(b"PK\x01\x02")
    while at >= 0:
        name_length = struct.unpack_from("<H", data, at + 28)[0]
        name = bytes(data[at + 46: at + 46 + name_length])
        if not name.endswith(b"/"):
            struct.pack_into("<H", data, at + 10, method)
            return bytes(data)
        at = data.find(b"PK\x01\x02", at + 4)
    raise SystemExit("no member")


def main():
    out = sys.argv[1]
    jar_tool = sys.argv[2] if len(sys.argv) > 2 else ""
    files = tree_files()
    tree = os.path.join(out, "tree")
    for name, data in files.items():
        write(os.path.join(tree, name), data)
    members = [(name, name) for name in sorted(files)]
    backslash = ("win\\dir\\x.txt", "data/empty.txt")

    zip_tree(os.path.join(out, "stored.zip"), files, zipfile.ZIP_STORED)
    write_list(out, "stored.zip", members)
    zip_tree(os.path.join(out, "deflated.zip"), files, zipfile.ZIP_DEFLATED,
             extra=[(backslash[0], files[backslash[1]] + b"backslash")])
    write(os.path.join(tree, "backslash.txt"), files[backslash[1]] + b"backslash")
    write_list(out, "deflated.zip", members + [("win/dir/x.txt", "backslash.txt")])
    zip_tree(os.path.join(out, "comment.zip"), files, zipfile.ZIP_DEFLATED,
             comment=bytes((i * 7) & 0xFF for i in range(65535)))
    write_list(out, "comment.zip", members)

    with zipfile.ZipFile(os.path.join(out, "small.zip"), "w") as z:
        z.writestr(zipfile.ZipInfo("p/"), b"")
        z.writestr(zipfile.ZipInfo("p/A.class", date_time=(2020, 1, 1, 0, 0, 0)),
                   b"\xca\xfe\xba\xbe small class", compress_type=zipfile.ZIP_STORED)
        z.writestr(zipfile.ZipInfo("p/r.txt", date_time=(2020, 1, 1, 0, 0, 0)),
                   b"deflated " * 20, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr(zipfile.ZipInfo("t.txt", date_time=(2020, 1, 1, 0, 0, 0)),
                   b"top", compress_type=zipfile.ZIP_STORED)
    write(os.path.join(tree, "small/A.class"), b"\xca\xfe\xba\xbe small class")
    write(os.path.join(tree, "small/r.txt"), b"deflated " * 20)
    write(os.path.join(tree, "small/t.txt"), b"top")
    write_list(out, "small.zip", [("p/A.class", "small/A.class"), ("p/r.txt", "small/r.txt"),
                                  ("t.txt", "small/t.txt")])

    longest = "d" * 1022 + "/" + "n" * 1019 + ".txt"
    with zipfile.ZipFile(os.path.join(out, "longest.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(longest, b"longest names")
    write(os.path.join(tree, "longest.txt"), b"longest names")
    write_list(out, "longest.zip", [(longest, "longest.txt")])
    with zipfile.ZipFile(os.path.join(out, "toolong.zip"), "w") as z:
        z.writestr("ok.txt", b"ok")
        z.writestr("d/" + "n" * 1020 + ".txt", b"too long")
    with zipfile.ZipFile(os.path.join(out, "toolongdir.zip"), "w") as z:
        z.writestr("ok.txt", b"ok")
        z.writestr("d" * 1023 + "/x.txt", b"too long")

    with open(os.path.join(out, "deflated.zip"), "rb") as f:
        deflated = f.read()
    write(os.path.join(out, "prefixed.zip"), b"#!/bin/sh\n" + b"x" * 90 + deflated)
    with open(os.path.join(out, "stored.zip"), "rb") as f:
        stored = f.read()
    write(os.path.join(out, "method6.zip"), set_first_method(stored, 6))
    with zipfile.ZipFile(os.path.join(out, "bzip2.zip"), "w", zipfile.ZIP_STORED) as z:
        z.writestr("plain.txt", b"plain")
        z.writestr(zipfile.ZipInfo("packed.txt"), b"bzip2 " * 100,
                   compress_type=zipfile.ZIP_BZIP2)

    if jar_tool:
        manifest = os.path.join(out, "tool-manifest.txt")
        write(manifest, ("Main-Class: %s\nClass-Path: lib/one.jar lib/two.jar\n"
                         % MAIN_CLASS).encode())
        jar = os.path.join(out, "tool.jar")
        if os.path.exists(jar):
            os.remove(jar)
        names = sorted(n for n in files if not n.startswith("META-INF/"))
        subprocess.run([jar_tool, "cfm", jar, manifest] + names, cwd=tree, check=True)
        write(os.path.join(out, "tool.mainclass"), MAIN_CLASS.encode())
        write_list(out, "tool.jar", [(n, n) for n in names])
    write(os.path.join(out, "fixtures.stamp"), b"")


if __name__ == "__main__":
    main()
