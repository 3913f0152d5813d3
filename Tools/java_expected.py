#!/usr/bin/env python3
"""Writes the expected output of Java test programs that use only standard APIs by
running them on the host JDK: Name.out, and Name.err / Name.status when not empty / 0.

    Tools/java_expected.py Tests/Java/Name.java [...]

The programs Name.uses names are compiled with the program; classes in Name.changed/ are
compiled after the program, over its classes, and the files
under Name.resources/ are copied beside the classes, as the test runner does. The host java
runs with LC_ALL=C and without its detailed NullPointerException texts, which an older VM
does not make, and with the heap sizes (-Xms, -Xmx) of Name.vmargs, so that a program that
fills its heap meets the same limit on both. A host that cannot start with those sizes
writes nothing.

Programs that exercise VM-specific behaviour keep hand-written expectations and are not
given to this script."""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile


def expect(source):
    base = os.path.splitext(source)[0]
    name = os.path.basename(base)
    args = []
    if os.path.exists(base + ".args"):
        args = shlex.split(open(base + ".args", encoding="utf-8").read())
    heap = []
    if os.path.exists(base + ".vmargs"):
        heap = [o for o in shlex.split(open(base + ".vmargs", encoding="utf-8").read())
                if o.startswith(("-Xms", "-Xmx"))]
    with tempfile.TemporaryDirectory() as classes:
        used = []
        if os.path.exists(base + ".uses"):
            used = [os.path.join(os.path.dirname(source), n + ".java")
                    for n in open(base + ".uses", encoding="utf-8").read().split()]
        subprocess.run(["javac", "-nowarn", "-d", classes, source] + used, check=True)
        changed = base + ".changed"
        if os.path.isdir(changed):
            sources = sorted(os.path.join(changed, f) for f in os.listdir(changed) if f.endswith(".java"))
            subprocess.run(["javac", "-nowarn", "-cp", classes, "-d", classes] + sources, check=True)
        if os.path.isdir(base + ".resources"):
            shutil.copytree(base + ".resources", classes, dirs_exist_ok=True)
        env = dict(os.environ, LC_ALL="C")
        result = subprocess.run(["java", "-Xshare:off", "-XX:-ShowCodeDetailsInExceptionMessages"] + heap +
                                ["-cp", classes, name] + args,
                                stdin=subprocess.DEVNULL, capture_output=True, cwd=classes, env=env)
    if b"Error occurred during initialization of VM" in result.stdout + result.stderr:
        sys.exit(f"{source}: the host java does not start with {' '.join(heap)}; nothing written")
    with open(base + ".out", "wb") as f:
        f.write(result.stdout)
    for suffix, content, empty in ((".err", result.stderr, b""),
                                   (".status", str(result.returncode).encode() + b"\n", b"0\n")):
        if content != empty:
            with open(base + suffix, "wb") as f:
                f.write(content)
        elif os.path.exists(base + suffix):
            os.remove(base + suffix)
    print(f"{source}: status {result.returncode}, {len(result.stdout)} bytes of output")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for path in sys.argv[1:]:
        expect(path)
