#!/usr/bin/env python3
"""Checks the VM's table of well-known classes and members against the class library.

    check_well_known.py TABLE.def CLASSES_DIR [--stamp FILE]

Every row of TABLE.def (OO_WELL_KNOWN(identifier, kind, "class", "member", "descriptor"))
must name a class the compiled class library in CLASSES_DIR holds, and a member that
resolves the way the VM resolves it: a constructor declared by the class itself, other
methods and fields found in the class or its superclasses (methods also in its
interfaces), static rows on static members and instance rows on instance members. Array
rows need their element class; primitive rows need nothing.

A few rows name classes of other platforms that the library deliberately leaves out
(ABSENT_BY_DESIGN); calling such a row fails at run time, which is what the VM expects.

Prints one line per problem and exits 1 when there is any; with --stamp, touches FILE
on success so that a build can depend on the check.
"""
import os
import re
import struct
import sys

PRIMITIVES = {"void", "boolean", "byte", "char", "short", "int", "long", "float", "double"}
PRIMITIVE_DESCRIPTORS = set("ZBCSIJFD")
KINDS = {"CLASS", "CONSTRUCTOR", "STATIC_METHOD", "SPECIAL_METHOD", "VIRTUAL_METHOD",
         "INTERFACE_METHOD", "STATIC_FIELD", "FIELD"}
ACC_STATIC = 0x0008
ACC_INTERFACE = 0x0200

# Rows that name classes of another platform's class library.
ABSENT_BY_DESIGN = ("android/", "com/android/", "java/net/LinuxNetworkInterfaceImpl")

ROW = re.compile(r'^OO_WELL_KNOWN\((\w+),\s*(\w+),\s*"([^"]*)",\s*"([^"]*)",\s*"([^"]*)"\)\s*$')
FIELD_DESCRIPTOR = re.compile(r'\[*(?:[ZBCSIJFD]|L[^;\[]+;)')
METHOD_DESCRIPTOR = re.compile(r'\((?:\[*(?:[ZBCSIJFD]|L[^;\[]+;))*\)(?:V|\[*(?:[ZBCSIJFD]|L[^;\[]+;))')


def read_table(path):
    """The rows of the table as tuples (line, identifier, kind, class, member, descriptor)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith("//"):
                continue
            m = ROW.match(text)
            if not m:
                raise ValueError("%s:%d: not a row: %s" % (path, number, text))
            rows.append((number,) + m.groups())
    return rows


class ClassInfo:
    def __init__(self, name, flags, super_name, interfaces, fields, methods):
        self.name = name
        self.flags = flags
        self.super_name = super_name
        self.interfaces = interfaces
        self.fields = fields      # {(name, descriptor): access flags}
        self.methods = methods    # {(name, descriptor): access flags}


def parse_class(data):
    """The parts of a class file the check needs."""
    if struct.unpack_from(">I", data, 0)[0] != 0xCAFEBABE:
        raise ValueError("not a class file")
    count = struct.unpack_from(">H", data, 8)[0]
    pos = 10
    utf8 = {}
    class_refs = {}
    i = 1
    while i < count:
        tag = data[pos]
        if tag == 1:
            length = struct.unpack_from(">H", data, pos + 1)[0]
            # Modified UTF-8: NUL is written as the two bytes C0 80.
            raw = data[pos + 3:pos + 3 + length].replace(b"\xc0\x80", b"\x00")
            utf8[i] = raw.decode("utf-8", "surrogatepass")
            pos += 3 + length
        elif tag == 7:
            class_refs[i] = struct.unpack_from(">H", data, pos + 1)[0]
            pos += 3
        elif tag in (8, 16):
            pos += 3
        elif tag == 15:
            pos += 4
        elif tag in (3, 4, 9, 10, 11, 12, 18):
            pos += 5
        elif tag in (5, 6):
            pos += 9
            i += 1
        else:
            raise ValueError("constant-pool tag %d" % tag)
        i += 1

    def class_name(index):
        return utf8[class_refs[index]] if index else None

    flags, this_index, super_index, interface_count = struct.unpack_from(">HHHH", data, pos)
    pos += 8
    interfaces = [class_name(struct.unpack_from(">H", data, pos + 2 * k)[0]) for k in range(interface_count)]
    pos += 2 * interface_count

    def members():
        nonlocal pos
        table = {}
        n = struct.unpack_from(">H", data, pos)[0]
        pos += 2
        for _ in range(n):
            access, name, descriptor, attributes = struct.unpack_from(">HHHH", data, pos)
            pos += 8
            for _ in range(attributes):
                pos += 6 + struct.unpack_from(">I", data, pos + 2)[0]
            table[(utf8[name], utf8[descriptor])] = access
        return table

    fields = members()
    methods = members()
    return ClassInfo(class_name(this_index), flags, class_name(super_index), interfaces, fields, methods)


def load_classes(directory):
    classes = {}
    for root, _, files in os.walk(directory):
        for name in files:
            if name.endswith(".class"):
                with open(os.path.join(root, name), "rb") as f:
                    info = parse_class(f.read())
                classes[info.name] = info
    return classes


def lineage(classes, name, with_interfaces):
    """The class, its superclasses and (when asked) every interface they implement."""
    seen = []
    pending = [name]
    while pending:
        current = pending.pop(0)
        info = classes.get(current)
        if info is None or current in seen:
            continue
        seen.append(current)
        if info.super_name:
            pending.append(info.super_name)
        if with_interfaces:
            pending.extend(info.interfaces)
    return [classes[n] for n in seen]


def element_class(name):
    """The class an array or class row needs, or None for primitives and primitive arrays."""
    if name in PRIMITIVES:
        return None
    if name.startswith("["):
        element = name.lstrip("[")
        if element in PRIMITIVE_DESCRIPTORS:
            return None
        if element.startswith("L") and element.endswith(";"):
            return element[1:-1]
        raise ValueError("bad array class name")
    return name


def check_row(classes, row):
    """A problem description, or None when the row resolves in the library."""
    _, ident, kind, cls, member, descriptor = row
    if kind not in KINDS:
        return "unknown kind %s" % kind
    try:
        needed = element_class(cls)
    except ValueError as e:
        return str(e)
    if kind == "CLASS":
        if member or descriptor:
            return "a class row names no member"
    elif cls.startswith("[") or cls in PRIMITIVES:
        return "only class rows may name arrays or primitive types"
    if kind == "CONSTRUCTOR" and member:
        return "a constructor row names no member"
    if kind not in ("CLASS", "CONSTRUCTOR") and not member:
        return "the row names no member"
    is_field = kind in ("STATIC_FIELD", "FIELD")
    if kind != "CLASS":
        shape = FIELD_DESCRIPTOR if is_field else METHOD_DESCRIPTOR
        if not shape.fullmatch(descriptor):
            return "malformed descriptor %s" % descriptor
        if kind == "CONSTRUCTOR" and not descriptor.endswith(")V"):
            return "a constructor returns void"
    if needed is None or needed.startswith(ABSENT_BY_DESIGN):
        return None
    if needed not in classes:
        return "class %s is missing from the class library" % needed
    if kind == "CLASS":
        return None
    if kind == "CONSTRUCTOR":
        flags = classes[cls].methods.get(("<init>", descriptor))
        return None if flags is not None else "constructor %s%s is missing" % (cls, descriptor)
    place = "%s.%s%s%s" % (cls, member, "" if not is_field else " ", descriptor)
    for info in lineage(classes, cls, not is_field):
        flags = (info.fields if is_field else info.methods).get((member, descriptor))
        if flags is None:
            continue
        static = bool(flags & ACC_STATIC)
        if static != (kind in ("STATIC_FIELD", "STATIC_METHOD")):
            return "%s is %s in %s" % (place, "static" if static else "not static", info.name)
        return None
    return "%s is missing" % place


def check(table_path, classes_dir):
    rows = read_table(table_path)
    classes = load_classes(classes_dir)
    problems = []
    seen = {}
    for row in rows:
        line, ident = row[0], row[1]
        if ident in seen:
            problems.append("%s:%d: %s repeats the identifier of line %d" % (table_path, line, ident, seen[ident]))
        seen[ident] = line
        problem = check_row(classes, row)
        if problem:
            problems.append("%s:%d: %s: %s" % (table_path, line, ident, problem))
    return problems


def main(argv):
    args = argv[1:]
    stamp = None
    if len(args) == 4 and args[2] == "--stamp":
        stamp = args[3]
        args = args[:2]
    if len(args) != 2:
        sys.stderr.write(__doc__)
        return 2
    problems = check(args[0], args[1])
    for p in problems:
        print(p)
    if problems:
        return 1
    if stamp:
        with open(stamp, "w"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
