#!/usr/bin/env python3
"""What the class library lacks of the Java API, package by package.

    Tools/api_report.py [--jdk DIR | --ct-sym FILE] [--classes DIR] [--release 7]
                        [--exclusions FILE] [--packages java.lang,java.io ...] [--all]

The platform's API comes from the signature data of a JDK (lib/ct.sym): a zip whose
entries hold class files of the API ("<releases>/<module>/<package path>/<Class>.sig").
The first folder of an entry names the releases that share that class file, one
character per release ('7', '8', '9', then 'A' for 10, 'B' for 11 and so on), so the
view of release 7 is every entry whose first folder holds a '7'. The JDK is the one
given, else JAVA_HOME, else the one whose `java` is on PATH.

Our side is the compiled class library (build/ClassLibrary/classes unless given). For
every public or protected class of the chosen packages the report lists, per package:
classes we lack, supertypes our class does not have, and the public and protected
constructors, methods and fields we lack. A member counts as present when our class
declares it or inherits it (methods by name and erased descriptor, static or not as the
platform's; bridges and synthetic members are not API). A member of a class that is not
public (such as a package-private base class) is reported under each public class that
exposes it. It then lists our methods of those API members whose code throws
UnsupportedOperationException: such a method counts only where the platform documents
the same.

The exclusions file (Tools/api_exclusions.txt) names what is left out on purpose, one
entry a line: a key and the reason. Keys:
    java.io.Console                     a class (and all its members)
    java.lang.Character#isAlphabetic    every member of that name
    java.lang.Character#toChars(I)[C    one method or constructor (<init>)
    java.io.Closeable#extends:java.lang.AutoCloseable   a supertype
    throws java.util.AbstractList#add   an UnsupportedOperationException the API documents
Class and member parts may hold shell wildcards (*, ?). A reason that begins with
"since 1.7" marks what the API added after Java 6. The report says how many findings each
kind of entry left out, and which entries matched nothing.

Exit status: 0, or 2 for bad arguments or unreadable input. The report itself never fails.
"""
import argparse
import fnmatch
import os
import shutil
import struct
import sys
import zipfile

DEFAULT_PACKAGES = ["java.lang", "java.lang.annotation", "java.lang.ref", "java.lang.reflect", "java.io",
                    "java.util", "java.util.regex", "java.text"]

ACC_PUBLIC, ACC_PRIVATE, ACC_PROTECTED, ACC_STATIC = 0x0001, 0x0002, 0x0004, 0x0008
ACC_BRIDGE, ACC_INTERFACE, ACC_ABSTRACT, ACC_SYNTHETIC = 0x0040, 0x0200, 0x0400, 0x1000
UOE = "java/lang/UnsupportedOperationException"

# ---- class files


class ClassInfo:
    """The parts of a class file the comparison needs."""

    def __init__(self, name, flags, super_name, interfaces, fields, methods, throwers):
        self.name = name            # internal form, java/lang/Thread$State
        self.flags = flags          # the nested-class flags where the class is nested
        self.super_name = super_name
        self.interfaces = interfaces
        self.fields = fields        # {(name, descriptor): flags}
        self.methods = methods      # {(name, descriptor): flags}
        self.throwers = throwers    # {(name, descriptor)} whose code makes an UnsupportedOperationException

    @property
    def visible(self):
        return bool(self.flags & (ACC_PUBLIC | ACC_PROTECTED))


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def u1(self):
        self.at += 1
        return self.data[self.at - 1]

    def u2(self):
        self.at += 2
        return struct.unpack_from(">H", self.data, self.at - 2)[0]

    def u4(self):
        self.at += 4
        return struct.unpack_from(">I", self.data, self.at - 4)[0]

    def bytes(self, n):
        self.at += n
        return self.data[self.at - n:self.at]


# Lengths of the instructions with fixed operands (opcode included); 0 for the three of
# variable length (tableswitch, lookupswitch, wide).
def _instruction_lengths():
    lengths = [1] * 256
    for op in (0x10, 0x12, 0x15, 0x16, 0x17, 0x18, 0x19, 0x36, 0x37, 0x38, 0x39, 0x3A, 0xA9, 0xBC):
        lengths[op] = 2
    for op in list(range(0x99, 0xA9)) + [0x11, 0x13, 0x14, 0x84, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8,
                                         0xBB, 0xBD, 0xC0, 0xC1, 0xC6, 0xC7]:
        lengths[op] = 3
    lengths[0xC5] = 4
    for op in (0xB9, 0xBA, 0xC8, 0xC9):
        lengths[op] = 5
    for op in (0xAA, 0xAB, 0xC4):
        lengths[op] = 0
    return lengths


INSTRUCTION_LENGTHS = _instruction_lengths()


def code_makes(code, class_indexes):
    """True when the bytecode holds a `new` of one of the given constant-pool classes."""
    at = 0
    while at < len(code):
        op = code[at]
        if op == 0xBB and struct.unpack_from(">H", code, at + 1)[0] in class_indexes:
            return True
        length = INSTRUCTION_LENGTHS[op]
        if op == 0xAA:      # tableswitch: padding, default, low, high, offsets
            pad = (4 - (at + 1) % 4) % 4
            low, high = struct.unpack_from(">ii", code, at + 1 + pad + 4)
            length = 1 + pad + 12 + 4 * (high - low + 1)
        elif op == 0xAB:    # lookupswitch: padding, default, count, pairs
            pad = (4 - (at + 1) % 4) % 4
            count = struct.unpack_from(">i", code, at + 1 + pad + 4)[0]
            length = 1 + pad + 8 + 8 * count
        elif op == 0xC4:    # wide: iinc carries two more bytes
            length = 6 if code[at + 1] == 0x84 else 4
        at += length
    return False


def parse_class(data):
    r = Reader(data)
    if r.u4() != 0xCAFEBABE:
        raise ValueError("not a class file")
    r.u2(), r.u2()
    count = r.u2()
    pool = [None] * count
    i = 1
    while i < count:
        tag = r.u1()
        if tag == 1:
            pool[i] = r.bytes(r.u2()).decode("utf-8", "replace")
        elif tag in (3, 4):
            r.u4()
        elif tag in (5, 6):
            r.u4(), r.u4()
            i += 1
        elif tag in (7, 8, 16, 19, 20):
            pool[i] = (tag, r.u2())
        elif tag in (9, 10, 11, 12, 17, 18):
            r.u2(), r.u2()
        elif tag == 15:
            r.u1(), r.u2()
        else:
            raise ValueError("constant tag %d" % tag)
        i += 1

    def class_name(index):
        return pool[pool[index][1]] if index else None

    uoe_indexes = {k for k, v in enumerate(pool) if isinstance(v, tuple) and v[0] == 7 and pool[v[1]] == UOE}
    flags = r.u2()
    name = class_name(r.u2())
    super_name = class_name(r.u2())
    interfaces = [class_name(r.u2()) for _ in range(r.u2())]

    def members(with_code):
        found, throwers = {}, set()
        for _ in range(r.u2()):
            member_flags, member_name, descriptor = r.u2(), pool[r.u2()], pool[r.u2()]
            for _ in range(r.u2()):
                attribute, length = pool[r.u2()], r.u4()
                body = r.bytes(length)
                if with_code and attribute == "Code" and uoe_indexes:
                    code_length = struct.unpack_from(">I", body, 4)[0]
                    if code_makes(body[8:8 + code_length], uoe_indexes):
                        throwers.add((member_name, descriptor))
            found[(member_name, descriptor)] = member_flags
        return found, throwers

    fields, _ = members(False)
    methods, throwers = members(True)
    for _ in range(r.u2()):
        attribute, length = pool[r.u2()], r.u4()
        body = Reader(r.bytes(length))
        if attribute == "InnerClasses":
            for _ in range(body.u2()):
                inner, _outer, _name, inner_flags = body.u2(), body.u2(), body.u2(), body.u2()
                if class_name(inner) == name:
                    flags = inner_flags
    return ClassInfo(name, flags, super_name, interfaces, fields, methods, throwers)


# ---- the two sides


def find_ct_sym(jdk):
    if jdk is None:
        jdk = os.environ.get("JAVA_HOME")
    if jdk is None:
        java = shutil.which("java")
        if java is None:
            raise SystemExit("api_report: no JDK: give --jdk or --ct-sym, set JAVA_HOME or put java on PATH")
        jdk = os.path.dirname(os.path.dirname(os.path.realpath(java)))
    path = os.path.join(jdk, "lib", "ct.sym")
    if not os.path.isfile(path):
        raise SystemExit("api_report: %s has no lib/ct.sym" % jdk)
    return path


def release_code(release):
    """The character ct.sym uses for a release: 7, 8, 9, then A for 10, B for 11 ..."""
    release = int(release)
    return str(release) if release < 10 else chr(ord("A") + release - 10)


def platform_classes(ct_sym, release):
    """{internal name: ClassInfo} of the release's view of ct.sym."""
    code = release_code(release)
    classes = {}
    with zipfile.ZipFile(ct_sym) as archive:
        for entry in archive.namelist():
            parts = entry.split("/")
            if len(parts) < 3 or code not in parts[0] or not entry.endswith(".sig"):
                continue
            # <releases>/<module>/<path>.sig; module-info.sig describes a module, not a class
            if parts[-1] == "module-info.sig":
                continue
            info = parse_class(archive.read(entry))
            classes.setdefault(info.name, info)
    return classes


def library_classes(directory):
    classes = {}
    for root, _dirs, files in os.walk(directory):
        for file in files:
            if file.endswith(".class"):
                with open(os.path.join(root, file), "rb") as f:
                    info = parse_class(f.read())
                classes[info.name] = info
    return classes


# ---- comparison


def package_of(name):
    return name.rpartition("/")[0].replace("/", ".")


def dotted(name):
    return name.replace("/", ".")


def supertypes(classes, name):
    """Every superclass and superinterface of the class that the set knows, nearest first."""
    order, seen, work = [], set(), [name]
    while work:
        current = classes.get(work.pop(0))
        if current is None:
            continue
        for parent in ([current.super_name] if current.super_name else []) + current.interfaces:
            if parent not in seen:
                seen.add(parent)
                order.append(parent)
                work.append(parent)
    return order


def api_members(info):
    """Public and protected members of a class that are API: no bridges, nothing synthetic."""
    def keep(flags):
        return flags & (ACC_PUBLIC | ACC_PROTECTED) and not flags & (ACC_SYNTHETIC | ACC_BRIDGE)
    fields = {k: f for k, f in info.fields.items() if keep(f)}
    methods = {k: f for k, f in info.methods.items() if keep(f) and k[0] != "<clinit>"}
    return fields, methods


def parameters(descriptor):
    return descriptor[:descriptor.index(")") + 1]


def exposed_members(platform, info):
    """(kind, key, flags) of the members the platform's class offers as its own: those it
    declares and those of its supertypes that are not public themselves (a package-private
    base class), unless the class overrides them."""
    rows = []
    fields, methods = api_members(info)
    rows += [("field", key, flags) for key, flags in fields.items()]
    rows += [("method", key, flags) for key, flags in methods.items()]
    declared = {(name, parameters(d)) for name, d in methods}
    for parent in supertypes(platform, info.name):
        base = platform.get(parent)
        if base is None or base.visible:
            continue
        base_fields, base_methods = api_members(base)
        rows += [("field", key, flags) for key, flags in base_fields.items()
                 if key not in fields]
        for key, flags in base_methods.items():
            if key[0] == "<init>" or (key[0], parameters(key[1])) in declared:
                continue
            declared.add((key[0], parameters(key[1])))
            rows.append(("method", key, flags))
    return rows


def find_member(library, name, kind, key):
    """Our class or supertype that declares the member, as (owner, flags), or None."""
    owners = [name] if key[0] == "<init>" else [name] + supertypes(library, name)
    for owner in owners:
        info = library.get(owner)
        if info is None:
            continue
        table = info.fields if kind == "field" else info.methods
        if key in table and not table[key] & ACC_PRIVATE:
            return owner, table[key]
    return None


def near_miss(ours, kind, key):
    """What our class has in place of a missing member: a private one, or a method with
    the same parameters and another return type."""
    table = ours.fields if kind == "field" else ours.methods
    if key in table:
        return " (ours is private)"
    if kind == "method":
        for name, descriptor in table:
            if name == key[0] and parameters(descriptor) == parameters(key[1]):
                return " (ours returns %s)" % descriptor[descriptor.index(")") + 1:]
    return ""


def member_text(key, kind):
    name, descriptor = key
    return "%s %s" % (name, descriptor) if kind == "field" else name + descriptor


class Exclusions:
    def __init__(self, path):
        self.entries = []   # [key, reason, count]
        if path is None:
            return
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                fields = line.split(None, 2) if line.startswith("throws ") else line.split(None, 1)
                if line.startswith("throws "):
                    if len(fields) < 3:
                        raise SystemExit("%s:%d: an entry needs a key and a reason" % (path, number))
                    key, reason = "throws " + fields[1], fields[2]
                else:
                    if len(fields) < 2:
                        raise SystemExit("%s:%d: an entry needs a key and a reason" % (path, number))
                    key, reason = fields
                self.entries.append([key, reason, 0])

    def match(self, class_name, member=None, throws=False):
        """The entry that leaves the finding out, counted, or None."""
        cls = dotted(class_name)
        for entry in self.entries:
            key = entry[0]
            if key.startswith("throws ") != throws:
                continue
            if throws:
                key = key[len("throws "):]
            class_part, _, member_part = key.partition("#")
            if not fnmatch.fnmatchcase(cls, class_part):
                continue
            if member_part and member is None:
                continue
            if member_part and not (fnmatch.fnmatchcase(member[0], member_part) or
                                    fnmatch.fnmatchcase(member[0] + member[1], member_part)):
                continue
            entry[2] += 1
            return entry
        return None


def compare(platform, library, packages, exclusions):
    """{package: [finding lines]}, and the findings of UnsupportedOperationException."""
    report, throwing = {}, {}
    for name in sorted(platform):
        info = platform[name]
        package = package_of(name)
        if package not in packages or not info.visible:
            continue
        outer = name.rpartition("$")[0] if "$" in name.rpartition("/")[2] else None
        if outer and (outer not in platform or not platform[outer].visible):
            continue
        lines = report.setdefault(package, [])
        if exclusions.match(name):
            continue
        ours = library.get(name)
        if ours is None or not ours.visible:
            lines.append("class %s%s" % (dotted(name), "" if ours is None else " (not public)"))
            continue
        kind = lambda c: "interface" if c.flags & ACC_INTERFACE else "class"
        if kind(ours) != kind(info):
            lines.append("%s: is a %s, the platform's is a %s" % (dotted(name), kind(ours), kind(info)))
        ours_up = set(supertypes(library, name))
        for parent in supertypes(platform, name):
            base = platform.get(parent)
            if base is not None and base.visible and parent not in ours_up:
                if not exclusions.match(name, ("extends:" + dotted(parent), "")):
                    lines.append("%s: lacks the supertype %s" % (dotted(name), dotted(parent)))
        for member_kind, key, flags in sorted(exposed_members(platform, info), key=lambda r: (r[1], r[0])):
            if exclusions.match(name, key):
                continue
            found = find_member(library, name, member_kind, key)
            text = "%s.%s" % (dotted(name), member_text(key, member_kind))
            if found is None:
                lines.append("%s %s%s" % (member_kind, text, near_miss(ours, member_kind, key)))
                continue
            owner, our_flags = found
            if (our_flags ^ flags) & ACC_STATIC:
                lines.append("%s %s: %s" % (member_kind, text, "static" if flags & ACC_STATIC else "not static"))
            elif flags & ACC_PUBLIC and not our_flags & ACC_PUBLIC:
                lines.append("%s %s: not public" % (member_kind, text))
            elif member_kind == "method" and key in library[owner].throwers:
                if not exclusions.match(owner, key, throws=True):
                    throwing.setdefault(package, []).append(
                        "%s.%s" % (dotted(owner), member_text(key, member_kind)))
    return report, throwing


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    source = parser.add_mutually_exclusive_group()
    source.add_argument("--jdk", help="the JDK whose lib/ct.sym describes the platform")
    source.add_argument("--ct-sym", help="the signature file itself")
    parser.add_argument("--release", default="7", help="the platform release to compare with (7)")
    parser.add_argument("--classes", default=os.path.join(here, "..", "build", "ClassLibrary", "classes"),
                        help="our compiled class library")
    parser.add_argument("--exclusions", default=os.path.join(here, "api_exclusions.txt"))
    parser.add_argument("--packages", help="comma-separated packages (default: %s)" % ",".join(DEFAULT_PACKAGES))
    parser.add_argument("--all", action="store_true", help="every package of the release")
    args = parser.parse_args(argv)

    ct_sym = args.ct_sym or find_ct_sym(args.jdk)
    if not os.path.isdir(args.classes):
        raise SystemExit("api_report: no class library at %s (build it first, or give --classes)" % args.classes)
    platform = platform_classes(ct_sym, args.release)
    library = library_classes(args.classes)
    if args.all:
        packages = sorted({package_of(n) for n in platform})
    else:
        packages = args.packages.split(",") if args.packages else DEFAULT_PACKAGES
    exclusions = Exclusions(args.exclusions if os.path.exists(args.exclusions) else None)
    report, throwing = compare(platform, library, set(packages), exclusions)

    total = 0
    for package in packages:
        lines = report.get(package)
        if lines is None:
            print("%s: not in release %s" % (package, args.release))
            continue
        total += len(lines)
        print("%s: %d missing" % (package, len(lines)))
        for line in lines:
            print("  " + line)
    print()
    print("Methods that throw UnsupportedOperationException where the exclusions do not say the API documents it:")
    count = 0
    for package in packages:
        for line in throwing.get(package, []):
            print("  " + line)
            count += 1
    if not count:
        print("  none")
    print()
    later = sum(e[2] for e in exclusions.entries if e[1].startswith("since 1.7"))
    purpose = sum(e[2] for e in exclusions.entries if not e[1].startswith("since 1.7") and
                  not e[0].startswith("throws "))
    documented = sum(e[2] for e in exclusions.entries if e[0].startswith("throws "))
    print("%d missing; the exclusions left out %d findings added after Java 6, %d left out on purpose, "
          "%d documented UnsupportedOperationExceptions" % (total, later, purpose, documented))
    unused = [e for e in exclusions.entries if e[2] == 0 and any(
        fnmatch.fnmatchcase(package_of(e[0].replace("throws ", "").partition("#")[0].replace(".", "/")), p)
        for p in packages)]
    for key, reason, _ in unused:
        print("exclusion matched nothing: %s" % key)
    return 0


if __name__ == "__main__":
    sys.exit(main())
