#!/usr/bin/env python3
"""Compiles one Java test program against our class library, runs it with varne and
compares standard output, standard error and exit status with the committed files
beside it: Name.out (stdout), Name.err (stderr, empty when absent), Name.status (0 when
absent), Name.args (program arguments, none when absent), Name.vmargs (options for
varne before the class path, such as a small -Xmx; none when absent), Name.env (NAME=value
lines put into varne's environment, which is otherwise stripped of the VM's own variables)
and Name.level (the language level, 1.6 when absent). The files under Name.resources/ are
copied beside the compiled classes, so that the program finds them as class-path resources.
Name.uses names other programs of the same folder (one a line) that are compiled with it,
so that a program can run another one in another mode of the VM under its own name.
Name.vmargs and Name.env are varne's own; of them the host JDK sees only the heap sizes
(Tools/java_expected.py).

--vmarg and --env run the same program in another mode of the VM (the collector's stress
mode, another collector) and expect the same output: --vmarg adds an option before
Name.vmargs, --env NAME=VALUE sets a variable for varne after those of Name.env. A
program whose live graph is so large that a collection every few allocations would take
hours names the interval the stress modes use for it in Name.stress (a number that
replaces the VARNESTRESSGC value a mode sets). A run that is meant to fail says what its
standard output must contain (--expect-failure TEXT): it passes when the status is not 0
and the text is there, whatever the expected files say."""
import argparse
import difflib
import os
import shlex
import shutil
import subprocess
import sys


def read(path, default):
    if not os.path.exists(path):
        return default
    with open(path, encoding="utf-8") as f:
        return f.read()


def used_programs(source):
    """The sources of the programs of the same folder that Name.uses names, one a line."""
    base = os.path.splitext(source)[0]
    folder = os.path.dirname(source)
    return [os.path.join(folder, n + ".java") for n in read(base + ".uses", "").split()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", default="ecj")
    parser.add_argument("--classlib", required=True, help="our compiled class library")
    parser.add_argument("--work", required=True, help="folder for compiled test classes")
    parser.add_argument("--emulator", default="")
    parser.add_argument("--timeout", type=int, default=600)
    parser.add_argument("--vmarg", action="append", default=[], help="an extra varne option")
    parser.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                        help="a variable set for varne")
    parser.add_argument("--expect-failure", metavar="TEXT",
                        help="expect a non-zero status and TEXT in standard output")
    parser.add_argument("source")
    options = parser.parse_args()

    base = os.path.splitext(options.source)[0]
    name = os.path.basename(base)
    classes = os.path.join(options.work, name)
    os.makedirs(classes, exist_ok=True)
    # Name.level names another language level (1.4 makes finally blocks subroutines).
    level = "-" + (read(base + ".level", "1.6").strip() or "1.6")
    compile_result = subprocess.run(
        [options.ecj, level, "-proc:none", "-nowarn", "-bootclasspath", options.classlib,
         "-d", classes, options.source] + used_programs(options.source), capture_output=True, text=True)
    if compile_result.returncode != 0:
        print(compile_result.stdout + compile_result.stderr)
        print(f"{name}: does not compile against the class library")
        return 1

    # Classes in Name.changed/ are compiled after the program, over its classes: the
    # program then runs against members that changed since it was compiled.
    changed = base + ".changed"
    if os.path.isdir(changed):
        sources = sorted(os.path.join(changed, f) for f in os.listdir(changed) if f.endswith(".java"))
        changed_result = subprocess.run(
            [options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib,
             "-cp", classes, "-d", classes] + sources, capture_output=True, text=True)
        if changed_result.returncode != 0:
            print(changed_result.stdout + changed_result.stderr)
            print(f"{name}: the changed classes do not compile")
            return 1

    resources = base + ".resources"
    if os.path.isdir(resources):
        shutil.copytree(resources, classes, dirs_exist_ok=True)

    args = shlex.split(read(base + ".args", ""))
    vmargs = options.vmarg + shlex.split(read(base + ".vmargs", ""))
    command = shlex.split(options.emulator) + [options.varne] + vmargs + ["-cp", classes, name] + args
    env = {k: v for k, v in os.environ.items() if not k.startswith(("VARNE", "CLASSPATH"))}
    for line in read(base + ".env", "").splitlines():
        if line.strip():
            key, _, value = line.partition("=")
            env[key.strip()] = value.strip()
    for setting in options.env:
        key, sep, value = setting.partition("=")
        if not sep or not key:
            parser.error(f"--env wants NAME=VALUE, not {setting!r}")
        env[key] = value
    stress = read(base + ".stress", "").strip()
    if stress and "VARNESTRESSGC" in env:
        env["VARNESTRESSGC"] = stress
    try:
        result = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=options.timeout, cwd=classes)
    except subprocess.TimeoutExpired:
        print(f"{name}: did not end within {options.timeout} seconds")
        return 1

    if options.expect_failure is not None:
        out = result.stdout.decode("utf-8", "replace")
        failed = result.returncode != 0 and options.expect_failure in out
        if not failed:
            sys.stdout.write(out[-4000:])
            print(f"status {result.returncode}; expected a failure with {options.expect_failure!r} in stdout")
        print(f"{name}: {'ok (failed as expected)' if failed else 'FAIL'}")
        return 0 if failed else 1

    failures = 0
    for label, expected, actual in (
            ("stdout", read(base + ".out", ""), result.stdout.decode("utf-8", "replace")),
            ("stderr", read(base + ".err", ""), result.stderr.decode("utf-8", "replace"))):
        if expected != actual:
            failures += 1
            sys.stdout.writelines(difflib.unified_diff(
                expected.splitlines(True), actual.splitlines(True),
                f"expected {label}", f"actual {label}"))
    expected_status = int(read(base + ".status", "0").strip() or 0)
    if result.returncode != expected_status:
        failures += 1
        print(f"status {result.returncode}, expected {expected_status}")
    print(f"{name}: {'FAIL' if failures else 'ok'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
