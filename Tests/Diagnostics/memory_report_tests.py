#!/usr/bin/env python3
"""The memory profiles of a heap that holds a known number of objects.

MemoryTarget (compiled here against the class library and run from the boot class path,
so that it may ask for profiles) keeps N Marker objects and writes three profiles: the
text form, the tagged form and the detailed text form. The checks: a Marker row counts
exactly N instances in both listings of the text form; the tagged form parses as XML with
the same count; the detailed form lists the roots (the main thread and its frames) and
every reachable object, the Markers among them; a long string is shown by its first 250
bytes; the files are new files of mode 0600. A run with -mem writes the exit-time profile.
"""
import os
import re
import stat
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import diagnostic_cases
from diagnostic_cases import check

LIMIT = 600  # seconds before a hung run is killed
COUNT = 1234
SEPARATOR = "=" * 62




def run(options, workdir, vm_args=()):
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    command = [options.varne, "-Xbootclasspath/a:" + options.classes] + list(vm_args) + ["MemoryTarget", str(COUNT)]
    if options.emulator:
        command = options.emulator.split() + command
    result = subprocess.run(command, cwd=workdir, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, errors="replace", timeout=LIMIT)
    check(result.returncode == 0, "status %d: %s%s" % (result.returncode, result.stdout, result.stderr))
    check("markers %d" % COUNT in result.stdout, "the program did not finish: " + result.stdout)
    return result.stdout


def profile(workdir, stdout, base):
    match = re.search(r"Writing memory profile information to (%s-(\d+))\.\n" % base, stdout)
    check(match, "no profile line for %s: %s" % (base, stdout))
    path = os.path.join(workdir, match.group(1))
    info = os.lstat(path)
    check(stat.S_ISREG(info.st_mode), path + " is not a regular file")
    check(stat.S_IMODE(info.st_mode) == 0o600, "%s has mode %o" % (path, stat.S_IMODE(info.st_mode)))
    with open(path, encoding="latin-1") as stream:
        return stream.read()


def rows_after(text, title):
    """The "name, bytes, count" rows of the listing under the title."""
    start = text.index(title)
    lines = text[start:].split("\n")[4:]  # title, separator, column line, separator
    rows = {}
    for line in lines:
        if line.startswith(SEPARATOR) or not line:
            break
        name, size, count = line.rsplit(", ", 2)
        rows[name] = (int(size), int(count))
    return rows


def case_profiles(options, workdir):
    stdout = run(options, workdir)
    text = profile(workdir, stdout, "text")
    check(text.startswith(SEPARATOR + "\nHeap size                         : "), "no heap summary: " + text[:200])
    check(re.search(r"actualFreeMem : \d+ \(reported: \d+\)\n", text), "no free-space line")
    by_amount = rows_after(text, "SORTED BY AMOUNT OF MEMORY CURRENTLY USED")
    by_name = rows_after(text, "SORTED BY CLASS NAME")
    check(by_amount.get("MemoryTarget$Marker", (0, 0))[1] == COUNT, "Marker row: %r" % (by_amount.get("MemoryTarget$Marker"),))
    check(by_amount == by_name, "the two listings differ")
    check(by_amount["[LMemoryTarget$Marker;"][1] == 1, "the Marker array row")
    sizes = [size for size, _ in by_amount.values()]
    amounts = [int(line.rsplit(", ", 2)[1]) for line in
               text[text.index("SORTED BY AMOUNT"):text.index("SORTED BY CLASS NAME")].split("\n")[4:]
               if line.count(", ") >= 2]
    check(amounts == sorted(amounts, reverse=True), "the first listing is not largest first")
    names = [name for name in by_name]
    check(names == sorted(names), "the second listing is not in name order")
    check(len(sizes) == len(by_amount), "duplicate rows")
    native = text[text.index("NATIVE MEMORY USAGE"):]
    for row in ("ByteCode", "Const Pool", "UTF8 Strings", "VTables", "Method Blocks", "VM Hashes", "Unspecified"):
        check("\n%s, " % row in native, "native row %s missing" % row)
    check("\nUTF16 Strings, 0, 0\n" in native, "UTF16 Strings is not 0, 0")
    check(re.search(r"\nByteCode, [1-9]\d*, [1-9]\d*\n", native), "no bytecode counted")

    tagged = profile(workdir, stdout, "tagged")
    check(not tagged.startswith(SEPARATOR), "the tagged form has a heap summary")
    root = ElementTree.fromstring("<profile>" + tagged + "</profile>")
    views = root.findall("ClassView")
    check(len(views) >= 1, "no ClassView element")
    instances = {element.get("name"): element for view in views for element in view.findall("instance")}
    marker = instances.get("MemoryTarget$Marker")
    check(marker is not None and int(marker.get("count")) == COUNT, "tagged Marker row")
    check(int(marker.get("size")) == by_amount["MemoryTarget$Marker"][0], "tagged Marker size")
    check("<native>" in instances, "no native row in the tagged form")
    check("SORTED BY" not in tagged and "NATIVE MEMORY" not in tagged, "text listings in the tagged form")

    detail = profile(workdir, stdout, "detail")
    roots = detail[detail.index("ROOT OBJECTS"):detail.index("ALL OBJECTS")]
    objects = detail[detail.index("ALL OBJECTS"):]
    check('<java/lang/Thread> "main"' in roots, "the main thread is not among the roots")
    check("MemoryTarget.main([Ljava/lang/String;)V" in roots, "the main frame has no method header")
    check(re.search(r"LOCAL\[\d+\] : 0x[0-9A-F]{8} <", roots), "no frame local listed")
    check("Root Class " in roots, "no system class root")
    check(len(set(re.findall(r"^Object (0x[0-9A-F]{8}) <MemoryTarget\$Marker>$", objects, re.M))) == COUNT,
          "the Markers listed among all objects")
    check(re.search(r"\nArray 0x[0-9A-F]{8} <\[LMemoryTarget\$Marker;> length=%d\n" % COUNT, objects), "the Marker array")
    check(re.search(r"  MemoryTarget\$Marker\.next|\n  \[0\] : 0x[0-9A-F]{8} <MemoryTarget\$Marker>\n", objects),
          "the array's elements are not listed")
    long_text = "".join(chr(ord("a") + i % 26) for i in range(250))
    check('length=300 "%s..."\n' % long_text in objects, "the 300-byte string is not cut at 250 bytes")


def case_exit_profile(options, workdir):
    stdout = run(options, workdir, ["-mem:exit.prof"])
    check("Writing memory profile information to exit.prof.\n" in stdout, "no exit profile line: " + stdout)
    path = os.path.join(workdir, "exit.prof")
    check(stat.S_IMODE(os.lstat(path).st_mode) == 0o600, "exit.prof mode")
    with open(path, encoding="latin-1") as stream:
        text = stream.read()
    check(rows_after(text, "SORTED BY CLASS NAME").get("MemoryTarget$Marker", (0, 0))[1] == COUNT, "exit Marker row")
    check("ROOT OBJECTS" in text and "ALL OBJECTS" in text, "the exit profile has no object listings")


CASES = [case_profiles, case_exit_profile]


def main():
    return diagnostic_cases.main(CASES, "MemoryTarget.java", errors=(subprocess.TimeoutExpired, ValueError, ElementTree.ParseError))


if __name__ == "__main__":
    sys.exit(main())
