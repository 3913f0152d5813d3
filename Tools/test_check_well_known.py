#!/usr/bin/env python3
"""Tests of check_well_known.py: rows against a small class library compiled for the
test (ECJ names the compiler, WELL_KNOWN_CLASSES_DIR the built class library it compiles
against), one row per case, and the table-level checks."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_well_known  # noqa: E402

SOURCES = {
    "t/Base.java": """package t;
public abstract class Base implements Shape {
    protected int baseField;
    static long counter;
    public Base() {}
    public void inherited(String s) {}
    static int helper() { return 0; }
}
""",
    "t/Shape.java": """package t;
public interface Shape {
    double area();
}
""",
    "t/Leaf.java": """package t;
public abstract class Leaf extends Base {
    String name;
    public Leaf(int size) {}
    void own() {}
}
""",
}

# (row without line number, the problem's expected text, or None when it must pass)
CASES = [
    (("ok", "CLASS", "t/Leaf", "", ""), None),
    (("missing", "CLASS", "t/Nowhere", "", ""), "class t/Nowhere is missing"),
    (("array", "CLASS", "[Lt/Leaf;", "", ""), None),
    (("array_of_missing", "CLASS", "[[Lt/Nowhere;", "", ""), "class t/Nowhere is missing"),
    (("primitive", "CLASS", "int", "", ""), None),
    (("primitive_array", "CLASS", "[J", "", ""), None),
    (("bad_array", "CLASS", "[Q", "", ""), "bad array class name"),
    (("other_platform", "CLASS", "android/os/Thing", "", ""), None),
    (("class_with_member", "CLASS", "t/Leaf", "name", ""), "a class row names no member"),
    (("ctor", "CONSTRUCTOR", "t/Leaf", "", "(I)V"), None),
    (("ctor_wrong_descriptor", "CONSTRUCTOR", "t/Leaf", "", "(J)V"), "constructor t/Leaf(J)V is missing"),
    (("ctor_of_superclass", "CONSTRUCTOR", "t/Leaf", "", "()V"), "constructor t/Leaf()V is missing"),
    (("ctor_returning", "CONSTRUCTOR", "t/Leaf", "", "(I)I"), "a constructor returns void"),
    (("ctor_with_name", "CONSTRUCTOR", "t/Leaf", "x", "(I)V"), "a constructor row names no member"),
    (("own_method", "SPECIAL_METHOD", "t/Leaf", "own", "()V"), None),
    (("method_of_superclass", "VIRTUAL_METHOD", "t/Leaf", "inherited", "(Ljava/lang/String;)V"), None),
    (("method_of_interface", "VIRTUAL_METHOD", "t/Leaf", "area", "()D"), None),
    (("method_of_object", "VIRTUAL_METHOD", "t/Leaf", "toString", "()Ljava/lang/String;"), None),
    (("method_wrong_return", "VIRTUAL_METHOD", "t/Leaf", "own", "()I"), "t/Leaf.own()I is missing"),
    (("static_on_instance", "STATIC_METHOD", "t/Leaf", "own", "()V"), "t/Leaf.own()V is not static in t/Leaf"),
    (("instance_on_static", "VIRTUAL_METHOD", "t/Leaf", "helper", "()I"), "t/Leaf.helper()I is static in t/Base"),
    (("static_inherited", "STATIC_METHOD", "t/Leaf", "helper", "()I"), None),
    (("field", "FIELD", "t/Leaf", "name", "Ljava/lang/String;"), None),
    (("field_of_superclass", "FIELD", "t/Leaf", "baseField", "I"), None),
    (("field_wrong_type", "FIELD", "t/Leaf", "name", "I"), "t/Leaf.name I is missing"),
    (("static_field", "STATIC_FIELD", "t/Leaf", "counter", "J"), None),
    (("static_field_as_instance", "FIELD", "t/Leaf", "counter", "J"), "t/Leaf.counter J is static in t/Base"),
    (("field_of_interface", "FIELD", "t/Leaf", "area", "D"), "t/Leaf.area D is missing"),
    (("member_of_array", "FIELD", "[I", "length", "I"), "only class rows may name arrays"),
    (("no_member", "VIRTUAL_METHOD", "t/Leaf", "", "()V"), "the row names no member"),
    (("bad_descriptor", "VIRTUAL_METHOD", "t/Leaf", "own", "(V)V"), "malformed descriptor (V)V"),
    (("bad_field_descriptor", "FIELD", "t/Leaf", "name", "Ljava/lang/String"), "malformed descriptor"),
    (("unknown_kind", "METHOD", "t/Leaf", "own", "()V"), "unknown kind METHOD"),
]


class CheckWellKnown(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="well_known_")
        sources = []
        for name, text in SOURCES.items():
            path = os.path.join(cls.work, "src", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
            sources.append(path)
        library = os.environ["WELL_KNOWN_CLASSES_DIR"]
        out = os.path.join(cls.work, "classes")
        subprocess.run([os.environ.get("ECJ", "ecj"), "-1.6", "-proc:none", "-nowarn",
                        "-bootclasspath", library, "-d", out] + sources, check=True)
        # The check sees one directory: the fixture classes beside java/lang/Object and String.
        for name in ("java/lang/Object.class", "java/lang/String.class"):
            os.makedirs(os.path.dirname(os.path.join(out, name)), exist_ok=True)
            shutil.copy(os.path.join(library, name), os.path.join(out, name))
        cls.classes = check_well_known.load_classes(out)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def test_each_row(self):
        for row, expected in CASES:
            with self.subTest(row=row[0]):
                problem = check_well_known.check_row(self.classes, (1,) + row)
                if expected is None:
                    self.assertIsNone(problem)
                else:
                    self.assertIsNotNone(problem)
                    self.assertIn(expected, problem)

    def write_table(self, lines):
        path = os.path.join(self.work, "table.def")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def test_table_reports_each_problem_with_its_line(self):
        path = self.write_table([
            "// a comment",
            'OO_WELL_KNOWN(a, CLASS, "t/Leaf", "", "")',
            "",
            'OO_WELL_KNOWN(b, CLASS, "t/Nowhere", "", "")',
            'OO_WELL_KNOWN(a, CLASS, "t/Base", "", "")',
        ])
        problems = check_well_known.check(path, os.path.join(self.work, "classes"))
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("table.def:4: b: class t/Nowhere is missing", problems[0])
        self.assertIn("table.def:5: a repeats the identifier of line 2", problems[1])

    def test_a_line_that_is_not_a_row_is_refused(self):
        path = self.write_table(['OO_WELL_KNOWN(a, CLASS, "t/Leaf")'])
        with self.assertRaises(ValueError):
            check_well_known.read_table(path)

    def test_exit_status_and_stamp(self):
        good = self.write_table(['OO_WELL_KNOWN(a, CLASS, "t/Leaf", "", "")'])
        stamp = os.path.join(self.work, "ok.stamp")
        classes = os.path.join(self.work, "classes")
        tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_well_known.py")
        ran = subprocess.run([sys.executable, tool, good, classes, "--stamp", stamp])
        self.assertEqual(ran.returncode, 0)
        self.assertTrue(os.path.exists(stamp))
        os.remove(stamp)
        bad = self.write_table(['OO_WELL_KNOWN(a, CLASS, "t/Nowhere", "", "")'])
        ran = subprocess.run([sys.executable, tool, bad, classes, "--stamp", stamp],
                             stdout=subprocess.PIPE, universal_newlines=True)
        self.assertEqual(ran.returncode, 1)
        self.assertIn("t/Nowhere", ran.stdout)
        self.assertFalse(os.path.exists(stamp))


if __name__ == "__main__":
    unittest.main()
