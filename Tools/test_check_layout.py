#!/usr/bin/env python3
"""Tests of check_layout.py on a small repository made for each case: it accepts a tree
that keeps its Src/README.md and names each kind of breach."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layout.py")

README = """# Src
- `Sys/Low`: the bottom layer. Uses: nothing.
- `Sys/High`: built on Low, with one seam header of Top. Uses: Low, Top/seam.h.
- `Sys/Top`: the top layer. Uses: High, Low.
- `Flat`: a subsystem that is not split.

Interface of `Sys`: `Sys/Top/top.h`, `Sys/Low/low.h`.
"""

FILES = {
    "Src/README.md": README,
    "Src/Sys/Low/low.h": "#pragma once\n",
    "Src/Sys/High/high.h": '#include "Sys/Low/low.h"\n',
    "Src/Sys/High/high.cpp": '#include "Sys/High/high.h"\n#include "Sys/Top/seam.h"\n',
    "Src/Sys/Top/seam.h": "#pragma once\n",
    "Src/Sys/Top/top.h": "#pragma once\n",
    "Src/Sys/Top/top.cpp": '#include "Sys/Top/top.h"\n#include "Sys/High/high.h"\n'
                           '#include "Sys/Low/low.h"\n',
    "Src/Flat/flat.cpp": '#include "Sys/Top/top.h"\n#include "Sys/Low/low.h"\n',
    "Tests/Unit/Sys/helper.h": "#pragma once\n",
    "Tests/Unit/Sys/High/HighTest.cpp": '#include "Sys/High/high.h"\n#include "../helper.h"\n',
    "Tests/Unit/Flat/FlatTest.cpp": '#include "Sys/High/high.h"\n',  # tests may include any header
    "Tests/Unit/Sys/High/Data/table.inc": "1, 2, 3\n",
}

# (what breaks, files to write over the good tree, text the report must hold)
BREACHES = [
    ("an include against the direction",
     {"Src/Sys/Low/low.cpp": '#include "Sys/High/high.h"\n'},
     'Src/Sys/Low/low.cpp:1: #include "Sys/High/high.h": Sys/Low may not use Sys/High'),
    ("a header of a seam folder other than the permitted one",
     {"Src/Sys/High/more.cpp": '\n#include "Sys/Top/top.h"\n'},
     'Src/Sys/High/more.cpp:2: #include "Sys/Top/top.h": Sys/High may not use Sys/Top'),
    ("an include path from before a move",
     {"Src/Sys/Top/old.cpp": '#include "Sys/low.h"\n'},
     'Src/Sys/Top/old.cpp:1: #include "Sys/low.h": no such file below Src/'),
    ("a stale path in a test",
     {"Tests/Unit/Sys/High/Old.cpp": '#include "Sys/Low/gone.h"\n'},
     'Tests/Unit/Sys/High/Old.cpp:1: #include "Sys/Low/gone.h": no such file below Src/'),
    ("a sub-folder the README does not list",
     {"Src/Sys/Extra/extra.cpp": ""},
     "Src/Sys/Extra: folder not listed in Src/README.md"),
    ("a folder inside a sub-folder",
     {"Src/Sys/Low/Deep/deep.h": ""},
     "Src/Sys/Low/Deep: folder not listed in Src/README.md"),
    ("a subsystem the README does not list",
     {"Src/Other/other.cpp": ""},
     "Src/Other: folder not listed in Src/README.md"),
    ("a folder inside a subsystem that is not split",
     {"Src/Flat/Part/part.cpp": ""},
     "Src/Flat/Part: folder not listed in Src/README.md"),
    ("a source at the level of a split subsystem",
     {"Src/Sys/stray.cpp": ""},
     "Src/Sys/stray.cpp: lies outside the sub-folders of the split subsystem Sys"),
    ("a test folder of no listed sub-folder",
     {"Tests/Unit/Sys/Gone/GoneTest.cpp": ""},
     "Tests/Unit/Sys/Gone: test folder of no sub-folder listed in Src/README.md"),
    ("uses that run in a circle",
     {"Src/README.md": README.replace("Uses: nothing.", "Uses: Top.")},
     "uses run in a circle: Sys/High -> Sys/Low -> Sys/Top -> Sys/High"),
    ("a use of a folder that is not listed",
     {"Src/README.md": README.replace("Uses: nothing.", "Uses: Middle.")},
     "`Sys/Low` uses 'Middle', which is no sub-folder of Sys listed here"),
    ("a permitted header that does not exist",
     {"Src/README.md": README.replace("Top/seam.h", "Top/gone.h")},
     "`Sys/High` uses 'Top/gone.h', which does not exist"),
    ("a sub-folder entry without its uses",
     {"Src/README.md": README.replace(" Uses: nothing.", "")},
     "`Sys/Low` says nothing after 'Uses:'"),
    ("an include of another subsystem's header that is not in its interface",
     {"Src/Flat/more.cpp": '#include "Sys/Top/top.h"\n#include "Sys/High/high.h"\n'},
     'Src/Flat/more.cpp:2: #include "Sys/High/high.h": not an interface header of Sys'),
    ("an interface header that does not exist",
     {"Src/README.md": README.replace("`Sys/Low/low.h`", "`Sys/Low/gone.h`")},
     "`Sys/Low/gone.h` in the interface of `Sys` does not exist"),
    ("an interface header of another subsystem",
     {"Src/README.md": README.replace("`Sys/Low/low.h`", "`Flat/flat.h`"), "Src/Flat/flat.h": ""},
     "`Flat/flat.h` in the interface of `Sys` lies in another subsystem"),
    ("the interface of a subsystem that is not listed",
     {"Src/README.md": README + "Interface of `Other`: `Other/x.h`.\n"},
     "the interface of `Other`, which is no subsystem listed here"),
    ("a listed folder that does not exist",
     {"Src/README.md": README + "- `Sys/Missing`: nothing here. Uses: Low.\n"},
     "`Sys/Missing` is listed but Src/Sys/Missing does not exist"),
]


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run_checker(root):
    result = subprocess.run([sys.executable, CHECKER, "--root", root],
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class CheckLayoutTest(unittest.TestCase):
    def test_a_tree_that_keeps_its_layout_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, FILES)
            status, report = run_checker(root)
            self.assertEqual(status, 0, report)
            self.assertIn("3 sub-folders", report)

    def test_each_breach_fails_and_is_named(self):
        for what, changes, expected in BREACHES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write(root, FILES)
                write(root, changes)
                status, report = run_checker(root)
                self.assertEqual(status, 1, report)
                self.assertIn(expected, report)


if __name__ == "__main__":
    unittest.main()
