#!/usr/bin/env python3
"""The key table found and decoded in the memory of a running varne.

KeyTableTarget holds still (a second thread waits on a monitor, the main thread reads its
standard input). The reader stops the process, scans the readable regions of
/proc/PID/mem for the header (magic, version 6, 510 rows of 68 bytes), finds the rows the
header points at, checks every name and the opcode block, and then uses the layout rows
the way an outside tool would: from the object heap's record to java.lang.String's class
name, and along the thread queue to every thread's name, the main thread's flag and
process id. Addresses are read as the VM sees them; where the process runs under an
emulator, its guest addresses are found at a fixed distance in the host process, which
the rows' own position gives.
"""
import os
import re
import signal
import struct
import subprocess
import threading

import diagnostic_cases
from diagnostic_cases import check

LIMIT = 600  # seconds before a hung run is killed
HEADER = struct.pack("<III", 0x5AB0BEEF, 6, 0x8888)
ROWS, ROW_SIZE, NAME_SIZE = 510, 68, 64
FIRST_ROW = b"__ooVARNE_PROFILER_key\0"
NAME = re.compile(rb"^__[A-Za-z0-9_]+_key$")


class Image:
    """The readable memory of a stopped process, read once."""

    def __init__(self, pid):
        self.regions = []  # (start, bytes)
        with open("/proc/%d/maps" % pid) as maps, open("/proc/%d/mem" % pid, "rb", buffering=0) as mem:
            for line in maps:
                fields = line.split()
                start, end = (int(x, 16) for x in fields[0].split("-"))
                if fields[1][0] != "r" or (len(fields) > 5 and fields[5] in ("[vvar]", "[vsyscall]")):
                    continue
                if end - start > 256 << 20:  # an emulator's code buffer; the target's heaps are far smaller
                    continue
                try:
                    self.regions.append((start, os.pread(mem.fileno(), end - start, start)))
                except OSError:
                    continue

    def find_all(self, pattern):
        for start, data in self.regions:
            at = data.find(pattern)
            while at >= 0:
                yield start + at
                at = data.find(pattern, at + 1)

    def read(self, address, size):
        for start, data in self.regions:
            if start <= address and address + size <= start + len(data):
                return data[address - start:address - start + size]
        raise diagnostic_cases.Failure("address 0x%X is not in the image" % address)


class KeyTable:
    """The header and rows, with guest addresses translated by delta."""

    def __init__(self, image):
        headers = []
        for address in image.find_all(HEADER):
            words = struct.unpack("<36I", image.read(address, 144))
            if words[34] == ROWS and words[35] == ROW_SIZE:
                headers.append(words)
        check(len(headers) == 1, "%d key table headers found" % len(headers))
        self.words = headers[0]
        check([self.words[i] for i in (6, 7, 9, 10)] == [4, 4, 4, 4], "the fixed words 6, 7, 9, 10")
        rows = self.words[33]
        candidates = [a - rows for a in image.find_all(FIRST_ROW)]
        deltas = [d for d in candidates if image.read(rows + d + 254 * ROW_SIZE, 14) == b"__kOP_nop_key\0"]
        check(len(deltas) >= 1, "no row table at the header's address 0x%X" % rows)
        self.image, self.delta = image, deltas[0]
        data = image.read(rows + self.delta, ROWS * ROW_SIZE)
        self.rows = []
        for i in range(ROWS):
            raw = data[i * ROW_SIZE:i * ROW_SIZE + NAME_SIZE]
            check(b"\0" in raw, "row %d: no NUL in its 64 bytes" % i)
            name = raw[:raw.index(b"\0")]
            check(raw[len(name):] == b"\0" * (NAME_SIZE - len(name)), "row %d: padding is not NUL" % i)
            check(NAME.match(name) is not None, "row %d: name %r" % (i, name))
            value, = struct.unpack_from("<I", data, i * ROW_SIZE + NAME_SIZE)
            self.rows.append((name.decode(), value))
        self.value = dict(self.rows)
        check(len(self.value) == ROWS, "row names repeat")

    def word(self, address, offset_row=None):
        offset = self.value[offset_row] if offset_row else 0
        return struct.unpack("<I", self.image.read(address + offset + self.delta, 4))[0]

    def byte(self, address, offset_row):
        return self.image.read(address + self.value[offset_row] + self.delta, 1)[0]

    def string(self, string):
        """The text of a VM string object, by the string and array rows."""
        check(string != 0, "a null string")
        text = self.word(string, "__ooString_fUTFText_key")
        if text != 0:
            # The length in the flags word, read by the published mask, bounds the text.
            mask = self.value["__ooString_fUTFLengthMask_key"]
            length = (self.word(string, "__ooString_fUTFLengthFlags_key") & mask) // (mask & -mask)
            raw = self.image.read(text + self.delta, length + 1)
            check(raw[length] == 0, "the UTF-8 text ends where the length says")
            return raw[:length].decode("utf-8", "replace")
        chars = self.word(string, "__ooString_fUnicodeChars_key")
        offset = self.word(string, "__ooString_fUnicodeOffset_key")
        count = self.word(string, "__ooString_fCharLength_key")
        start = chars + self.value["__ooArray_fChar_key"] + 2 * offset
        return self.image.read(start + self.delta, 2 * count).decode("utf-16-le")


def start_target(options, workdir):
    command = [options.varne, "-Xbootclasspath/a:" + options.classes, "KeyTableTarget"]
    if options.emulator:
        command = options.emulator.split() + command
    process = subprocess.Popen(command, cwd=workdir, env={"PATH": "/usr/bin:/bin", "LC_ALL": "C"},
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    timer = threading.Timer(LIMIT, process.kill)
    timer.start()
    line = process.stdout.readline()
    timer.cancel()
    check(line == b"ready\n", "the target did not get ready: %r" % line)
    return process


def finish_target(process):
    out, err = process.communicate(timeout=LIMIT)  # closes standard input: the target ends
    check(process.returncode == 0, "status %d: %r %r" % (process.returncode, out, err))
    check(out == b"done\n", "the target's output after the read: %r" % out)


def key_table_in_a_running_vm(options, workdir):
    process = start_target(options, workdir)
    try:
        os.kill(process.pid, signal.SIGSTOP)
        try:
            table = KeyTable(Image(process.pid))
        finally:
            os.kill(process.pid, signal.SIGCONT)
        names = [name for name, _ in table.rows]
        check(names[254] == "__kOP_nop_key", "row 254 is %s" % names[254])
        for i in range(256):
            name, value = table.rows[254 + i]
            check(name.startswith("__kOP_") and value == i, "opcode row %d: %s %d" % (i, name, value))
        check(table.value["__kOP_invokevirtual_q_key"] == 227, "invokevirtual_q")
        check(table.value["__kOP_breakpoint_key"] == 255, "breakpoint")
        check(names[:2] == ["__ooVARNE_PROFILER_key", "__ooNEW_VERSION_key"], "the switches lead")
        check(names[16] == "__ooPUBLIC_key" and names[60] == "__ooMemory_fStringClass_key", "block starts")

        # The object heap's record names java.lang.String's class, whose record names it.
        heap = table.words[3]
        check(heap != 0, "the header names no object heap")
        string_class = table.word(heap, "__ooMemory_fStringClass_key")
        check(table.string(table.word(string_class, "__ooClass_fName_key")) == "java/lang/String",
              "the object heap's string class")

        # The thread queue: every thread's name, the main thread's flag and process id.
        threads = {}
        thread = table.word(table.words[5])
        while thread != 0 and len(threads) < 100:
            name_object = table.word(thread, "__ooJThread_fName_key")
            name = table.string(name_object) if name_object else None
            threads[name] = (table.byte(thread, "__ooJThread_fIsMain_key"),
                             table.word(thread, "__ooThreadPlatform_fPID_key"))
            thread = table.word(thread, "__ooJThread_fThreadQueue_next_key")
        check("main" in threads and "key table (waiting)" in threads, "threads on the queue: %r" % threads)
        check(threads["main"][0] == 1 and threads["key table (waiting)"][0] == 0, "fIsMain: %r" % threads)
        if not options.emulator:
            check(threads["main"][1] == process.pid, "main's process id %d, not %d" % (threads["main"][1], process.pid))
    except BaseException:
        process.kill()
        process.wait()
        raise
    finish_target(process)


if __name__ == "__main__":
    raise SystemExit(diagnostic_cases.main([key_table_in_a_running_vm], "KeyTableTarget.java", errors=(OSError, KeyError)))
