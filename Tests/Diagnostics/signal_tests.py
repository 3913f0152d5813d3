#!/usr/bin/env python3
"""Signals sent to a running varne, the crash report of a provoked fault, and the
HeartBeat thread's output.

Each case starts SignalTarget (compiled here against the class library) in its own empty
directory with a small fixed environment, waits for its "ready" line, acts, and checks
the exit status, the output and the files left behind. No case decides by timing: the
program waits on standard input until the case lets it go, and the time limits only end
a hung run.
"""
import os
import re
import signal
import stat
import subprocess
import sys
import threading
import time

import diagnostic_cases
from diagnostic_cases import Failure, check

LIMIT = 600  # seconds before a hung run is killed
DASHES = "-" * 73
DOUBLE_RULE = "=" * 79


RUNS = []  # every program started, so a failed case leaves none running


class Run:
    def __init__(self, options, workdir, mode, env_extra=None, vm_args=()):
        # VARNENOGDB: a crash must never wait for a debugger.
        # ASAN_OPTIONS matters in the sanitizer build only: its runtime's SIGSEGV handler
        # would be the handler the VM passes faults on to, and it ends the process with
        # status 1 instead of the signal's default action.
        env = {"PATH": "/usr/bin:/bin", "VARNENOGDB": "1", "LC_ALL": "C",
               "ASAN_OPTIONS": "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0"}
        env.update(env_extra or {})
        command = [options.varne, "-Xbootclasspath/a:" + options.classes] + list(vm_args) + ["SignalTarget", mode]
        if options.emulator:
            command = options.emulator.split() + command
        self.process = subprocess.Popen(command, cwd=workdir, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        errors="replace")
        self.lines = []
        # A hung program is killed after the limit, so the case fails instead of hanging.
        self.watchdog = threading.Timer(LIMIT, self.process.kill)
        self.watchdog.daemon = True
        self.watchdog.start()
        RUNS.append(self)

    def read_until(self, predicate, what):
        while True:
            line = self.process.stdout.readline()
            if line == "":
                self.watchdog.cancel()
                raise Failure("output ended before " + what + ":\n" + "".join(self.lines[-40:]))
            self.lines.append(line)
            if predicate(line.rstrip("\n")):
                return

    def send(self, signo):
        os.kill(self.process.pid, signo)

    def release(self):
        self.process.stdin.write("go\n")
        self.process.stdin.flush()

    def finish(self, close_input=True):
        # Reads through the same buffered stream as read_until: communicate() would read the
        # pipe underneath and lose what the buffer already holds.
        if close_input:
            self.process.stdin.close()
        self.lines.append(self.process.stdout.read())
        err = self.process.stderr.read()
        self.process.wait()
        self.watchdog.cancel()
        self.stdout = "".join(self.lines)
        self.stderr = "\n".join(l for l in err.splitlines() if not l.startswith("qemu:"))
        return self.process.returncode


class DumpEnd:
    """Recognises the last line of a thread dump: the lock section is a double rule right
    after the waiter section's closing one, lines of owned locks, and a closing rule."""

    def __init__(self):
        self.previous = None
        self.in_locks = False

    def __call__(self, line):
        if self.in_locks:
            if line == DOUBLE_RULE:
                return True
            if "is owned by" not in line:
                self.in_locks = False
        if line == DOUBLE_RULE and self.previous == DOUBLE_RULE:
            self.in_locks = True
        self.previous = line
        return False


def wait_for_dump_end(path):
    """Polls the file until it holds a whole thread dump (the program keeps its threads
    in place until released, so the dump shows them)."""
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        with open(path) as f:
            end = DumpEnd()
            if any(end(line.rstrip("\n")) for line in f):
                return
        time.sleep(0.05)
    raise Failure("the dump file was never completed")


def in_order(text, pieces):
    at = 0
    for piece in pieces:
        found = text.find(piece, at)
        if found < 0:
            return piece
        at = found + len(piece)
    return None


def report_files(workdir):
    return [n for n in os.listdir(workdir) if n.startswith("VarneCrashReport")]


# ---- The cases.

def crash_writes_report(options, workdir):
    run = Run(options, workdir, "crash", {"SECRET_TOKEN": "hunter2"})
    run.read_until(lambda l: l == "ready", "ready")
    status = run.finish()
    check(status == -signal.SIGSEGV, "status %r, not death by SIGSEGV" % status)
    names = report_files(workdir)
    check(len(names) == 1, "report files: %r" % names)
    check(re.fullmatch(r"VarneCrashReport-[0-9A-F]{8}", names[0]), "report name " + names[0])
    path = os.path.join(workdir, names[0])
    check(stat.S_IMODE(os.lstat(path).st_mode) == 0o600, "report mode %o" % os.lstat(path).st_mode)
    with open(path, errors="replace") as f:
        report = f.read()
    missing = in_order(report, [
        "Orvo Version ", "Build options: ", "Orvo Build name: ",
        'Segmentation Fault in thread "main" [0x', "PC at exception 0x", "\tEAX  : 0x",
        "Thread status:\n", "Memory map:\n", "Memory status:\n", "Startup command line:\n",
        "SignalTarget crash", "Environment variables:\n", "\tSECRET_TOKEN\n",
        DASHES, "at SignalTarget.main(", DASHES, "--- Java Stack for main:",
        "Nobody is waiting", "SYSTEM STATUS DUMP COMPLETE"])
    check(missing is None, "report lacks, in order: %r" % missing)
    missing = in_order(run.stdout, [DASHES, 'Segmentation Fault in thread "main"', "Stack Trace:\n",
                                    "at SignalTarget.main(", "--- Java Stack for main:",
                                    "Crash report written to " + names[0]])
    check(missing is None, "standard output lacks, in order: %r" % missing)
    for where, text in (("report", report), ("stdout", run.stdout), ("stderr", run.stderr)):
        check("hunter2" not in text, "the secret value shows in the " + where)


def crash_report_with_gc_log_and_heap(options, workdir):
    # The kept GC log buffers follow the thread dump; -Xcrashreportdetail adds every heap
    # block and the heap check after them.
    run = Run(options, workdir, "collect-then-crash", {"VARNE_GCLOG": "1", "VARNE_GCLOG_DUMP": "1"},
              vm_args=["-Xcrashreportdetail"])
    run.read_until(lambda l: l == "ready", "ready")
    check(run.finish() == -signal.SIGSEGV, "status")
    names = report_files(workdir)
    check(len(names) == 1, "report files: %r" % names)
    with open(os.path.join(workdir, names[0]), errors="replace") as f:
        report = f.read()
    missing = in_order(report, [
        "--- Java Stack for main:", DASHES, "]START\n", "]THREADSCAN 0x", "]DONE\n", DASHES,
        "=" * 62 + "\n", " OBJ [", "=" * 62 + "\n", "CHECKING HEAP STATUS", "HEAP STATUS OK - DUMPING SYSTEM HEAP",
        "SYSTEM STATUS DUMP COMPLETE"])
    check(missing is None, "report lacks, in order: %r" % missing)
    check("CORRUPT" not in report, "a sound heap reported corrupt")


def crash_report_base_name(options, workdir):
    os.mkdir(os.path.join(workdir, "reports"))
    run = Run(options, workdir, "crash", {"VARNECRASHREPORT": "reports/vm"})
    run.read_until(lambda l: l == "ready", "ready")
    check(run.finish() == -signal.SIGSEGV, "status")
    names = os.listdir(os.path.join(workdir, "reports"))
    check(len(names) == 1 and re.fullmatch(r"vm-[0-9A-F]{8}", names[0]), "reports: %r" % names)


def crash_name_too_long(options, workdir):
    run = Run(options, workdir, "crash", {"VARNECRASHREPORT": "r" * 5000})
    run.read_until(lambda l: l == "ready", "ready")
    check(run.finish() == -signal.SIGSEGV, "status")
    check(os.listdir(workdir) == [], "files left: %r" % os.listdir(workdir))
    check("The crash report name is too long; the report goes to standard output." in run.stdout,
          "no refusal message")
    check("SYSTEM STATUS DUMP COMPLETE" in run.stdout, "the report did not go to standard output")


def crash_reports_disabled(options, workdir):
    run = Run(options, workdir, "crash", vm_args=["-Xdisablecrashreport"])
    run.read_until(lambda l: l == "ready", "ready")
    check(run.finish() == -signal.SIGSEGV, "status")
    check(report_files(workdir) == [], "a report file was written")
    check('Segmentation Fault in thread "main"' in run.stdout, "no header on standard output")


def crash_without_handlers(options, workdir):
    # -Xnosignals with -Xint installs no fault handler at all: the default action, no report.
    run = Run(options, workdir, "crash", vm_args=["-Xnosignals", "-Xint"])
    run.read_until(lambda l: l == "ready", "ready")
    check(run.finish() == -signal.SIGSEGV, "status")
    check(report_files(workdir) == [] and "Orvo Version" not in run.stdout, "a report was written")


def quit_unsafe_dump(options, workdir):
    run = Run(options, workdir, "wait", {"VARNE_DUMPUNSAFE": "1"})
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGQUIT)
    run.read_until(DumpEnd(), "the end of the dump")
    run.release()
    check(run.finish() == 0, "status")
    rule = "=" * 73
    missing = in_order(run.stdout, [
        rule + "\nVARNE_DUMPUNSAFE enabled! If VM process is active this may cause crashes!\n" + rule + "\n",
        "] [mc:", "--- Java Stack for main:", "done"])
    check(missing is None, "output lacks, in order: %r" % missing)


def segv_from_outside(options, workdir):
    run = Run(options, workdir, "wait")
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGSEGV)
    status = run.finish()
    check(status == -signal.SIGSEGV, "status %r" % status)
    check(report_files(workdir) == [], "a report file was written")
    check("Segmentation Fault" not in run.stdout and "Orvo Version" not in run.stdout,
          "a report was printed:\n" + run.stdout)


def two_interrupts(options, workdir):
    run = Run(options, workdir, "interrupt")
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGINT)
    run.send(signal.SIGINT)
    status = run.finish(close_input=False)
    check(status == 249, "status %r" % status)
    check(run.stdout.count("hook ran") == 1, "shutdown hook runs: %d" % run.stdout.count("hook ran"))
    check("done" not in run.stdout, "main went on")


def quit_dumps_and_goes_on(options, workdir):
    run = Run(options, workdir, "wait")
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGQUIT)
    run.read_until(DumpEnd(), "the end of the dump")
    run.release()
    status = run.finish()
    check(status == 0, "status %r" % status)
    missing = in_order(run.stdout, [
        "Orvo Version ", 'Signal 3 in thread "VarneSignalHandler"', "Kernel provided no signal context",
        "Environment variables:", "--- Java Stack for main:", "at SignalTarget.main(",
        "--- Java Stack for waiter (one) ):", "at java/lang/Object.wait(",
        "Object     instanceof", "class:SignalTarget", "[waiter (one) )] (SignalTarget$3) is waiting for 0x",
        DOUBLE_RULE, DOUBLE_RULE, DOUBLE_RULE, "read go", "waiter interrupted", "done"])
    check(missing is None, "output lacks, in order: %r\n%s" % (missing, run.stdout))


def quit_to_dump_file(options, workdir):
    run = Run(options, workdir, "wait", {"VARNE_DUMPFILE": "threads.txt"})
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGQUIT)
    run.read_until(lambda l: l == "Thread status output redirect to : threads.txt", "the redirect line")
    path = os.path.join(workdir, "threads.txt")
    wait_for_dump_end(path)
    run.release()
    check(run.finish() == 0, "status")
    check(stat.S_IMODE(os.lstat(path).st_mode) == 0o600, "dump file mode")
    with open(path) as f:
        dump = f.read()
    missing = in_order(dump, ['Signal 3 in thread "VarneSignalHandler"', "--- Java Stack for main:",
                              "is waiting for 0x"])
    check(missing is None, "dump file lacks %r" % missing)
    check("--- Java Stack" not in run.stdout, "the dump also went to standard output")


def quit_dump_file_symlink(options, workdir):
    target = os.path.join(workdir, "target.txt")
    with open(target, "w") as f:
        f.write("kept\n")
    os.symlink("target.txt", os.path.join(workdir, "threads.txt"))
    run = Run(options, workdir, "wait", {"VARNE_DUMPFILE": "threads.txt"})
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGQUIT)
    run.read_until(DumpEnd(), "the end of the dump")
    run.release()
    check(run.finish() == 0, "status")
    check("Thread status output redirect to : threads.txt" in run.stdout, "no redirect line")
    with open(target) as f:
        check(f.read() == "kept\n", "the link was followed")
    check("--- Java Stack for main:" in run.stdout, "the dump did not fall back to standard output")


def quit_storm(options, workdir):
    run = Run(options, workdir, "busy")
    run.read_until(lambda l: l == "ready", "ready")
    run.send(signal.SIGQUIT)
    run.read_until(lambda l: l.startswith("Signal 3 in thread"), "the first dump")
    for _ in range(40):
        run.send(signal.SIGQUIT)
        time.sleep(0.02)  # spreads the signals over the run; no outcome depends on it
    run.release()
    status = run.finish()
    check(status == 0, "status %r" % status)
    # Dumps still being written interleave with the program's last lines.
    check("allocator stopped true" in run.stdout and "done" in run.stdout,
          "the program did not finish its work:\n" + run.stdout[-3000:] + run.stderr)


def heartbeat_beats(options, workdir):
    # OS thread names on, so the CPU profile reads stat lines whose names hold ") ".
    run = Run(options, workdir, "busy", {"VARNE_PTHREAD_NAME": "1"}, vm_args=["-heartbeat:1"])
    run.read_until(lambda l: l == "ready", "ready")
    # The first beat's profile began before the busy thread existed; a task only the second
    # snapshot sees is not reported, so the busy thread shows from the second beat on.
    # Other processes come and go meanwhile, so the tasks ahead of the VM's are counted on
    # both sides of the beat, with room to spare.
    ahead = tasks_before_and_in(run.process.pid)
    run.read_until(lambda l: l.startswith("ORVO HEARTBEAT 2 (every 1 seconds) "), "the second beat")
    run.read_until(lambda l: l.startswith("Total idle time "), "the CPU report of the beat")
    run.read_until(lambda l: l == "=" * 62, "the end of the CPU report")
    profiled = max(ahead, tasks_before_and_in(run.process.pid)) < 350
    run.release()
    check(run.finish() == 0, "status")
    text = run.stdout
    beat = text.index("ORVO HEARTBEAT 2 (every 1 seconds) ")
    check(re.search(r"ORVO HEARTBEAT 1 \(every 1 seconds\) \d+ seconds since startup\n", text),
          "first beat line")
    check(text[beat - 81:beat] == "\n" + DOUBLE_RULE + "\n", "no empty line and rule before the beat")
    missing = in_order(text[beat:], [
        DOUBLE_RULE, "--- Java Stack for main:", "--- Java Stack for alloc (x) ):",
        "=" * 62, "===================== TOTAL TIME ELAPSED : ", "=" * 62,
        "   PID USER  SYS OSPR JPR   TYPE PROCESS/THREAD NAME \n",
        "Total user time spent in java threads       : ", "Total system time spent in java threads     : ",
        "Total user time spent in foreign pthreads   : ", "Total system time spent in foreign pthreads : ",
        "Total user time spent in other processes    : ", "Total system time spent in other processes  : ",
        "Total user time                             : ", "Total system time                           : ",
        "Total idle time                             : "])
    check(missing is None, "beat lacks, in order: %r" % missing)
    elapsed = re.search(r"TOTAL TIME ELAPSED : (\d+\.\d{6}) secs\n", text)
    check(elapsed and float(elapsed.group(1)) >= 1.0, "elapsed time of a one-second beat")
    # The busy thread used CPU in the beat: its row names it as one of this VM's threads.
    # The profile takes the first 400 tasks /proc lists; on a machine that busy the VM's
    # own tasks may come after them.
    row = re.search(r"^ *\d+ +\d+% +\d+% [ \d-]{4} [ \d]{2} {3}varne alloc \(x\) \)$", text, re.M)
    check(row or not profiled, "no row for the busy thread:\n" + text[beat:][-3000:])
    if not profiled:
        print("note: more than 400 tasks come before the VM's in /proc; its rows were not checked")


def tasks_before_and_in(pid):
    """How many tasks /proc lists up to and with those of the process, in its own order."""
    count = 0
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            count += len(os.listdir("/proc/%s/task" % name))
        except OSError:
            count += 1
        if int(name) == pid:
            break
    return count


CASES = [crash_writes_report, crash_report_with_gc_log_and_heap, crash_report_base_name, crash_name_too_long, crash_reports_disabled,
         crash_without_handlers, quit_unsafe_dump, segv_from_outside, two_interrupts, quit_dumps_and_goes_on, quit_to_dump_file,
         quit_dump_file_symlink, quit_storm, heartbeat_beats]


def stop_runs():
    """Kills what a case left running."""
    for run in RUNS:
        run.watchdog.cancel()
        if run.process.poll() is None:
            run.process.kill()
            run.process.wait()
    del RUNS[:]


def main():
    return diagnostic_cases.main(CASES, "SignalTarget.java", after_case=stop_runs)


if __name__ == "__main__":
    sys.exit(main())
