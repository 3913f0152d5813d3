"""The host's jdb attached to varne -debug:N,suspend=y, driven by a script through a pipe,
and the same script against the i386 peer java with its own JDWP agent.

The transcripts' lines that do not depend on addresses, ids or thread sets are compared;
the lines where varne differs on purpose are listed (KNOWN_DIFFERENCES) and every other
difference fails the test. Lines varne must print whatever the peer does are checked too.
"""
import argparse
import os
import queue
import re
import subprocess
import sys
import threading
import time

from debuggee_session import LIMIT, VM, compile_debuggee, compile_sources, fail, free_port

class AttachRefused(Exception):
    pass


# jdb sometimes prints its prompt twice in a row (seen after a long class list), so one
# or more prompts end an answer.
PROMPT = re.compile(r"(^|\n)(?:> |[\w-]+\[\d+\] )+$")


class Jdb:
    def __init__(self, port):
        # The server may not listen yet (start-up, or the pause after a debugger left).
        deadline = time.time() + LIMIT
        while not self._start(port):
            if time.time() > deadline:
                fail("jdb could not attach at port %d" % port)
            time.sleep(0.5)

    def _start(self, port):
        self.proc = subprocess.Popen(
            ["jdb", "-connect", "com.sun.jdi.SocketAttach:hostname=127.0.0.1,port=%d,timeout=%d" % (port, LIMIT * 1000)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=dict(os.environ, LC_ALL="C"))
        self.chunks = queue.Queue()
        threading.Thread(target=self._pump, daemon=True).start()
        self.transcript = []
        self.pending = ""
        try:
            self.read_to_prompt("(attach)")
            return True
        except AttachRefused:
            self.proc.wait(LIMIT)
            return False

    def _pump(self):
        while True:
            data = self.proc.stdout.read1(4096)
            if not data:
                self.chunks.put(None)
                return
            self.chunks.put(data.decode("utf-8", "replace"))

    def read_to_prompt(self, command):
        deadline = time.time() + LIMIT
        while not PROMPT.search(self.pending):
            try:
                chunk = self.chunks.get(timeout=max(0.1, deadline - time.time()))
            except queue.Empty:
                chunk = ""
            if chunk is None and "Unable to attach to target VM" in self.pending:
                raise AttachRefused()
            if chunk is None and any(marker in self.pending for marker in EVENT_MARKERS):
                lines = [line for line in self.pending.split("\n") if line.strip()]
                self.pending = ""
                self.transcript.append((command, lines))
                return lines
            if chunk is None or time.time() > deadline:
                fail("jdb gave no prompt after %r; it printed %r" % (command, self.pending))
            self.pending += chunk
        text = PROMPT.sub(r"\1", self.pending)
        self.pending = ""
        lines = [line for line in text.split("\n") if line.strip()]
        self.transcript.append((command, lines))
        return lines

    def wait_for_start(self):
        """Reads answers until the VM-start event's report ("VM Started:"), which may come
        before or after the first prompt."""
        while not any("VM Started" in line for _, lines in self.transcript for line in lines):
            self.read_to_prompt("(VM start)")

    def run_until(self, command, text):
        """Sends the command and reads answers until one holds the text (an event's report
        comes after the prompt that follows a resume); answers the lines from the command
        on, up to that report's prompt."""
        lines = self.run(command)
        while not any(text in line for line in lines):
            lines = lines + self.read_to_prompt(command)
        # The prompt jdb prints on resuming may come in the same piece as the report.
        lines = [line[2:] if line.startswith("> ") else line for line in lines]
        return [line for line in lines if line.strip() not in ("", ">")]

    def run_to_exit(self, command):
        """Sends the command and answers every line jdb prints until it ends (the program
        exits)."""
        self.proc.stdin.write((command + "\n").encode())
        self.proc.stdin.flush()
        deadline = time.time() + LIMIT
        text = self.pending
        while True:
            try:
                chunk = self.chunks.get(timeout=max(0.1, deadline - time.time()))
            except queue.Empty:
                fail("jdb did not end after %r; it printed %r" % (command, text[-2000:]))
            if chunk is None:
                break
            text += chunk
        self.pending = ""
        return [line for line in text.split("\n") if line.strip()]

    def run(self, command):
        self.proc.stdin.write((command + "\n").encode())
        self.proc.stdin.flush()
        return self.read_to_prompt(command)

    def ask(self, command):
        """Runs a command that always prints something: an empty answer ended at a prompt
        left over from before (jdb may print one twice), so the answer follows."""
        lines = self.run(command)
        return lines if lines else self.read_to_prompt(command)

    def run_until_event(self, command):
        """Sends a command that lets the program run (cont, step, ...) and reads past the
        prompt jdb prints at once, up to the prompt after the event or the program's end."""
        self.proc.stdin.write((command + "\n").encode())
        self.proc.stdin.flush()
        lines = []
        deadline = time.time() + LIMIT
        while not any(marker in line for line in lines for marker in EVENT_MARKERS):
            if time.time() > deadline:
                fail("no event after %r; jdb printed %r" % (command, lines))
            lines += self.read_to_prompt(command)
            self.transcript.pop()
        self.transcript.append((command, lines))
        return lines

    def quit(self):
        try:
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass
        try:
            self.proc.wait(LIMIT)
        except subprocess.TimeoutExpired:
            self.proc.kill()


# Lines that end a run of the program in jdb's output.
EVENT_MARKERS = ("Breakpoint hit:", "Step completed:", "The application exited", "application exited")


# The stepping scripts by Stepper's mode: commands, those that let the program run marked
# with a leading "!". From the start of the VM: deferred breakpoints in a method and at a
# line, cont, next, step, stepi, step up, with where and locals at the stops; a step over
# a line whose callee throws into a handler of the frame; a step up out of a static
# initialiser.
def stepping_scripts():
    return {
        "step": ["stop in Stepper.twice",
                 "stop at Stepper:%d" % source_line("total = total + twice(4);", "Stepper.java"),
                 "!cont", "where", "locals", "!next", "locals", "!step", "where", "locals", "!stepi", "locals",
                 "!step up", "where", "locals", "!cont", "where", "locals", "clear Stepper.twice", "!cont"],
        "throw": ["stop in Stepper.guarded", "!cont", "!next", "where", "locals", "!next", "locals",
                  "clear Stepper.guarded", "!cont"],
        "init": ["stop in Stepper$Later.<clinit>", "!cont", "where", "!step up", "where", "!cont"],
        "library": ["stop in Stepper.library", "!cont", "!step", "where", "locals", "!cont"],
    }


def stepping_session(port, vm, script):
    """The script's answers by command (repeated commands numbered)."""
    answers = {}
    seen = {}
    jdb = Jdb(port)
    jdb.wait_for_start()

    def ask(command, runs=False):
        n = seen.get(command, 0) + 1
        seen[command] = n
        key = command if n == 1 else "%s #%d" % (command, n)
        # Every command of these scripts prints something.
        answers[key] = jdb.run_until_event(command) if runs else jdb.ask(command)
        if runs:
            # jdb prints its prompt at once and the event when it comes, and the text of an
            # earlier command may land on either side of that prompt: the event is the answer.
            answers[key] = [line for line in answers[key] if any(m in line for m in EVENT_MARKERS)]
        return answers[key]

    for command in script:
        ask(command.lstrip("!"), runs=command.startswith("!"))
    jdb.quit()
    return answers


def session(port, vm):
    """The script: the same commands for both VMs; the answers of each, by command.

    A first debugger sees the VM start suspended, lists threads and classes and resumes it;
    a second one attaches to the running program.
    """
    answers = {}
    jdb = Jdb(port)
    jdb.wait_for_start()
    answers["threads (suspended at start)"] = jdb.ask("threads")
    answers["classes (suspended at start)"] = jdb.ask("classes")
    # Its answer, not a prompt left over from the VM-start report, ends the resume.
    jdb.run_until("resume", "resumed")
    jdb.quit()
    vm.wait_for_line("main starts")
    jdb = Jdb(port)
    # Suspended again once main loops in park(0) (it may still be printing at first).
    deadline = time.time() + LIMIT
    while True:
        jdb.ask("suspend")
        threads = jdb.ask("threads")
        main = next((m.group(1) for line in threads
                     for m in [re.search(r"\(java\.lang\.Thread\)(\S+)\s+main\b", line)] if m), None)
        if main is None:
            fail("no main thread in %r" % threads)
        jdb.run("thread " + main)
        where = jdb.ask("where")
        if any("Debuggee.park (Debuggee.java:3" in line for line in where[:3]):
            break
        if time.time() > deadline:
            fail("main never reached park: %r" % where)
        jdb.ask("resume")
        time.sleep(0.2)
    answers["where"] = where
    # Up to park(3), the frame just above main, whatever frame the thread stopped in.
    main_frame = next(int(m.group(1)) for line in where for m in [re.search(r"\[(\d+)\] Debuggee\.main", line)] if m)
    jdb.run("up %d" % (main_frame - 2))
    for command in ("locals", "print this.value", "print this.big", "print this.ratio", "dump this",
                    "print this.numbers", "dump this.numbers", "print this.words[2]", "print Debuggee.greeting",
                    "eval Debuggee.twice(4)", "eval this.plus(1)", "set local = 99", "locals (after set)",
                    "set this.value = 43", "print this.value", "set Debuggee.counter = 8",
                    "print Debuggee.counter", "set Debuggee.release = true"):
        answers[command] = jdb.ask(command.replace(" (after set)", ""))
    jdb.ask("resume")
    jdb.quit()
    return answers


def events_session(port, vm):
    """jdb on the events program (events/demo): exceptions caught and uncaught, field
    watches for access and modification, method invocation at an event stop, requests
    deferred until their class is prepared, and method tracing."""
    answers = {}
    jdb = Jdb(port)
    jdb.wait_for_start()
    for command in ("catch caught java.lang.IllegalStateException", "watch access demo.Util.total",
                    "watch demo.Util.total"):
        answers[command] = jdb.ask(command)
    # jdb sets the deferred requests of one class in an order of its own.
    lines = jdb.run_until("cont", "access encountered")
    answers["cont to watch access"] = sorted(l for l in lines if "Set deferred" in l) + \
        [l for l in lines if "Set deferred" not in l]
    answers["where at the access"] = jdb.ask("where")
    answers["eval static at the event"] = jdb.ask("eval demo.Events.twice(21)")
    answers["eval instance at the event"] = jdb.ask("eval demo.Events.first.toString()")
    answers["cont to watch modification"] = jdb.run_until("cont", "will be")
    for command in ("unwatch access demo.Util.total", "unwatch demo.Util.total"):
        answers[command] = jdb.ask(command)
    answers["cont to caught exception"] = jdb.run_until("cont", "Exception occurred")
    answers["where at the caught exception"] = jdb.ask("where")
    answers["cont to uncaught exception"] = jdb.run_until("cont", "Exception occurred")
    # Tracing methods without stopping; the library's own calls differ between the VMs, so
    # the program's method entries are compared.
    jdb.run("trace go methods")
    answers["cont to the end (the program's method entries)"] = [
        re.sub(r"^.*?(Method entered)", r"\1", line) for line in jdb.run_to_exit("cont")
        if "Method entered" in line and "demo." in line]
    jdb.quit()
    return answers


def normalise(lines):
    """Lines without ids, addresses and the frames of the library's wait."""
    result = []
    for line in lines:
        line = re.sub(r"\)(0x[0-9a-f]+|\d+)", ")#", line)
        line = re.sub(r"\(id=\d+\)", "(id=#)", line)
        result.append(line.strip())
    return result


# Commands whose answers differ between the VMs on purpose, and why.
KNOWN_DIFFERENCES = {
    "classes (suspended at start)": "each VM lists its own loaded classes",
    "threads (suspended at start)": "each VM has its own service threads",
    "where": "the library's Object.wait is a Java frame with a line here and native in the peer",
    "eval Debuggee.twice(4)": "both refuse a thread not suspended by an event; the peer's client prints a stack trace",
    "eval this.plus(1)": "both refuse a thread not suspended by an event; the peer's client prints a stack trace",
    "cont to the end (the program's method entries)":
        "varne ends once VM death is sent, without waiting for the debugger, so jdb may lose the answers it needs "
        "to print the last entries (the line table of a method not seen before)",
}

def source_line(text, name="Debuggee.java"):
    """The line of the source file that holds the text."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name)) as source:
        return next(number for number, line in enumerate(source, 1) if text in line)


# Lines varne's answers must hold (checked whatever the peer prints).
REQUIRED = {
    "classes (suspended at start)": ["java.lang.Object", "java.lang.String"],
    "where": ["Debuggee.park (Debuggee.java:%d)" % source_line("park(depth - 1);"),
              "Debuggee.main (Debuggee.java:%d)" % source_line("d.park(steps);")],
    "locals": ["depth = 3", "local = 30", 'label = "depth3"'],
    "locals (after set)": ["local = 99"],
    "print this.value": ["this.value = 42"],
    "print this.big": ["this.big = 1234567890123"],
    "print this.ratio": ["this.ratio = 2.5"],
    "dump this.numbers": ["this.numbers = {", "3, 1, 4, 1, 5"],
    "print this.words[2]": ['this.words[2] = "gamma"'],
    "eval Debuggee.twice(4)": ["IncompatibleThreadStateException"],
    "print Debuggee.greeting": ['Debuggee.greeting = "hello"'],
    "print Debuggee.counter": ["Debuggee.counter = 8"],
    "print this.value": ["this.value = 43"],
    "cont to watch access": ["Set deferred watch accesses of demo.Util.total",
                             'Field (demo.Util.total) access encountered: "thread=main", demo.Util.work()'],
    "where at the access": ["[1] demo.Util.work (Util.java:7)"],
    "eval static at the event": ["demo.Events.twice(21) = 42"],
    "eval instance at the event": ['demo.Events.first.toString() = "a=15"'],
    "cont to watch modification": ["Field (demo.Util.total) is 0, will be 0"],
    "cont to caught exception": ["Set deferred caught java.lang.IllegalStateException",
                                 "java.lang.IllegalStateException (to be caught at: demo.Events.main()"],
    "cont to uncaught exception": ['java.lang.IllegalStateException (uncaught)"thread=crasher"'],
    "cont to the end (the program's method entries)": ['Method entered: "thread=main", demo.Checkpoint.reached()'],
}


# Stepping answers that differ between the VMs, and why.
_ONE_EXCLUDE = ("a request keeps one ClassExclude pattern, the last of the five jdb sends, so a step into "
                "java.lang.String stops there; the peer leaves out all five (java.*, javax.*, sun.*, com.sun.*, jdk.*)")
STEPPING_DIFFERENCES = {"library": {"step": _ONE_EXCLUDE, "where": _ONE_EXCLUDE, "locals": _ONE_EXCLUDE}}

# Lines varne's stepping answers must hold.
def stepping_required():
    twice = source_line("int y = square(x);", "Stepper.java")
    square = source_line("int y = x * x;", "Stepper.java")
    main_line = source_line("total = total + twice(4);", "Stepper.java")
    guarded = source_line("r = risky(x);", "Stepper.java")
    return {
        "throw": {
            "next": ['Step completed: "thread=main", Stepper.guarded(), line=%d bci=9' % (guarded + 2)],
            "locals": ["x = 5"],
            "locals #2": ["x = 5", "r = -1"],
        },
        "library": {},
        "init": {
            "step up": ['Step completed: "thread=main", Stepper.main(), line=%d' %
                        source_line("total = Later.value + 1;", "Stepper.java")],
        },
        "step": {
            "cont": ['Breakpoint hit: "thread=main", Stepper.twice(), line=%d bci=0' % twice],
            "where": ["[1] Stepper.twice (Stepper.java:%d)" % twice, "[2] Stepper.main (Stepper.java:"],
            "locals": ["x = 3"],
            "next": ['Step completed: "thread=main", Stepper.twice(), line=%d' % (twice + 1)],
            "locals #2": ["x = 3", "y = 9"],
            "step": ['Step completed: "thread=main", Stepper.square(), line=%d bci=0' % square],
            "where #2": ["[1] Stepper.square (Stepper.java:%d)" % square, "[2] Stepper.twice (Stepper.java:%d)" % (twice + 1)],
            "stepi": ['Step completed: "thread=main", Stepper.square(), line=%d bci=1' % square],
            "step up": ['Step completed: "thread=main", Stepper.twice(), line=%d' % (twice + 1)],
            "cont #2": ['Breakpoint hit: "thread=main", Stepper.main(), line=%d' % main_line],
            "cont #3": ["The application exited"],
        },
    }


def compare(ours, theirs, differences, failures):
    for command in ours:
        a, b = normalise(ours[command]), normalise(theirs.get(command, []))
        if a == b:
            print("same   %s" % command)
        elif command in differences:
            print("differs %s (%s)\n  varne: %r\n  peer:  %r" % (command, differences[command], a[:6], b[:6]))
        else:
            failures.append("%s:\n  varne: %r\n  peer:  %r" % (command, a, b))


def check_required(answers, required, failures):
    for command, lines in required.items():
        text = "\n".join(answers.get(command, []))
        for line in lines:
            if line not in text:
                failures.append("%s: %r missing from %r" % (command, line, answers.get(command)))


def run_stepping(options, failures):
    classes = compile_debuggee(options.ecj, options.classlib, options.work, "Stepper")
    results = {"step": "done total=50", "throw": "done total=-9", "init": "done total=37", "library": "done total=6"}
    for mode, script in stepping_scripts().items():
        print("-- Stepper %s" % mode)
        port = free_port()
        vm = VM(options.varne, options.emulator, classes, "-debug:%d,suspend=y" % port, [mode, "direct"],
                main="Stepper")
        try:
            ours = stepping_session(port, vm, script)
            status, out, err = vm.finish()
        finally:
            vm.kill()
        if status != 0 or out[-1:] != [results[mode]]:
            failures.append("varne's stepping program (%s) output %r status %d" % (mode, out, status))
        check_required(ours, stepping_required()[mode], failures)
        if options.peer:
            port = free_port()
            peer = VM(options.peer, "", classes,
                      "-agentlib:jdwp=transport=dt_socket,server=y,suspend=y,address=127.0.0.1:%d" % port,
                      [mode, "direct"], main="Stepper")
            try:
                theirs = stepping_session(port, peer, script)
                peer.finish()
            finally:
                peer.kill()
            compare(ours, theirs, STEPPING_DIFFERENCES.get(mode, {}), failures)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", required=True)
    parser.add_argument("--ecj", required=True)
    parser.add_argument("--classlib", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--peer", default="")
    options = parser.parse_args()
    classes = compile_debuggee(options.ecj, options.classlib, options.work)
    failures = []

    port = free_port()
    vm = VM(options.varne, options.emulator, classes, "-debug:%d,suspend=y" % port, ["park"])
    try:
        ours = session(port, vm)
        status, out, err = vm.finish()
    finally:
        vm.kill()
    if status != 0 or out[-2:] != ["released with local=99 label=depth0", "value=43 counter=8 greeting=hello"] \
            and out[-1:] != ["value=43 counter=8 greeting=hello"]:
        failures.append("varne's program output %r status %d" % (out, status))

    events = compile_sources(options.ecj, options.classlib, options.work + "-events",
                             os.path.join(os.path.dirname(os.path.abspath(__file__)), "events"))
    port = free_port()
    vm = VM(options.varne, options.emulator, events, "-debug:%d,suspend=y" % port, [], main="demo.Events")
    try:
        ours.update(events_session(port, vm))
        status, out, err = vm.finish()
    finally:
        vm.kill()
    if status != 0 or out[-1:] != ["done a=15 b=15 1"]:
        failures.append("varne's events program output %r status %d" % (out, status))

    for command, lines in REQUIRED.items():
        text = "\n".join(ours[command])
        for line in lines:
            if line not in text:
                failures.append("%s: %r missing from %r" % (command, line, ours[command]))

    if options.peer:
        port = free_port()
        peer = VM(options.peer, "", events,
                  "-agentlib:jdwp=transport=dt_socket,server=y,suspend=y,address=127.0.0.1:%d" % port, [],
                  main="demo.Events")
        try:
            peer_events = events_session(port, peer)
            peer.finish()
        finally:
            peer.kill()

    if options.peer:
        port = free_port()
        peer = VM(options.peer, "", classes,
                  "-agentlib:jdwp=transport=dt_socket,server=y,suspend=y,address=127.0.0.1:%d" % port, ["park"])
        try:
            theirs = session(port, peer)
            peer.finish()
        finally:
            peer.kill()
        theirs.update(peer_events)
        for command in ours:
            a, b = normalise(ours[command]), normalise(theirs[command])
            if a == b:
                print("same   %s" % command)
            elif command in KNOWN_DIFFERENCES:
                print("differs %s (%s)\n  varne: %r\n  peer:  %r" % (command, KNOWN_DIFFERENCES[command], a[:6], b[:6]))
            else:
                failures.append("%s:\n  varne: %r\n  peer:  %r" % (command, a, b))
    run_stepping(options, failures)
    for failure in failures:
        print("FAIL " + failure)
    print("%d failed" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
