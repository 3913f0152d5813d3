#!/usr/bin/env python3
"""Tests of Tools/kep_writer.py: archives are read back by a small reader written here
independently of the writer, packed classes are decoded and compared with their class
files, and inputs the format cannot hold are refused.

Environment: KEP_WRITER (the tool), KEP_CLASSES_DIR (compiled class library),
KEP_SYSTEM_ARCHIVE (the System.kep of the build, optional).
"""

import importlib.util
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

WRITER = os.environ.get("KEP_WRITER") or os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "Tools", "kep_writer.py")
CLASSES = os.environ.get("KEP_CLASSES_DIR", "")
SYSTEM = os.environ.get("KEP_SYSTEM_ARCHIVE", "")

module_spec = importlib.util.spec_from_file_location("kep_writer", WRITER)
kep = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(kep)


# ---------------------------------------------------------------- independent reader


class Bytes:
    def __init__(self, data, pos=0):
        self.data, self.pos = data, pos

    def take(self, n):
        assert self.pos + n <= len(self.data), "read past the end"
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def u1(self):
        return self.take(1)[0]

    def u2(self):
        return struct.unpack(">H", self.take(2))[0]

    def u4(self):
        return struct.unpack(">I", self.take(4))[0]

    def varint(self):
        value, shift = 0, 0
        while True:
            b = self.u1()
            value |= (b & 0x7F) << shift
            shift += 7
            if not b & 0x80:
                return value

    def text(self):
        end = self.data.index(b"\0", self.pos)
        out = self.data[self.pos:end]
        self.pos = end + 1
        return out


def read_archive(data):
    """{version, entries: [(full name, is class, bytes)] in TOC order}."""
    tag, toc_offset, toc_size = struct.unpack(">III", data[:12])
    assert tag in (0x5AB0ACCA, 0x5AB0ACCB)
    inflater = zlib.decompressobj(-15)
    toc = inflater.decompress(data[toc_offset:]) + inflater.flush()
    assert inflater.eof and not inflater.unused_data
    assert len(toc) == toc_size
    r = Bytes(toc)
    packages = [r.text().decode() for _ in range(r.u2())]
    count = r.u2()
    entries, package = [], 0
    while len(entries) < count:
        name = r.text().decode()
        if not name:
            package += 1
            continue
        offset = r.varint()
        full = packages[package] + "/" + name if packages[package] else name
        h = Bytes(data, offset)
        flag = h.u1()
        size = h.varint()
        storage = flag & 0x7F
        if storage == 1:
            full_size = h.varint()
            assert h.pos - offset <= 10
            body = zlib.decompress(h.take(size), -15)
            assert len(body) == full_size
        else:
            assert storage == 0
            body = h.take(size)
        entries.append((full, bool(flag & 0x80), body))
    return {"version": tag - 0x5AB0ACCA, "entries": entries}


def read_constpool(body, version):
    r = Bytes(body)
    integers = [r.u4() for _ in range(r.u2())] if version else []
    strings = [None] + [r.text() for _ in range(r.u2() - 1)]
    assert r.pos == len(body)
    return strings, integers


# ---------------------------------------------------------------- class-file model


def class_model(data, version):
    """What a packed class must carry, taken from the class file."""
    r = Bytes(data)
    assert r.u4() == 0xCAFEBABE
    r.u4()
    n = r.u2()
    raw = [None] * n
    i = 1
    while i < n:
        tag = r.u1()
        if tag == 1:
            raw[i] = (1, r.take(r.u2()))
        elif tag in (7, 8):
            raw[i] = (tag, r.u2())
        elif tag in (3, 4):
            raw[i] = (tag, r.u4())
        elif tag in (5, 6):
            raw[i] = (tag, r.u4(), r.u4())
            i += 1
        else:
            raw[i] = (tag, r.u2(), r.u2())
        i += 1
    cp = {}
    for k, e in enumerate(raw):
        if e is None:
            continue
        if e[0] == 1:
            cp[k] = (8, e[1])
        elif e[0] == 8:
            cp[k] = (8, raw[e[1]][1])
        elif e[0] == 7:
            cp[k] = (7, raw[e[1]][1])
        else:
            cp[k] = e

    def utf(index):
        return raw[index][1]

    def attrs():
        out = {}
        for _ in range(r.u2()):
            name = utf(r.u2()).decode()
            out[name] = r.take(r.u4())
        return out

    def signature(a):
        if version == 0 or "Signature" not in a:
            return None
        return struct.unpack(">H", a["Signature"])[0]

    def mask(access, bits):
        return access & bits if version == 0 else access

    model = {"cp": cp, "n": n}
    model["access"] = mask(r.u2(), 0x6FF)
    model["this"], model["super"] = r.u2(), r.u2()
    model["interfaces"] = [r.u2() for _ in range(r.u2())]
    fields = []
    for _ in range(r.u2()):
        access, name, desc = r.u2(), r.u2(), r.u2()
        a = attrs()
        const = struct.unpack(">H", a["ConstantValue"])[0] if "ConstantValue" in a else None
        fields.append((mask(access, 0x6FF), name, desc, const, signature(a)))
    methods = []
    for _ in range(r.u2()):
        access, name, desc = r.u2(), r.u2(), r.u2()
        a = attrs()
        code = None
        if "Code" in a:
            c = Bytes(a["Code"])
            stack, locals_, length = c.u2(), c.u2(), c.u4()
            body = c.take(length)
            handlers = [(c.u2(), c.u2(), c.u2(), c.u2()) for _ in range(c.u2())]
            lines, variables = [], []
            for _ in range(c.u2()):
                aname = raw[c.u2()][1].decode()
                ab = Bytes(c.take(c.u4()))
                if aname == "LineNumberTable":
                    lines += [(ab.u2(), ab.u2()) for _ in range(ab.u2())]
                elif aname == "LocalVariableTable":
                    variables += [tuple(ab.u2() for _ in range(5)) for _ in range(ab.u2())]
            code = (stack, locals_, body, handlers, lines, variables)
        exceptions = None
        if "Exceptions" in a:
            e = Bytes(a["Exceptions"])
            exceptions = [e.u2() for _ in range(e.u2())]
        methods.append((mask(access, 0x53F), name, desc, code, exceptions, signature(a)))
    model["fields"], model["methods"] = fields, methods
    model["source"] = None
    top = attrs()
    if "SourceFile" in top:
        model["source"] = struct.unpack(">H", top["SourceFile"])[0]
    model["signature"] = signature(top)
    for name in top:
        # Deprecation and annotations of the class itself (the annotation types' own
        # meta-annotations, deprecated classes) are carried but not compared, as for members.
        assert name in ("SourceFile", "Signature", "InnerClasses", "EnclosingMethod", "Deprecated",
                        "RuntimeVisibleAnnotations", "RuntimeInvisibleAnnotations"), name
    return model


def skip_element_value(r):
    tag = chr(r.u1())
    if tag == "e":
        r.varint()
        r.varint()
    elif tag == "[":
        for _ in range(r.varint()):
            skip_element_value(r)
    else:
        r.varint()


def skip_member_annotations(r, version, extras):
    """Steps over a class's or member's visible and invisible annotation lists (compiler-only
    annotations such as SuppressWarnings land there); the model does not compare them."""
    if not version:
        return
    for bit in (0x8, 0x10):
        if extras & bit:
            for _ in range(r.varint()):
                r.varint()
                for _ in range(r.varint()):
                    r.varint()
                    skip_element_value(r)


def decode_packed(data, version, strings, integers):
    """The same model, decoded from the packed form."""
    r = Bytes(data)
    n = r.varint()
    cp = {}
    i = 1
    while i < n:
        tag = r.u1()
        for _ in range(r.varint()):
            if tag in (1, 7):
                if r.data[r.pos] == 0:
                    r.u1()
                    value = r.take(r.varint())
                else:
                    value = r.text()
                cp[i] = (8 if tag == 1 else 7, value)
            elif tag in (14, 15):
                cp[i] = (7 if tag == 14 else 8, strings[r.varint()])
            elif tag == 3:
                cp[i] = (3, r.varint())
            elif tag == 4:
                cp[i] = (4, r.u4())
            elif tag in (5, 6):
                cp[i] = (tag, r.u4(), r.u4())
                i += 1
            elif tag in (9, 10, 11, 12):
                cp[i] = (tag, r.varint(), r.varint())
            else:
                raise AssertionError("stream tag %d" % tag)
            i += 1
    assert i == n, "runs fill the pool exactly"

    def flags(bits):
        f = r.varint()
        if version == 0:
            return f & bits, f
        word = integers[f]
        return word >> 16, word & 0xFFFF

    model = {"cp": cp, "n": n}
    access, extras = flags(0x6FF)
    model["access"] = access
    model["this"], model["super"] = r.varint(), r.varint()
    has_source = extras & (0x100 if version == 0 else 0x400)
    model["source"] = r.varint() if has_source else None
    model["signature"] = r.varint() if version and extras & 0x2 else None
    skip_member_annotations(r, version, extras)
    model["interfaces"] = [r.varint() for _ in range(r.varint())]
    fields = []
    for _ in range(r.varint()):
        access, extras = flags(0x6FF)
        name, desc = r.varint(), r.varint()
        const = r.varint() if extras & 0x100 else None
        sig = r.varint() if version and extras & 0x2 else None
        skip_member_annotations(r, version, extras)
        fields.append((access, name, desc, const, sig))
    methods = []
    for _ in range(r.varint()):
        access, extras = flags(0x53F)
        name, desc = r.varint(), r.varint()
        code = exceptions = None
        if extras & (0x40 if version == 0 else 0x100):
            flag = r.u1()
            stack, locals_, length = r.varint(), r.varint(), r.varint()
            body = r.take(length)
            tables = []
            for bit, width in ((1, 4), (2, 2), (4, 5)):
                rows = []
                if flag & bit:
                    rows = [tuple(r.varint() for _ in range(width)) for _ in range(r.varint())]
                tables.append(rows)
            code = (stack, locals_, body, tables[0], tables[1], tables[2])
        if extras & (0x80 if version == 0 else 0x200):
            exceptions = [r.varint() for _ in range(r.varint())]
        sig = r.varint() if version and extras & 0x2 else None
        skip_member_annotations(r, version, extras)
        methods.append((access, name, desc, code, exceptions, sig))
    model["fields"], model["methods"] = fields, methods
    assert r.pos == len(data), "nothing after the methods"
    return model


# ---------------------------------------------------------------- tests


def write_tree(root, files):
    for name, data in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(data)


class ArchiveRoundTrip(unittest.TestCase):
    FILES = {
        "a/b/one.txt": b"one" * 100,
        "a/b/two.bin": bytes(range(256)),
        "a/c.txt": b"",
        "top.txt": b"top level",
        "a/b/Cls.class": b"\xca\xfe\xba\xbenot really a class",
    }

    def test_plain_trees_read_back_in_both_versions(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, self.FILES)
            for version in (0, 1):
                archive = read_archive(kep.pack_tree(root, version, plain=True,
                                                     manifest=b"Main-Class: x\n"))
                self.assertEqual(archive["version"], version)
                got = {(name, is_class): body for name, is_class, body in archive["entries"]}
                expected = {(n, False): d for n, d in self.FILES.items() if not n.endswith(".class")}
                expected[("a/b/Cls", True)] = self.FILES["a/b/Cls.class"]
                expected[("META-INF/MANIFEST.MF", False)] = b"Main-Class: x\n"
                self.assertEqual(got, expected)

    def test_entries_are_deflated_only_when_smaller(self):
        archive = kep.build_archive([("big", False, b"z" * 1000), ("rnd", False, os.urandom(64))])
        tag, toc_offset, _ = struct.unpack(">III", archive[:12])
        self.assertEqual(archive[12] & 0x7F, 1, "compressible data is deflated")
        second = archive.index(b"\x00\x40", 13)  # stored flag 0, varint 64
        self.assertEqual(archive[second + 2:second + 66], read_archive(archive)["entries"][1][2])

    def test_runs_end_with_the_last_entry(self):
        archive = kep.build_archive([("p/a", False, b"1"), ("q/b", False, b"2"), ("r", False, b"3")])
        toc = zlib.decompress(archive[struct.unpack(">I", archive[4:8])[0]:], -15)
        # packages "", p, q; runs: "r" + terminator, "a" + terminator, "b" (last, no terminator)
        self.assertEqual(toc, b"\x00\x03\x00p\x00q\x00\x00\x03r\x00\x0c\x00a\x00\x0f\x00b\x00\x12")

    def test_preload_member_holds_the_class_files(self):
        if not CLASSES:
            self.skipTest("no class library")
        archive = read_archive(kep.pack_tree(CLASSES, 1, preload=["java/lang/Object"]))
        member = dict(((n, c), b) for n, c, b in archive["entries"])[("!$*01", False)]
        with open(os.path.join(CLASSES, "java/lang/Object.class"), "rb") as handle:
            self.assertEqual(member, b"\x00\x00\x00\x01" + handle.read())


@unittest.skipUnless(CLASSES, "KEP_CLASSES_DIR not set")
class PackedClasses(unittest.TestCase):
    def check(self, archive_bytes, version):
        archive = read_archive(archive_bytes)
        self.assertEqual(archive["version"], version)
        entries = {(n, c): b for n, c, b in archive["entries"]}
        strings, integers = read_constpool(entries[("constpool", False)], version)
        classes = kep.collect_tree(CLASSES)[0]
        packed = {n: b for (n, c), b in entries.items() if c}
        self.assertEqual(set(packed), set(classes))
        shared_rows_used = set()
        for name, data in classes.items():
            with self.subTest(name=name, version=version):
                want = class_model(data, version)
                got = decode_packed(packed[name], version, strings, integers)
                self.assertEqual(got, want)
                for index, entry in got["cp"].items():
                    if entry[0] in (7, 8) and entry[1] in strings:
                        shared_rows_used.add(entry[1])
        self.assertTrue(shared_rows_used, "strings shared across classes use the table")

    def test_both_versions_decode_to_their_class_files(self):
        for version in (0, 1):
            self.check(kep.pack_tree(CLASSES, version), version)

    @unittest.skipUnless(SYSTEM and os.path.exists(SYSTEM), "no System.kep")
    def test_system_kep_decodes_to_the_class_library(self):
        with open(SYSTEM, "rb") as handle:
            self.check(handle.read(), 1)


def minimal_class(extra_pool=b"", extra_count=0):
    """A class file of a class "C" extending java/lang/Object, no members."""
    pool = (b"\x01\x00\x01C" + b"\x07\x00\x01" + b"\x01\x00\x10java/lang/Object" +
            b"\x07\x00\x03" + extra_pool)
    return (b"\xca\xfe\xba\xbe\x00\x00\x00\x32" + struct.pack(">H", 5 + extra_count) + pool +
            b"\x00\x21\x00\x02\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00")


class Refusals(unittest.TestCase):
    def refused(self, text, call, *args, **kwargs):
        with self.assertRaises(kep.KepError) as caught:
            call(*args, **kwargs)
        self.assertIn(text, str(caught.exception))

    def test_format_limits(self):
        self.refused("at most 65535", kep.build_archive,
                     [("e%d" % i, False, b"") for i in range(65536)])
        self.refused("longer than 2047", kep.build_archive, [("p/" + "x" * 2046, False, b"")])
        self.refused("cannot hold", kep.build_archive, [("a\\b", False, b"")])
        self.refused("empty simple name", kep.build_archive, [("a/", False, b"")])
        self.refused("version", kep.build_archive, [], 2)
        kep.build_archive([("p/" + "x" * 2045, False, b"")])  # 2047 bytes: accepted

    def test_flag_words_beyond_the_integer_table(self):
        packer = kep.Packer(1)
        for i in range(0xFFFF):
            packer.flags_index(i, 0)
        self.refused("65535 distinct flag words", packer.flags_index, 0xFFFF, 1)

    def test_classes_the_packed_form_cannot_hold(self):
        packer = kep.Packer(1)
        self.assertTrue(packer.pack(kep.ClassFile(minimal_class(), "C")))
        handle = b"\x0f\x01\x00\x02"  # a MethodHandle constant
        self.refused("has no packed form", kep.ClassFile, minimal_class(handle, 1), "C")
        high = b"\x01\x00\x02\xf0\x80"
        cf = kep.ClassFile(minimal_class(high, 1), "C")
        self.refused("cannot be held", packer.pack, cf)
        self.refused("truncated", kep.ClassFile, minimal_class()[:-3], "C")

    def test_tree_refusals(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"constpool": b"mine"})
            self.refused("reserves", kep.pack_tree, root)
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"META-INF/MANIFEST.MF": b"x"})
            self.refused("already holds", kep.pack_tree, root, manifest=b"y")
            self.refused("not in the tree", kep.pack_tree, root, preload=["a/B"])

    def test_command_line_reports_refusals(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {"in/!$*01": b"x"})
            out = os.path.join(root, "out.kep")
            run = subprocess.run([sys.executable, WRITER, os.path.join(root, "in"), out],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("kep_writer: ", run.stderr)
            self.assertFalse(os.path.exists(out))
            write_tree(root, {"ok/a.txt": b"fine"})
            run = subprocess.run([sys.executable, WRITER, "--format-version", "0",
                                  os.path.join(root, "ok"), out], capture_output=True)
            self.assertEqual(run.returncode, 0)
            with open(out, "rb") as handle:
                archive = read_archive(handle.read())
            self.assertEqual(archive["version"], 0)
            self.assertEqual(archive["entries"], [("constpool", False, b"\x00\x01"),
                                                  ("a.txt", False, b"fine")])


if __name__ == "__main__":
    unittest.main()
