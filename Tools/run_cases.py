#!/usr/bin/env python3
"""Runs the end-to-end cases of one case file and compares what each produced.

A case file holds cases one after another:

    === name of the case
    program: varne            the program to run: varne (default) or a test program
    args: -cp . Hello         command-line arguments, split like a POSIX shell would
    argv0: varne              the program name the program receives (default: its path)
    env: NAME=value           set in the program's environment (repeatable)
    unset: NAME               remove from the program's environment (repeatable)
    runs: 2                   start the program this many times (the last run is compared)
    mkdir: NAME               make a directory in the case's working directory first
    status: 1                 the exit status; "3,5" accepts either
    --- stdout                exact standard output follows, up to the next "---" or "==="
    --- stdout contains       lines that standard output must hold in this order, with any
                              other lines between them (in place of an exact stdout block)
    --- stderr                exact standard error
    --- given NAME            a file put in the working directory before the first run
    --- file NAME             the exact content of that file after the last run

Blank lines that end a block are not part of it, unless the block is closed by a line
"--- end", which keeps them. Every case runs in a new empty working directory with an environment stripped of the
VM's own variables. A missing stdout or stderr block means the stream must be empty.

The user-mode emulator reports a program killed by a signal on standard error ("qemu:
uncaught target signal ..."); that line is not the program's, so stderr is compared without
it on both sides, and a case passes where i386 programs run natively and through qemu alike.
"""
import argparse
import difflib
import os
import shlex
import subprocess
import sys
import tempfile

VM_VARIABLE_PREFIXES = ("VARNE", "CLASSPATH")


class Case:
    def __init__(self, name):
        self.name = name
        self.program = "varne"
        self.args = []
        self.argv0 = None
        self.env = {}
        self.unset = []
        self.runs = 1
        self.mkdirs = []
        self.statuses = {0}
        self.stdout = ""
        self.stdout_lines = None
        self.stderr = ""
        self.given = {}
        self.files = {}


def parse(path):
    cases, case, block = [], None, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()

    def close_block(keep_blank_lines=False):
        if block is None:
            return
        kind, target, body = block
        while body and body[-1] == "" and not keep_blank_lines:
            body.pop()  # blank lines before the next case separate, they are not content
        text = "".join(line + "\n" for line in body)
        if kind == "stdout" and target == "contains":
            case.stdout_lines = body
        elif kind == "stdout":
            case.stdout = text
        elif kind == "stderr":
            case.stderr = text
        elif kind == "given":
            case.given[target] = text
        elif kind == "file":
            case.files[target] = text

    for number, line in enumerate(lines, 1):
        where = f"{path}:{number}"
        if line.startswith("=== "):
            close_block()
            block = None
            case = Case(line[4:].strip())
            cases.append(case)
        elif line.startswith("--- "):
            if case is None:
                sys.exit(f"{where}: block outside a case")
            words = line[4:].split(None, 1)
            close_block(keep_blank_lines=words[0] == "end")
            if words[0] == "end":
                block = None
                continue
            if words[0] not in ("stdout", "stderr", "given", "file"):
                sys.exit(f"{where}: unknown block {words[0]!r}")
            block = (words[0], words[1].strip() if len(words) > 1 else None, [])
        elif block is not None:
            block[2].append(line)
        elif not line.strip() or line.startswith("#"):
            continue
        elif case is None:
            sys.exit(f"{where}: text outside a case")
        else:
            key, _, value = line.partition(":")
            value = value.strip()
            if key == "program":
                case.program = value
            elif key == "args":
                case.args = shlex.split(value)
            elif key == "argv0":
                case.argv0 = value
            elif key == "env":
                name, _, env_value = value.partition("=")
                case.env[name] = env_value
            elif key == "unset":
                case.unset.append(value)
            elif key == "runs":
                case.runs = int(value)
            elif key == "mkdir":
                case.mkdirs.append(value)
            elif key == "status":
                case.statuses = {int(s) for s in value.split(",")}
            else:
                sys.exit(f"{where}: unknown key {key!r}")
    close_block()
    return cases


def clean_environment():
    return {k: v for k, v in os.environ.items() if not k.startswith(VM_VARIABLE_PREFIXES)}


def diff(label, expected, actual):
    lines = difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                 f"expected {label}", f"actual {label}")
    return "".join(lines)


def without_emulator_reports(text):
    return "".join(line for line in text.splitlines(True) if not line.startswith("qemu: uncaught target signal"))


def missing_lines(wanted, text):
    """The first wanted line that the text does not hold after the ones before it, or None."""
    lines = text.split("\n")
    at = 0
    for line in wanted:
        while at < len(lines) and lines[at] != line:
            at += 1
        if at == len(lines):
            return line
        at += 1
    return None


def run_case(case, options):
    problems = []
    with tempfile.TemporaryDirectory(prefix="varne-case-") as work:
        for name in case.mkdirs:
            os.makedirs(os.path.join(work, name))
        for name, text in case.given.items():
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(text)
        program = options.varne if case.program == "varne" else os.path.join(options.bin_dir, case.program)
        argv0 = case.argv0 or program
        if options.emulator:
            # the user-mode emulator passes the name given after -0 to the program
            command = options.emulator + ["-0", argv0, program] + case.args
            executable = None
        else:
            command = [argv0] + case.args
            executable = program
        env = clean_environment()
        env.update(case.env)
        for name in case.unset:
            env.pop(name, None)
        for _ in range(case.runs):
            try:
                result = subprocess.run(command, executable=executable, cwd=work, env=env,
                                        stdin=subprocess.DEVNULL, capture_output=True,
                                        timeout=options.timeout)
            except subprocess.TimeoutExpired:
                return [f"did not end within {options.timeout} seconds"]
        stdout = result.stdout.decode("utf-8", "replace")
        stderr = result.stderr.decode("utf-8", "replace")
        if result.returncode not in case.statuses:
            problems.append(f"status {result.returncode}, expected {sorted(case.statuses)}")
        if case.stdout_lines is not None:
            missing = missing_lines(case.stdout_lines, stdout)
            if missing is not None:
                problems.append(f"stdout lacks, in order: {missing!r}\n" + stdout)
        elif stdout != case.stdout:
            problems.append(diff("stdout", case.stdout, stdout))
        if without_emulator_reports(stderr) != without_emulator_reports(case.stderr):
            problems.append(diff("stderr", case.stderr, stderr))
        for name, text in case.files.items():
            path = os.path.join(work, name)
            actual = open(path, encoding="utf-8").read() if os.path.isfile(path) else "<missing>\n"
            if actual != text:
                problems.append(diff(name, text, actual))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--varne", required=True, help="the varne program")
    parser.add_argument("--bin-dir", default=".", help="where the test programs are")
    parser.add_argument("--emulator", default="", help="prefix that runs i386 programs")
    parser.add_argument("--timeout", type=int, default=120)
    parser.add_argument("case_file")
    options = parser.parse_args()
    options.emulator = shlex.split(options.emulator)
    options.varne = os.path.abspath(options.varne)
    options.bin_dir = os.path.abspath(options.bin_dir)

    cases = parse(options.case_file)
    if not cases:
        sys.exit(f"{options.case_file}: no cases")
    failed = 0
    for case in cases:
        problems = run_case(case, options)
        print(f"{'FAIL' if problems else 'ok  '} {case.name}")
        for problem in problems:
            print("    " + problem.replace("\n", "\n    ").rstrip())
        failed += bool(problems)
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
