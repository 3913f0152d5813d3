"""What the diagnostics test scripts share: the failure of a check, and the main program
that compiles a script's Java target against the class library and runs the script's
cases (all, or those named on the command line), each in a working directory of its own.
A case reports a failed expectation by raising Failure (check does) or one of the
script's other expected errors; the exit status is 1 when any case failed."""
import argparse
import os
import subprocess
import tempfile


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def main(cases, target, errors=(), after_case=None):
    """Runs the cases against the target source beside the scripts; errors are the
    further exception types that count as a failed case, after_case is called after each
    case whatever its outcome."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("cases", nargs="*")
    options = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as top:
        options.classes = os.path.join(top, "classes")
        subprocess.run([options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib,
                        "-d", options.classes, os.path.join(here, target)], check=True)
        failed = 0
        for case in cases:
            if options.cases and case.__name__ not in options.cases:
                continue
            workdir = os.path.join(top, case.__name__)
            os.mkdir(workdir)
            try:
                case(options, workdir)
                print("ok   " + case.__name__)
            except (Failure,) + tuple(errors) as failure:
                failed += 1
                print("FAIL " + case.__name__ + ": " + repr(failure))
            finally:
                if after_case is not None:
                    after_case()
        return 1 if failed else 0
