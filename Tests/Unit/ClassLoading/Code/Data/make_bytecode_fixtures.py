#!/usr/bin/env python3
"""Writes ByteCodeFixtures.inc from ByteCodeFixtures.java.

Compiles the Java file with ecj (-1.6 -proc:none -g), reads every method's Code attribute
from the class file, and takes the expectations from the host's javap -c -l -p: the
offsets of the instructions, the exception-table rows, the line-number rows and the
local-variable rows. The expected host-order code is derived here from javap's instruction list, not
from the VM's tables, so the test compares two independent readings of the same code.

Run by hand after changing the Java file:
    python3 make_bytecode_fixtures.py
"""
import os
import re
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "ByteCodeFixtures.java")
OUTPUT = os.path.join(HERE, "ByteCodeFixtures.inc")

# Opcode numbers of the class-file instructions the scan rewrites, and the VM's internal
# wide forms.
LOADS = ["iload", "lload", "fload", "dload", "aload"]
STORES = ["istore", "lstore", "fstore", "dstore", "astore"]
SHORT_LOAD_BASE = 0x1A
SHORT_STORE_BASE = 0x3B
WIDE_LOAD_BASE = 0xD8
WIDE_STORE_BASE = 0xDD
IINC_W = 0xE2
RET_W = 0xD1
SWAP16 = {"sipush", "ldc_w", "ldc2_w", "ifeq", "ifne", "iflt", "ifge", "ifgt", "ifle",
          "if_icmpeq", "if_icmpne", "if_icmplt", "if_icmpge", "if_icmpgt", "if_icmple",
          "if_acmpeq", "if_acmpne", "goto", "jsr", "ifnull", "ifnonnull", "getstatic",
          "putstatic", "getfield", "putfield", "invokevirtual", "invokespecial",
          "invokestatic", "invokeinterface", "new", "anewarray", "checkcast", "instanceof",
          "multianewarray"}
BRANCH16 = {"ifeq", "ifne", "iflt", "ifge", "ifgt", "ifle", "if_icmpeq", "if_icmpne",
            "if_icmplt", "if_icmpge", "if_icmpgt", "if_icmple", "if_acmpeq", "if_acmpne",
            "goto", "jsr", "ifnull", "ifnonnull"}
SHARED = {"iaload", "laload", "faload", "daload", "aaload", "baload", "caload", "saload",
          "iastore", "lastore", "fastore", "dastore", "aastore", "bastore", "castore",
          "sastore", "getstatic", "putstatic", "getfield", "putfield", "invokevirtual",
          "invokespecial", "invokestatic", "invokeinterface", "monitorenter", "monitorexit"}


def compile_class(work):
    subprocess.run(["ecj", "-1.6", "-proc:none", "-g", "-nowarn", "-d", work, SOURCE],
                   check=True)
    return os.path.join(work, "ByteCodeFixtures.class")


class ClassFile:
    def __init__(self, data):
        self.data = data
        self.pos = 8
        self.utf8 = {}
        count = self.u2()
        self.constant_count = count
        i = 1
        while i < count:
            tag = self.u1()
            if tag == 1:
                n = self.u2()
                self.utf8[i] = data[self.pos:self.pos + n].decode("utf-8", "replace")
                self.pos += n
            elif tag in (3, 4):
                self.pos += 4
            elif tag in (5, 6):
                self.pos += 8
                i += 1
            elif tag in (7, 8):
                self.pos += 2
            elif tag in (9, 10, 11, 12):
                self.pos += 4
            else:
                raise ValueError("constant tag %d" % tag)
            i += 1
        self.pos += 6
        interfaces = self.u2()
        self.pos += 2 * interfaces
        for _ in range(self.u2()):
            self.pos += 6
            self.skip_attributes()
        self.methods = []
        for _ in range(self.u2()):
            self.pos += 2
            name = self.utf8[self.u2()]
            desc = self.utf8[self.u2()]
            method = {"name": name, "desc": desc, "code": None}
            for _ in range(self.u2()):
                attr = self.utf8[self.u2()]
                length = self.u4()
                end = self.pos + length
                if attr == "Code":
                    method.update(self.read_code())
                self.pos = end
            self.methods.append(method)

    def u1(self):
        v = self.data[self.pos]
        self.pos += 1
        return v

    def u2(self):
        v = struct.unpack(">H", self.data[self.pos:self.pos + 2])[0]
        self.pos += 2
        return v

    def u4(self):
        v = struct.unpack(">I", self.data[self.pos:self.pos + 4])[0]
        self.pos += 4
        return v

    def skip_attributes(self):
        for _ in range(self.u2()):
            self.pos += 2
            length = self.u4()
            self.pos += length

    def read_code(self):
        out = {"max_stack": self.u2(), "max_locals": self.u2()}
        n = self.u4()
        out["code"] = self.data[self.pos:self.pos + n]
        self.pos += n
        start = self.pos
        rows = self.u2()
        self.pos += 8 * rows
        out["exceptions"] = self.data[start:self.pos] if rows else b""
        out["lines"] = b""
        out["locals"] = b""
        for _ in range(self.u2()):
            attr = self.utf8[self.u2()]
            length = self.u4()
            body = self.data[self.pos:self.pos + length]
            if attr == "LineNumberTable":
                out["lines"] = body
            elif attr == "LocalVariableTable":
                out["locals"] = body
            self.pos += length
        return out


def javap_methods(path):
    text = subprocess.run(["javap", "-c", "-l", "-p", path], check=True,
                          capture_output=True, text=True).stdout
    methods = {}
    current = None
    section = None
    for line in text.splitlines():
        header = re.match(r"^  (?:[\w<>\[\]., ]+ )?([\w<>$]+)\(([^)]*)\);$", line)
        if header:
            current = {"instructions": [], "lines": [], "locals": [], "handlers": []}
            methods.setdefault(header.group(1), []).append(current)
            section = None
            continue
        if current is None:
            continue
        stripped = line.strip()
        if stripped == "Code:":
            section = "code"
        elif stripped == "Exception table:":
            section = "handlers"
        elif stripped == "LineNumberTable:":
            section = "lines"
        elif stripped == "LocalVariableTable:":
            section = "locals"
        elif section == "code":
            m = re.match(r"^\s+(\d+): ([a-z]\w*)\s*(.*)$", line)
            if m:
                current["instructions"].append((int(m.group(1)), m.group(2), m.group(3)))
        elif section == "handlers":
            m = re.match(r"^\s+(\d+)\s+(\d+)\s+(\d+)\s+(.+)$", line)
            if m:
                current["handlers"].append((int(m.group(1)), int(m.group(2)), int(m.group(3)),
                                            m.group(4).strip() == "any"))
        elif section == "lines":
            m = re.match(r"^\s+line (\d+): (\d+)$", line)
            if m:
                current["lines"].append((int(m.group(1)), int(m.group(2))))
        elif section == "locals":
            m = re.match(r"^\s+(\d+)\s+(\d+)\s+(\d+)\s+(\S+)\s+(\S+)$", line)
            if m:
                current["locals"].append(tuple(m.groups()))
    return methods


def expected_scan(code, instructions):
    """The code as the scan must leave it, and the flags it must earn."""
    out = bytearray(code)
    flags = 0
    for pc, name, operands in instructions:
        if name in SHARED:
            flags |= 0x10
        if name in SWAP16:
            out[pc + 1], out[pc + 2] = code[pc + 2], code[pc + 1]
        if name in BRANCH16 and int(operands) < pc:
            flags |= 0x8
        if name in ("goto_w", "jsr_w"):
            out[pc + 1:pc + 5] = code[pc + 1:pc + 5][::-1]
            if int(operands) < pc:
                flags |= 0x8
        if name in LOADS + STORES and code[pc + 1] <= 3:
            base = SHORT_LOAD_BASE if name in LOADS else SHORT_STORE_BASE
            kinds = LOADS if name in LOADS else STORES
            out[pc] = base + 4 * kinds.index(name) + code[pc + 1]
            out[pc + 1] = 0
        if name in ("tableswitch", "lookupswitch"):
            base = (pc + 4) & ~3
            if name == "tableswitch":
                low, high = struct.unpack(">ii", code[base + 4:base + 12])
                words = 3 + high - low + 1
            else:
                words = 2 + 2 * struct.unpack(">i", code[base + 4:base + 8])[0]
            for w in range(words):
                at = base + 4 * w
                out[at:at + 4] = code[at:at + 4][::-1]
        wide = re.match(r"^(\w+)_w$", name)
        if wide and name not in ("goto_w", "jsr_w", "ldc_w", "ldc2_w"):
            op = wide.group(1)
            index = code[pc + 2:pc + 4][::-1]
            if op == "iinc":
                out[pc] = IINC_W
                out[pc + 1:pc + 3] = index
                out[pc + 3:pc + 5] = code[pc + 4:pc + 6][::-1]
                out[pc + 5] = 0
            else:
                if op in LOADS:
                    out[pc] = WIDE_LOAD_BASE + LOADS.index(op)
                elif op in STORES:
                    out[pc] = WIDE_STORE_BASE + STORES.index(op)
                else:
                    out[pc] = RET_W
                out[pc + 1:pc + 3] = index
                out[pc + 3] = 0
    return bytes(out), flags


def c_bytes(data):
    if not data:
        return "{}"
    items = ["0x%02X" % b for b in data]
    lines = [", ".join(items[i:i + 16]) for i in range(0, len(items), 16)]
    return "{\n        " + ",\n        ".join(lines) + "}"


def main():
    with tempfile.TemporaryDirectory() as work:
        path = compile_class(work)
        cls = ClassFile(open(path, "rb").read())
        listings = javap_methods(path)
    index_of = {}
    for i, text in cls.utf8.items():
        index_of.setdefault(text, i)
    seen = {}
    out = ["// Generated by make_bytecode_fixtures.py from ByteCodeFixtures.java; do not edit.",
           "// Expectations come from javap -c -l -p of the ecj-compiled class.", ""]
    for method in cls.methods:
        if method.get("code") is None:
            continue
        name = method["name"]
        listed = "ByteCodeFixtures" if name == "<init>" else name
        occurrence = seen.get(name, 0)
        seen[name] = occurrence + 1
        listing = listings[listed][occurrence]
        code = method["code"]
        scanned, flags = expected_scan(code, listing["instructions"])
        starts = ", ".join(str(pc) for pc, _, _ in listing["instructions"])
        lines = ", ".join("{%d, %d}" % (line, pc) for line, pc in listing["lines"])
        local_rows = []
        for start, length, slot, lname, sig in listing["locals"]:
            local_rows.append('{%s, %s, %s, %d, %d, "%s"}' % (
                start, length, slot, index_of[lname], index_of[sig], lname))
        out.append("{")
        out.append('    "%s%s", %d, %d, %d, 0x%02X,' % (
            name, method["desc"], cls.constant_count, method["max_stack"],
            method["max_locals"], flags))
        out.append("    %s," % c_bytes(code))
        out.append("    %s," % c_bytes(scanned))
        out.append("    %s," % c_bytes(method["exceptions"]))
        out.append("    %s," % c_bytes(method["lines"]))
        out.append("    %s," % c_bytes(method["locals"]))
        out.append("    {%s}," % starts)
        out.append("    {%s}," % lines)
        out.append("    {%s}," % ", ".join(local_rows))
        out.append("    {%s}," % ", ".join("{%d, %d, %d, %s}" % (a, b, c, "true" if any_ else "false")
                                         for a, b, c, any_ in listing["handlers"]))
        out.append("},")
    out.append("")
    with open(OUTPUT, "w") as f:
        f.write("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
