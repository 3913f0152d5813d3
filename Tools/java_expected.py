#!/usr/bin/env python3
"""Writes the expected output of Java test programs that use only standard APIs by
running them on the host JDK: Name.out, and Name.err / Name.status when not empty / 0.

    Tools/java_expected.py Tests/Java/Name.java [...]

Programs that exercise VM-specific behaviour keep hand-written expectations and are not
given to this script."""
import os
import shlex
import subprocess
import sys
import tempfile


def expect(source):
    base = os.path.splitext(source)[0]
    name = os.path.basename(base)
    args = []
    if os.path.exists(base + ".args"):
        args = shlex.split(open(base + ".args", encoding="utf-8").read())
    with tempfile.TemporaryDirectory() as classes:
        subprocess.run(["javac", "-nowarn", "-d", classes, source], check=True)
        result = subprocess.run(["java", "-Xshare:off", "-cp", classes, name] + args,
                                stdin=subprocess.DEVNULL, capture_output=True, cwd=classes)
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
