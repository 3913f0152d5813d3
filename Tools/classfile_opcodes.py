#!/usr/bin/env python3
"""Class files that carry an opcode a class file may not carry, run by varne.

    classfile_opcodes.py --varne VARNE [--emulator=PREFIX] --classes DIR --table OPCODES_DEF --work DIR

Only the VM writes its internal opcodes (0xCA-0xFF: the load-time scan's wide forms and
quickening's quick forms, whose operands are trusted), and 0xBA is reserved. For each of
them a small, otherwise valid class is written whose method holds the opcode, and each must
be refused at load with java.lang.VerifyError naming the opcode and its offset, loaded
through the class path from a directory, from a JAR, and defined from bytes by a user class
loader (OpcodeLoader, compiled into --classes, loads them and prints what happened). A
class without such an opcode loads in all three ways.

Then the program Peek (compiled into --classes) with the getfield of one method patched to
getfield_qr (its raw word index then reads the object's class word, or 256 KB past the
object with 0xFFFF), or its putfield patched to putfield_qr: varne must print the
VerifyError and nothing the method could have read.

Opcode names come from the opcode table (--table), so the expected messages follow it.
"""
import argparse
import os
import re
import shlex
import struct
import subprocess
import sys
import zipfile

REFUSED = [0xBA] + list(range(0xCA, 0x100))


def opcode_table(path):
    """Opcode -> (name, length) from the X rows of ooOpcodes.def."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            match = re.match(r"X\((0x[0-9A-F]{2}), (\w+), (\d+),", line)
            if match:
                rows[int(match.group(1), 16)] = (match.group(2), int(match.group(3)))
    if len(rows) != 256:
        sys.exit(f"{path}: {len(rows)} opcode rows, expected 256")
    return rows


def utf8(text):
    data = text.encode("utf-8")
    return b"\x01" + struct.pack(">H", len(data)) + data


def probe_class(name, code):
    """A public class `name` with one method `static void run()` holding `code`."""
    pool = [utf8(name), b"\x07" + struct.pack(">H", 1), utf8("java/lang/Object"),
            b"\x07" + struct.pack(">H", 3), utf8("run"), utf8("()V"), utf8("Code")]
    out = b"\xCA\xFE\xBA\xBE" + struct.pack(">HHH", 0, 50, len(pool) + 1) + b"".join(pool)
    out += struct.pack(">HHHHHH", 0x21, 2, 4, 0, 0, 1)            # access, this, super, no
                                                                  # interfaces or fields, 1 method
    body = struct.pack(">HHI", 2, 1, len(code)) + code + struct.pack(">HH", 0, 0)
    out += struct.pack(">HHHH", 0x09, 5, 6, 1) + struct.pack(">HI", 7, len(body)) + body
    return out + struct.pack(">H", 0)


def probe_code(op, length):
    """nop, the opcode with zero operand bytes, return."""
    return bytes([0x00, op] + [0] * (length - 1) + [0xB1])


class ClassFile:
    """Just enough of a class file to find a method's code."""

    def __init__(self, data):
        self.data = bytearray(data)
        self.pos = 8
        count = self.u2()
        self.utf8 = {}
        i = 1
        while i < count:
            tag = self.u1()
            if tag == 1:
                length = self.u2()
                self.utf8[i] = bytes(self.data[self.pos:self.pos + length]).decode("utf-8")
                self.pos += length
            elif tag in (5, 6):
                self.pos += 8
                i += 1
            elif tag in (7, 8):
                self.pos += 2
            else:
                self.pos += 4
            i += 1
        self.pos += 6
        interfaces = self.u2()
        self.pos += 2 * interfaces
        self.code = {}  # method name -> offset of its code in data
        for kind in ("field", "method"):
            for _ in range(self.u2()):
                self.pos += 2
                name = self.utf8[self.u2()]
                self.pos += 2
                for _ in range(self.u2()):
                    attribute = self.utf8[self.u2()]
                    length = self.u4()
                    if kind == "method" and attribute == "Code":
                        self.code[name] = self.pos + 8
                    self.pos += length

    def u1(self):
        self.pos += 1
        return self.data[self.pos - 1]

    def u2(self):
        self.pos += 2
        return struct.unpack(">H", self.data[self.pos - 2:self.pos])[0]

    def u4(self):
        self.pos += 4
        return struct.unpack(">I", self.data[self.pos - 4:self.pos])[0]

    def patch(self, method, old, new, operand):
        """Replaces the first `old` opcode of the method by `new` with a 16-bit operand;
        returns the instruction's offset in the code."""
        start = self.code[method]
        at = self.data.index(bytes([old]), start)
        self.data[at:at + 3] = bytes([new]) + struct.pack("<H", operand)
        return at - start


def run(prefix, command):
    result = subprocess.run(prefix + command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, errors="replace", check=False)
    return result.returncode, result.stdout, result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--varne", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--classes", required=True, help="OpcodeLoader.class and Peek.class")
    parser.add_argument("--table", required=True, help="Src/.../ooOpcodes.def")
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    prefix = shlex.split(args.emulator)
    varne = prefix + [args.varne]
    table = opcode_table(args.table)
    failures = []

    # The probes: a directory, the same classes in a JAR.
    probes = os.path.join(args.work, "probes")
    os.makedirs(probes, exist_ok=True)
    jar = os.path.join(args.work, "probes.jar")
    expected = {"Plain": "loaded"}
    classes = {"Plain": probe_class("Plain", bytes([0x00, 0xB1]))}
    for op in REFUSED:
        name, length = table[op]
        probe = "Op%02X" % op
        classes[probe] = probe_class(probe, probe_code(op, max(length, 1)))
        expected[probe] = (f"java.lang.VerifyError: {probe}.run()V: illegal opcode 0x{op:02X} "
                           f"({name}) at offset 1")
    with zipfile.ZipFile(jar, "w") as archive:
        for probe, data in classes.items():
            with open(os.path.join(probes, probe + ".class"), "wb") as f:
                f.write(data)
            archive.writestr(probe + ".class", data)
    names = list(classes)
    ways = [
        ("class-path directory", [args.varne, "-cp", os.pathsep.join([probes, args.classes]),
                                  "OpcodeLoader", "path"] + names),
        ("JAR", [args.varne, "-cp", os.pathsep.join([jar, args.classes]), "OpcodeLoader", "path"] + names),
        ("user class loader", [args.varne, "-cp", args.classes, "OpcodeLoader", "bytes", probes] + names),
    ]
    for way, command in ways:
        status, out, err = run(prefix, command)
        seen = dict(line.split(": ", 1) for line in out.splitlines() if ": " in line)
        if status != 0:
            failures.append(f"{way}: exit status {status}\n{err}")
        for probe in names:
            if seen.get(probe) != expected[probe]:
                failures.append(f"{way}: {probe}: expected '{expected[probe]}', got '{seen.get(probe)}'")
        print(f"{way}: {sum(seen.get(p) == expected[p] for p in names)} of {len(names)} classes as expected")

    # Peek as compiled, then with its field access patched into the raw forms.
    with open(os.path.join(args.classes, "Peek.class"), "rb") as f:
        peek = f.read()
    variants = [("as compiled", None, None, None, None)]
    for method, old, new, operand in [("read", 0xB4, 0xEC, 0x0000), ("read", 0xB4, 0xEC, 0xFFFF),
                                      ("write", 0xB5, 0xF6, 0xFFFF)]:
        variants.append((f"{method} with {table[new][0]} {operand:#06x}", method, old, new, operand))
    for what, method, old, new, operand in variants:
        folder = os.path.join(args.work, "peek-%d" % variants.index((what, method, old, new, operand)))
        os.makedirs(folder, exist_ok=True)
        data = ClassFile(peek)
        if method is not None:
            offset = data.patch(method, old, new, operand)
        with open(os.path.join(folder, "Peek.class"), "wb") as f:
            f.write(data.data)
        status, out, err = run(prefix, [args.varne, "-cp", folder, "Peek"])
        if method is None:
            ok = status == 0 and out == "value 42\n"
        else:
            message = (f"java.lang.VerifyError: Peek.{method}{'(LPeek;)I' if method == 'read' else '(LPeek;I)V'}: "
                       f"illegal opcode 0x{new:02X} ({table[new][0]}) at offset {offset}")
            # The launcher's own line on stdout, nothing the method could have read.
            ok = status != 0 and "value" not in out and message in err
        print(f"Peek {what}: status {status}, stdout {out!r}, stderr {err.strip()!r}")
        if not ok:
            failures.append(f"Peek {what}: unexpected outcome")

    for failure in failures:
        print("FAIL " + failure)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
