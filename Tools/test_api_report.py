#!/usr/bin/env python3
"""Cases of Tools/api_report.py's comparison over small hand-made class files: a
signature archive in the layout of lib/ct.sym (classes of release 7 spread over folders
whose names hold '7', one only in release 8) and a directory of our classes."""
import os
import struct
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import api_report  # noqa: E402

PUBLIC, PROTECTED, PRIVATE, STATIC, BRIDGE, SYNTHETIC, INTERFACE, ABSTRACT = (
    0x1, 0x4, 0x2, 0x8, 0x40, 0x1000, 0x200, 0x400)


def class_file(name, super_name="java/lang/Object", interfaces=(), fields=(), methods=(), flags=PUBLIC,
               throwing=()):
    """A class file: fields and methods as (flags, name, descriptor); the methods named in
    throwing get code that makes an UnsupportedOperationException."""
    pool = []

    def utf8(text):
        entry = (1, text)
        if entry not in pool:
            pool.append(entry)
        return pool.index(entry) + 1

    def klass(text):
        entry = (7, utf8(text))
        if entry not in pool:
            pool.append(entry)
        return pool.index(entry) + 1

    this, sup = klass(name), klass(super_name) if super_name else 0
    faces = [klass(i) for i in interfaces]
    uoe = klass(api_report.UOE)
    code_name = utf8("Code")
    body = b""
    body += struct.pack(">H", len(fields))
    for f, n, d in fields:
        body += struct.pack(">HHHH", f, utf8(n), utf8(d), 0)
    body += struct.pack(">H", len(methods))
    for f, n, d in methods:
        if n in throwing:
            # new UnsupportedOperationException; dup; invokespecial (index unused here); athrow
            code = bytes([0xBB]) + struct.pack(">H", uoe) + bytes([0x59, 0xB7, 0, 0, 0xBF])
            attribute = struct.pack(">HHI", 2, 1, len(code)) + code + struct.pack(">HH", 0, 0)
            body += struct.pack(">HHHH", f, utf8(n), utf8(d), 1)
            body += struct.pack(">HI", code_name, len(attribute)) + attribute
        else:
            body += struct.pack(">HHHH", f, utf8(n), utf8(d), 0)
    body += struct.pack(">H", 0)
    out = struct.pack(">IHHH", 0xCAFEBABE, 0, 50, len(pool) + 1)
    for tag, value in pool:
        if tag == 1:
            data = value.encode()
            out += struct.pack(">BH", 1, len(data)) + data
        else:
            out += struct.pack(">BH", 7, value)
    out += struct.pack(">HHHH", flags, this, sup, len(faces))
    out += b"".join(struct.pack(">H", i) for i in faces)
    return out + body


OBJECT = class_file("java/lang/Object", None, methods=[(PUBLIC, "<init>", "()V"), (PUBLIC, "toString",
                                                                                    "()Ljava/lang/String;")])


class ApiReportTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        root = self.dir.name
        self.ct_sym = os.path.join(root, "ct.sym")
        platform = {
            "7/java.base/java/lang/Object.sig": OBJECT,
            # A package-private base whose public methods the public class exposes.
            "79/java.base/p/Base.sig": class_file("p/Base", flags=0, methods=[
                (PUBLIC, "shared", "()V"), (PUBLIC, "covariant", "()Lp/Base;")]),
            "879A/java.base/p/Api.sig": class_file("p/Api", "p/Base", interfaces=["p/Face"], fields=[
                (PUBLIC | STATIC, "CONSTANT", "I"), (PROTECTED, "guarded", "J"), (PRIVATE, "hidden", "I")],
                methods=[(PUBLIC, "<init>", "()V"), (PUBLIC, "<init>", "(I)V"), (PUBLIC, "plain", "()V"),
                         (PUBLIC | STATIC, "make", "()Lp/Api;"), (PUBLIC, "inherited", "()I"),
                         (PUBLIC, "covariant", "()Lp/Api;"),
                         (PUBLIC | BRIDGE | SYNTHETIC, "covariant", "()Lp/Base;"),
                         (PUBLIC, "generic", "(Ljava/lang/Comparable;)V"), (PUBLIC, "refused", "()V")]),
            "7/java.base/p/Face.sig": class_file("p/Face", None, flags=PUBLIC | INTERFACE | ABSTRACT, methods=[
                (PUBLIC | ABSTRACT, "face", "()V")]),
            "79/java.base/p/Missing.sig": class_file("p/Missing"),
            "89/java.base/p/Later.sig": class_file("p/Later"),
            "7/java.base/q/Other.sig": class_file("q/Other"),
        }
        with zipfile.ZipFile(self.ct_sym, "w") as archive:
            for entry, data in platform.items():
                archive.writestr(entry, data)
        self.classes = os.path.join(root, "classes")
        ours = {
            "java/lang/Object": OBJECT,
            "p/Base": class_file("p/Base", flags=0, methods=[(PUBLIC, "shared", "()V"),
                                                             (PUBLIC, "inherited", "()I")]),
            "p/Api": class_file("p/Api", "p/Base", fields=[(PUBLIC, "CONSTANT", "I")], methods=[
                (PUBLIC, "<init>", "()V"), (PUBLIC, "plain", "()V"), (PUBLIC, "make", "()Lp/Api;"),
                (PUBLIC, "covariant", "()Lp/Api;"), (PUBLIC, "generic", "(Ljava/lang/Object;)V"),
                (PUBLIC, "refused", "()V")], throwing=["refused"]),
            "p/Face": class_file("p/Face", None, flags=PUBLIC | INTERFACE | ABSTRACT,
                                 methods=[(PUBLIC | ABSTRACT, "face", "()V")]),
        }
        for name, data in ours.items():
            path = os.path.join(self.classes, name + ".class")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)

    def tearDown(self):
        self.dir.cleanup()

    def compare(self, exclusions_text=None, packages=("p",)):
        path = None
        if exclusions_text is not None:
            path = os.path.join(self.dir.name, "exclusions.txt")
            with open(path, "w") as f:
                f.write(exclusions_text)
        exclusions = api_report.Exclusions(path)
        platform = api_report.platform_classes(self.ct_sym, "7")
        library = api_report.library_classes(self.classes)
        report, throwing = api_report.compare(platform, library, set(packages), exclusions)
        return report, throwing, exclusions

    def test_release_codes(self):
        self.assertEqual([api_report.release_code(r) for r in (7, 9, 10, 11, 16)], ["7", "9", "A", "B", "G"])

    def test_release_view(self):
        platform = api_report.platform_classes(self.ct_sym, "7")
        self.assertIn("p/Api", platform)
        self.assertNotIn("p/Later", platform)
        self.assertIn("p/Later", api_report.platform_classes(self.ct_sym, "8"))

    def test_findings(self):
        report, throwing, _ = self.compare()
        self.assertEqual(sorted(report["p"]), sorted([
            "class p.Missing",
            "p.Api: lacks the supertype p.Face",
            "field p.Api.CONSTANT I: static",
            "field p.Api.guarded J",
            "method p.Api.<init>(I)V",
            "method p.Api.make()Lp/Api;: static",
            "method p.Api.generic(Ljava/lang/Comparable;)V",
        ]))
        # Found as declared by our class: a member inherited there, the base's exposed ones,
        # the erased parameter's mismatch above, and no bridge or private member.
        self.assertEqual(throwing, {"p": ["p.Api.refused()V"]})

    def test_other_packages_only_when_chosen(self):
        report, _, _ = self.compare(packages=("q",))
        self.assertEqual(report, {"q": ["class q.Other"]})

    def test_exclusions(self):
        report, throwing, exclusions = self.compare(
            "# comment\n"
            "p.Missing   since 1.7\n"
            "p.Api#<init>(I)V   since 1.7\n"
            "p.Api#gu*   left out on purpose\n"
            "p.Api#extends:p.Face   on purpose\n"
            "throws p.Api#refused   documented\n"
            "p.Nothing   stale\n")
        self.assertEqual(sorted(report["p"]), ["field p.Api.CONSTANT I: static",
                                               "method p.Api.generic(Ljava/lang/Comparable;)V",
                                               "method p.Api.make()Lp/Api;: static"])
        self.assertEqual(throwing, {})
        counts = {key: count for key, _, count in exclusions.entries}
        self.assertEqual(counts["p.Missing"], 1)
        self.assertEqual(counts["p.Api#gu*"], 1)
        self.assertEqual(counts["throws p.Api#refused"], 1)
        self.assertEqual(counts["p.Nothing"], 0)

    def test_bad_exclusion_line(self):
        with self.assertRaises(SystemExit):
            self.compare("p.Missing\n")


if __name__ == "__main__":
    unittest.main()
