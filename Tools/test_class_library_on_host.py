#!/usr/bin/env python3
"""Checks our java.util against the host JDK's, on the host JVM.

Our java.util sources are copied into a scratch directory under the package
hostcheck.util and compiled with the host javac. Each test program under
Tests/ClassLibrary/ is then compiled and run twice: once as written (against
the host's java.util) and once with its java.util references switched to
hostcheck.util. Standard output, standard error and exit status must match.

java.util.Iterator and java.util.Enumeration stay the host's in both runs:
java.lang.Iterable, which the for-each loop relies on, names the first, and
java.lang.ClassLoader.getResources the second, so our classes use the host's.

Exit status: 0 when every program matched, 1 on a difference or a build
failure, 77 (ctest's SKIP_RETURN_CODE) when no host javac/java is installed.
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
RENAMED = "hostcheck.util"
# Packages below java.util that we do not copy keep their host names.
KEPT_BELOW = ("zip", "concurrent", "regex", "function", "stream", "jar", "logging", "prefs", "spi")
SHARED = ("Iterator", "Enumeration")

_REFERENCE = re.compile(r"\bjava\.util\.(?!(?:%s)\b)" % "|".join(KEPT_BELOW + SHARED))
_PACKAGE = re.compile(r"^package\s+java\.util\s*;", re.M)
_WILDCARD = re.compile(r"^import\s+java\.util\.\*\s*;", re.M)


def rename(text):
    """The text with java.util references switched to the renamed package."""
    wildcard = bool(_WILDCARD.search(text))
    text = _REFERENCE.sub(RENAMED + ".", text)
    if wildcard:
        # The wildcard now names our package; Iterator and Enumeration must still come from the host.
        text = _WILDCARD.sub("", text)
        text = re.sub(r"^import\s+hostcheck\.util\.\*\s*;",
                      "import hostcheck.util.*;\nimport java.util.Iterator;\nimport java.util.Enumeration;", text,
                      count=1, flags=re.M)
    return text


def copy_library(source_root, out_dir):
    """Copies ClassLibrary/java/util/*.java (not sub-packages) renamed; returns the paths."""
    src_dir = os.path.join(source_root, "ClassLibrary", "java", "util")
    dest_dir = os.path.join(out_dir, *RENAMED.split("."))
    os.makedirs(dest_dir)
    written = []
    for name in sorted(os.listdir(src_dir)):
        if not name.endswith(".java") or name[:-5] in SHARED:
            continue
        with open(os.path.join(src_dir, name), encoding="utf-8") as f:
            text = f.read()
        if not _PACKAGE.search(text):
            raise SystemExit("%s: no 'package java.util;' line" % name)
        text = _PACKAGE.sub("package %s;\nimport java.util.Iterator;\nimport java.util.Enumeration;" % RENAMED,
                            text, count=1)
        text = _REFERENCE.sub(RENAMED + ".", text)
        path = os.path.join(dest_dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        written.append(path)
    return written


def run(cmd, **kwargs):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)


def javac(sources, out_dir, classpath=None):
    cmd = ["javac", "-nowarn", "-encoding", "UTF-8", "--release", "8", "-Xlint:-options", "-d", out_dir]
    if classpath:
        cmd += ["-cp", classpath]
    result = run(cmd + sources)
    if result.returncode != 0:
        sys.stderr.write(result.stdout.decode(errors="replace") + result.stderr.decode(errors="replace"))
        raise SystemExit("javac failed for %s" % " ".join(os.path.basename(s) for s in sources))


def run_program(main_class, classpath):
    env = dict(os.environ, LC_ALL="C")
    result = run(["java", "-XX:-ShowCodeDetailsInExceptionMessages", "-Duser.timezone=UTC", "-Xss8m", "-cp", classpath, main_class],
                 env=env, timeout=600)
    return result.returncode, result.stdout.decode(errors="replace"), result.stderr.decode(errors="replace")


def check_program(program, source_root, work):
    name = os.path.splitext(os.path.basename(program))[0]
    base = os.path.join(work, name)
    shutil.rmtree(base, ignore_errors=True)
    lib_src = os.path.join(base, "lib-src")
    lib_classes = os.path.join(base, "lib")
    os.makedirs(lib_classes)
    javac(copy_library(source_root, lib_src), lib_classes)

    with open(program, encoding="utf-8") as f:
        text = f.read()
    renamed = rename(text)
    if renamed == text:
        raise SystemExit("%s: uses nothing from java.util, so it checks nothing" % name)

    results = {}
    for variant, source in (("host", text), ("ours", renamed)):
        src_dir = os.path.join(base, variant + "-src")
        classes = os.path.join(base, variant)
        os.makedirs(src_dir)
        os.makedirs(classes)
        path = os.path.join(src_dir, name + ".java")
        with open(path, "w", encoding="utf-8") as f:
            f.write(source)
        classpath = lib_classes if variant == "ours" else None
        javac([path], classes, classpath)
        cp = classes + (os.pathsep + lib_classes if classpath else "")
        results[variant] = run_program(name, cp)

    host, ours = results["host"], results["ours"]
    if host[0] != 0:
        sys.stderr.write(host[2])
        raise SystemExit("%s: the program fails on the host's own java.util (status %d)" % (name, host[0]))
    if host == ours:
        lines = host[1].count("\n")
        print("%s: same output (%d lines)" % (name, lines))
        return True
    print("%s: DIFFERENT" % name)
    if host[0] != ours[0]:
        print("  exit status: host %d, ours %d" % (host[0], ours[0]))
    for label, h, o in (("stdout", host[1], ours[1]), ("stderr", host[2], ours[2])):
        if h != o:
            diff = difflib.unified_diff(h.splitlines(), o.splitlines(),
                                        "host/" + label, "ours/" + label, lineterm="", n=2)
            print("\n".join(list(diff)[:200]))
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--work", required=True, help="scratch directory")
    parser.add_argument("programs", nargs="*", help="test programs (default: all of Tests/ClassLibrary)")
    args = parser.parse_args()

    missing = [tool for tool in ("javac", "java") if shutil.which(tool) is None]
    if missing:
        print("SKIPPED: no host %s on PATH (the host JDK provides the reference java.util)"
              % " or ".join(missing))
        return SKIP

    programs = args.programs
    if not programs:
        folder = os.path.join(args.source_root, "Tests", "ClassLibrary")
        programs = sorted(os.path.join(folder, n) for n in os.listdir(folder) if n.endswith(".java"))
    os.makedirs(args.work, exist_ok=True)
    failed = [p for p in programs if not check_program(os.path.abspath(p), args.source_root, args.work)]
    if failed:
        print("%d of %d programs differ" % (len(failed), len(programs)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
