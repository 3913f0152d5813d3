#!/usr/bin/env python3
"""The GC log file read back by an independent reader.

GCLogTarget (compiled here against the class library) forces a number of full
collections, each freeing a known number of Garbage objects. The reader parses the log
file: the 144-byte key table header at its head, then one 44-byte buffer header and its
records per collection that left the in-memory chain. It checks the record framing, the
collection numbering, the freed objects of each round, the thread scans, the rotation to
the ".0" file past 2,621,440 bytes, and the file's safety (mode 0600, no symbolic link
followed, an over-long name refused).
"""
import collections
import os
import stat
import struct
import subprocess
import sys

import diagnostic_cases
from diagnostic_cases import check

LIMIT = 600  # seconds before a hung run is killed
ROTATE_BYTES = 2621440
ANCHOR_SIZE = 144
BUFFER_HEADER = 44
PAYLOAD = {1: 8, 2: 1, 3: 4, 4: 4, 5: 8, 6: 12, 7: 12, 8: 12, 9: 12, 10: 8, 11: 12, 12: 8, 13: 12, 14: 24}
START, DONE, THREADSCAN, THREADDONE, METHOD, LOCAL, FREED, LANGREF = 1, 2, 3, 4, 5, 6, 11, 13




def run(options, workdir, env_extra, mode=None, verbose=True):
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    env.update(env_extra)
    command = [options.varne, "-Xbootclasspath/a:" + options.classes]
    if verbose:
        command.append("-verbose:gc")
    command.append("GCLogTarget")
    if mode:
        command.append(mode)
    if options.emulator:
        command = options.emulator.split() + command
    result = subprocess.run(command, cwd=workdir, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, errors="replace", timeout=LIMIT)
    check(result.returncode == 0, "status %d: %s%s" % (result.returncode, result.stdout, result.stderr))
    return result.stdout


def collections_seen(stdout):
    return sum(1 for line in stdout.splitlines() if line.startswith("[Full GC#") or line.startswith("[GC#"))


def parse_anchor(data, what):
    check(len(data) >= ANCHOR_SIZE, what + ": shorter than the key table header")
    words = struct.unpack("<36I", data[:ANCHOR_SIZE])
    check(words[0] == 0x5AB0BEEF, what + ": magic 0x%08X" % words[0])
    check(words[1] == 6, what + ": version %d" % words[1])
    check(words[2] == 0x8888, what + ": mark 0x%X" % words[2])
    check(words[4] != 0, what + ": the anchor names no newest buffer")
    check([words[6], words[7], words[9], words[10]] == [4, 4, 4, 4], what + ": the fixed words 6, 7, 9, 10")
    return words


def parse_records(data, what):
    records = []
    at = 0
    while at < len(data):
        kind = data[at]
        check(kind in PAYLOAD, what + ": unknown record type %d at %d" % (kind, at))
        size = PAYLOAD[kind]
        check(at + 1 + size <= len(data), what + ": record at %d runs past the buffer" % at)
        payload = data[at + 1:at + 1 + size]
        words = struct.unpack("<%dI" % (size // 4), payload) if size >= 4 else ()
        records.append((kind, words))
        at += 1 + size
    return records


def parse_log(path):
    """The buffers of one log file: a list of (header words, records)."""
    with open(path, "rb") as stream:
        data = stream.read()
    parse_anchor(data, path)
    buffers = []
    at = ANCHOR_SIZE
    while at < len(data):
        check(at + BUFFER_HEADER <= len(data), "%s: buffer header cut at %d" % (path, at))
        header = struct.unpack("<11I", data[at:at + BUFFER_HEADER])
        length = header[7]
        check(header[8] >= length, "%s: capacity %d below length %d" % (path, header[8], length))
        body = data[at + BUFFER_HEADER:at + BUFFER_HEADER + length]
        check(len(body) == length, "%s: buffer data cut at %d" % (path, at))
        buffers.append((header, parse_records(body, path)))
        at += BUFFER_HEADER + length
    return buffers


def check_buffer_shape(records, what):
    check(records and records[0][0] == START, what + ": does not begin with START")
    check(records[-1][0] == DONE, what + ": does not end with DONE")
    check(sum(1 for kind, _ in records if kind == START) == 1, what + ": more than one START")
    # Thread scans nest nowhere: each THREADSCAN is closed by the THREADDONE of its thread.
    open_scan = None
    for kind, words in records:
        if kind == THREADSCAN:
            check(open_scan is None, what + ": THREADSCAN inside another")
            open_scan = words[0]
        elif kind == THREADDONE:
            check(open_scan == words[0], what + ": THREADDONE of another thread")
            open_scan = None
    check(open_scan is None, what + ": a thread scan never ended")


def case_records(options, workdir):
    stdout = run(options, workdir, {"VARNE_GCLOG": "2", "VARNE_GCLOG_FILE": "gc.log"})
    check("weak cleared true" in stdout, "the program did not finish: " + stdout)
    path = os.path.join(workdir, "gc.log")
    info = os.lstat(path)
    check(stat.S_ISREG(info.st_mode), "gc.log is not a regular file")
    check(stat.S_IMODE(info.st_mode) == 0o600, "gc.log has mode %o" % stat.S_IMODE(info.st_mode))
    buffers = parse_log(path)
    total = collections_seen(stdout)
    # The two newest stay in memory; every older one went to the file, oldest first.
    check(len(buffers) == total - 2, "%d buffers in the file after %d collections" % (len(buffers), total))
    numbers = [records[0][1][0] for _, records in buffers]
    check(numbers == list(range(numbers[0], numbers[0] + len(numbers))), "collection numbers %s" % numbers)
    for header, records in buffers:
        check_buffer_shape(records, "collection %d" % records[0][1][0])
    # Each round drops exactly 500 Garbage objects; a collection that frees them writes
    # one C record for each, all naming the same class record. (Which collection frees
    # a round's batch depends on what the interpreter's frames still hold.)
    freed = [collections.Counter(words[1] for kind, words in records if kind == FREED) for _, records in buffers]
    garbage_class = sum(freed, collections.Counter()).most_common(1)[0][0]
    per_buffer = [counts[garbage_class] for counts in freed]
    check(all(count % 500 == 0 for count in per_buffer), "Garbage objects freed per collection: %s" % per_buffer)
    check(sum(1 for count in per_buffer if count >= 500) >= 2, "Garbage objects freed per collection: %s" % per_buffer)
    kinds = collections.Counter(kind for _, records in buffers for kind, _ in records)
    check(kinds[THREADSCAN] >= len(buffers), "fewer thread scans than collections: %s" % kinds)
    check(kinds[METHOD] > 0 and kinds[LOCAL] > 0, "no frame records: %s" % kinds)
    # The weak reference's referent was cleared by one of the logged collections.
    cleared = [words for _, records in buffers for kind, words in records if kind == LANGREF and words[2] == 1]
    check(cleared, "no LANGREF record of a cleared reference")


def case_rotation(options, workdir):
    run(options, workdir, {"VARNE_GCLOG": "1", "VARNE_GCLOG_FILE": "gc.log"}, "many", verbose=False)
    rotated = os.path.join(workdir, "gc.log.0")
    current = os.path.join(workdir, "gc.log")
    check(os.path.exists(rotated), "no gc.log.0 after %d bytes" % os.path.getsize(current))
    check(stat.S_IMODE(os.lstat(rotated).st_mode) == 0o600, "gc.log.0 mode")
    check(stat.S_IMODE(os.lstat(current).st_mode) == 0o600, "gc.log mode")
    # The rotated file passed 2,621,440 counted bytes (the header and the record data)
    # with its last buffer, and not before.
    buffers = parse_log(rotated)
    counted = ANCHOR_SIZE + sum(header[7] for header, _ in buffers)
    check(counted > ROTATE_BYTES, "gc.log.0 holds only %d counted bytes" % counted)
    check(counted - buffers[-1][0][7] <= ROTATE_BYTES, "gc.log.0 should have rotated one buffer earlier")
    # The fresh file begins with the header again and goes on with the next collection.
    fresh = parse_log(current)
    check(fresh, "the fresh gc.log holds no buffer")
    last_rotated = buffers[-1][1][0][1][0]
    check(fresh[0][1][0][1][0] > last_rotated, "the fresh file does not go on after collection %d" % last_rotated)
    for path, parsed in ((rotated, buffers), (current, fresh)):
        for _, records in parsed:
            check_buffer_shape(records, path)


def case_off(options, workdir):
    # A file name alone does not turn the log on.
    run(options, workdir, {"VARNE_GCLOG_FILE": "gc.log"})
    check(not os.path.exists(os.path.join(workdir, "gc.log")), "gc.log written with the log off")


def case_symlink(options, workdir):
    target = os.path.join(workdir, "target.txt")
    with open(target, "w") as stream:
        stream.write("untouched\n")
    os.symlink(target, os.path.join(workdir, "gc.log"))
    run(options, workdir, {"VARNE_GCLOG": "1", "VARNE_GCLOG_FILE": "gc.log"})
    with open(target) as stream:
        check(stream.read() == "untouched\n", "the log went through the symbolic link")
    check(os.path.islink(os.path.join(workdir, "gc.log")), "the symbolic link was replaced")


def case_long_name(options, workdir):
    name = "g" * 81
    stdout = run(options, workdir, {"VARNE_GCLOG": "1", "VARNE_GCLOG_FILE": name})
    check("GCLog error: the log file name is longer than 80 characters" in stdout, "no message: " + stdout)
    check(os.listdir(workdir) == [], "files written: %s" % os.listdir(workdir))


CASES = [case_records, case_rotation, case_off, case_symlink, case_long_name]


def main():
    return diagnostic_cases.main(CASES, "GCLogTarget.java", errors=(subprocess.TimeoutExpired,))


if __name__ == "__main__":
    sys.exit(main())
