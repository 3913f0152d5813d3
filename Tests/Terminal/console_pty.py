#!/usr/bin/env python3
"""Runs ConsoleEcho under a pseudo-terminal: the password must never be echoed, the typed
name must be, and `stty -a` must read the same before and after the program."""
import argparse
import os
import pty
import select
import shlex
import subprocess
import sys
import tempfile

# Only a guard against a program that never prompts; the outcome never depends on it.
LIMIT_SECONDS = 600


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--emulator", default="")
    options = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    classes = tempfile.mkdtemp(prefix="console-pty-")
    compiled = subprocess.run([options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib,
                               "-d", classes, os.path.join(here, "ConsoleEcho.java")],
                              capture_output=True, text=True)
    if compiled.returncode != 0:
        print(compiled.stdout + compiled.stderr)
        return 1
    command = " ".join(shlex.quote(p) for p in shlex.split(options.emulator) + [options.varne])
    script = f"stty -a; echo '== start'; {command} -cp {shlex.quote(classes)} ConsoleEcho; echo '== end'; stty -a"
    pid, master = pty.fork()
    if pid == 0:
        os.execv("/bin/sh", ["/bin/sh", "-c", script])
    transcript = b""
    answers = [(b"Name: ", b"alice\n"), (b"Password: ", b"s3cret-pw\n"), (b"Again: ", b"xy\n"), (b"Last: ", b"\x04")]
    while True:
        ready, _, _ = select.select([master], [], [], LIMIT_SECONDS)
        if not ready:
            print("no output within the limit; transcript so far:\n" + transcript.decode("utf-8", "replace"))
            os.kill(pid, 9)
            os.waitpid(pid, 0)
            return 1
        try:
            chunk = os.read(master, 4096)
        except OSError:
            chunk = b""
        if not chunk:
            break
        transcript += chunk
        while answers and transcript.endswith(answers[0][0]):
            os.write(master, answers[0][1])
            answers.pop(0)
    os.waitpid(pid, 0)
    text = transcript.decode("utf-8", "replace").replace("\r\n", "\n")
    before, _, rest = text.partition("== start\n")
    session, _, after = rest.partition("== end\n")
    checks = [
        ("the console is present", "console present: true" in session),
        ("every prompt was answered", not answers),
        ("the name is echoed", "Name: alice\n" in session),
        ("the password is not echoed", "s3cret" not in session),
        ("the typed line end still echoes", "Password: \n" in session and "Again: \n" in session),
        ("the password is read whole", "name=alice password=9 chars ending pw" in session),
        ("a second password reads", "again=2 chars" in session),
        ("the end of input reads as null", "last=null" in session),
        ("stty -a is unchanged", before.strip() != "" and before.strip() == after.strip()),
    ]
    failed = [name for name, ok in checks if not ok]
    for name, ok in checks:
        print(("ok   " if ok else "FAIL ") + name)
    if failed:
        print("transcript:\n" + text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
