#!/usr/bin/env python3
"""The restart at exit: a VM that exits asking for a restart starts itself again.

RestartTarget's first run records its arguments, then calls Runtime's exit native with
status 3 and the restart flag. The driver waits for that run (status 3, its record), then,
as the subreaper of its descendants, waits (bounded) for the restarted VM, which the
exiting one left behind: it must end by itself with status 0 after recording the same
arguments and property, arguments with spaces, quotes and shell characters arriving
literally (no shell between the runs). Afterwards no process of the case remains and
nothing is left unreaped.

A VM started through an emulator prefix (no binfmt registration) cannot start an i386
program as its child, so there the case reports itself skipped.
"""
import ctypes
import os
import subprocess
import sys
import time

import diagnostic_cases
from diagnostic_cases import check

LIMIT = 300  # seconds for each run
PR_SET_CHILD_SUBREAPER = 36
SKIPPED = 77
ARGUMENTS = ["two words", "quote\"d 'x'", "$(touch pwned)", "*", ";", "caf\u00e9"]


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    check(libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0, "prctl: errno %d" % ctypes.get_errno())


def expected_record(workdir):
    lines = ["[%s]" % workdir] + ["[%s]" % a for a in ARGUMENTS] + ["property=kept value", ""]
    return "\n".join(lines)


def processes_naming(text):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                if text.encode() in f.read():
                    found.append(int(entry))
        except OSError:
            continue
    return found


def wait_for_restarted(deadline):
    """The restarted VM, reparented to this process: (pid, status), or None at the deadline."""
    while time.monotonic() < deadline:
        try:
            pid, status = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            pid, status = 0, 0
        if pid != 0:
            return pid, status
        time.sleep(0.05)
    return None


def restart_runs_the_same_command_again(options, workdir):
    become_subreaper()
    command = [os.path.abspath(options.varne), "-Xbootclasspath/a:" + options.classes,
               "-Drestart.probe=kept value", "RestartTarget", workdir] + ARGUMENTS
    first = subprocess.run(command, cwd=workdir, env={"PATH": "/usr/bin:/bin", "LC_ALL": "C"},
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=LIMIT)
    check(first.returncode == 3, "first run: status %d, %r %r" % (first.returncode, first.stdout, first.stderr))
    check(first.stderr == b"", "first run wrote %r" % first.stderr)
    check(not os.path.exists(os.path.join(workdir, "after-exit")), "the exit returned to Java code")
    with open(os.path.join(workdir, "first"), encoding="utf-8") as f:
        check(f.read() == expected_record(workdir), "first record")

    reaped = wait_for_restarted(time.monotonic() + LIMIT)
    check(reaped is not None, "the restarted VM did not end within %d s" % LIMIT)
    pid, status = reaped
    check(os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0, "restarted VM %d: wait status 0x%x" % (pid, status))
    second = os.path.join(workdir, "second")
    check(os.path.exists(second), "the restarted VM wrote no record: %r" % sorted(os.listdir(workdir)))
    with open(second, encoding="utf-8") as f:
        check(f.read() == expected_record(workdir), "the restarted VM's arguments and properties")
    check(not os.path.exists(os.path.join(workdir, "pwned")), "an argument ran through a shell")

    check(processes_naming(workdir) == [], "processes of the case remain: %r" % processes_naming(workdir))
    try:
        left = os.waitpid(-1, os.WNOHANG)
    except ChildProcessError:
        left = (0, 0)
    check(left[0] == 0, "a further child ended: %r" % (left,))


if __name__ == "__main__":
    if any(a.startswith("--emulator=") and a != "--emulator=" for a in sys.argv):
        print("skipped: through an emulator prefix the VM cannot start an i386 program as its child")
        raise SystemExit(SKIPPED)
    raise SystemExit(diagnostic_cases.main([restart_runs_the_same_command_again], "RestartTarget.java",
                                           errors=(OSError, subprocess.TimeoutExpired)))
