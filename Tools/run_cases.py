#!/usr/bin/env python3
r"""Runs the end-to-end cases of one case file and compares what each produced.

A case file holds cases one after another:

    === name of the case
    program: varne            the program to run: varne (default) or a test program
    args: -cp . Hello         command-line arguments, split like a POSIX shell would
    byte-args: 'a\xFF'        the same, where \xHH stands for that byte (arguments that
                              are not UTF-8); single quotes keep the backslash
    argv0: varne              the program name the program receives (default: its path)
    env: NAME=value           set in the program's environment (repeatable)
    unset: NAME               remove from the program's environment (repeatable)
    runs: 2                   start the program this many times (the last run is compared)
    mkdir: NAME               make a directory in the case's working directory first
    pad: NAME SIZE            append line feeds to a given file until it is SIZE bytes long
    zip: NAME.jar FOLDER      pack the files below FOLDER (sources left out) into a deflated
                              archive, members named by their paths below FOLDER; done
                              after compiling (repeatable)
    head: 2                   standard output goes to a pipe whose reader closes it after
                              this many lines, as "| head -2" does; stdout holds those lines
    status: 1                 the exit status; "3,5" accepts either
    --- stdout                exact standard output follows, up to the next "---" or "==="
    --- stdout contains       lines that standard output must hold in this order, with any
                              other lines between them (in place of an exact stdout block)
    --- stderr                exact standard error
    --- given NAME            a file put in the working directory before the first run
    --- java DIR/Name.java    a Java source put there and compiled by ecj against the class
                              library (--ecj, --classlib) into its own folder, before zip;
                              the folders of the sources before it are on its class path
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
import re
import shlex
import subprocess
import sys
import tempfile
import zipfile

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
        self.java = {}
        self.pads = []
        self.zips = []
        self.head = None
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
        elif kind == "java":
            case.java[target] = text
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
            if words[0] not in ("stdout", "stderr", "given", "java", "file"):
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
            elif key == "byte-args":
                case.args = [os.fsdecode(re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]),
                                                arg.encode("utf-8")))
                             for arg in shlex.split(value)]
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
            elif key == "pad":
                name, size = value.split()
                case.pads.append((name, int(size)))
            elif key == "zip":
                archive, folder = value.split()
                case.zips.append((archive, folder))
            elif key == "head":
                case.head = int(value)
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


def compile_java(work, name, text, options, earlier):
    """Writes the source and compiles it into its own folder, with the folders of the
    sources compiled before it on the class path; a problem text or None."""
    if not options.ecj or not options.classlib:
        return f"{name}: a java block needs --ecj and --classlib"
    path = os.path.join(work, name)
    folder = os.path.dirname(path) or work
    os.makedirs(folder, exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    result = subprocess.run([options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib,
                             "-cp", os.pathsep.join([folder] + earlier), "-d", folder, path],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return f"{name} does not compile:\n{result.stdout}{result.stderr}"
    return None


def make_archive(work, archive, folder):
    """The files below folder (Java sources left out) as a deflated archive, manifest first."""
    root = os.path.join(work, folder)
    members = []
    for directory, _, names in os.walk(root):
        for name in names:
            if not name.endswith(".java"):
                full = os.path.join(directory, name)
                members.append(os.path.relpath(full, root).replace(os.sep, "/"))
    members.sort(key=lambda m: (m != "META-INF/MANIFEST.MF", m))
    path = os.path.join(work, archive)
    os.makedirs(os.path.dirname(path) or work, exist_ok=True)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for member in members:
            z.write(os.path.join(root, member), member)


def run_piped(command, executable, work, env, lines, timeout):
    """Runs the program with its standard output on a pipe that is closed after `lines`
    lines; returns (status, the lines read, standard error)."""
    with tempfile.TemporaryFile() as errors:
        process = subprocess.Popen(command, executable=executable, cwd=work, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=errors)
        read = b"".join(process.stdout.readline() for _ in range(lines))
        process.stdout.close()
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
            raise
        errors.seek(0)
        return status, read, errors.read()


def run_case(case, options):
    problems = []
    with tempfile.TemporaryDirectory(prefix="varne-case-") as work:
        for name in case.mkdirs:
            os.makedirs(os.path.join(work, name))
        for name, text in case.given.items():
            path = os.path.join(work, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        for name, size in case.pads:
            path = os.path.join(work, name)
            grow = max(0, size - os.path.getsize(path))
            with open(path, "ab") as f:
                f.write(b"\n" * grow)
        compiled = []
        for name, text in case.java.items():
            problem = compile_java(work, name, text, options, compiled)
            if problem:
                return [problem]
            compiled.append(os.path.dirname(os.path.join(work, name)))
        for archive, folder in case.zips:
            make_archive(work, archive, folder)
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
                if case.head is not None:
                    status, out, err = run_piped(command, executable, work, env, case.head, options.timeout)
                else:
                    result = subprocess.run(command, executable=executable, cwd=work, env=env,
                                            stdin=subprocess.DEVNULL, capture_output=True,
                                            timeout=options.timeout)
                    status, out, err = result.returncode, result.stdout, result.stderr
            except subprocess.TimeoutExpired:
                return [f"did not end within {options.timeout} seconds"]
        stdout = out.decode("utf-8", "replace")
        stderr = err.decode("utf-8", "replace")
        if status not in case.statuses:
            ended = f"signal {-status}" if status < 0 else f"status {status}"
            problems.append(f"{ended}, expected status {sorted(case.statuses)}")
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
    parser.add_argument("--ecj", default="", help="the Java compiler for java blocks")
    parser.add_argument("--classlib", default="", help="the class library java blocks compile against")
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
