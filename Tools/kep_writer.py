#!/usr/bin/env python3
"""Packs a directory tree of class files and resources into a KEP archive.

Usage: kep_writer.py [options] INPUT_DIR OUTPUT.kep

Archive layout (all integers big-endian, offsets from the start of the archive):
  0   tag: 0x5AB0ACCA (format version 0) or 0x5AB0ACCB (format version 1)
  4   offset of the table of contents (TOC)
  8   size of the TOC after inflation
  12  the entries
  the TOC, raw-deflated (no zlib or gzip wrapper), from its offset to the end.

The inflated TOC: u2 package count P; P NUL-terminated package names (the package part of
the entry names, '/'-separated, "" for the default package); u2 entry count E; then one run
per package in the order of the names: for each entry its simple name (NUL-terminated) and
its offset as a varint, the run closed by an empty name, except that the run holding the
E-th entry ends with that entry. Varints are unsigned, 7 bits per byte, least significant
group first, bit 7 set when more bytes follow.

An entry: flag byte (0x80 for a class; low bits 0 stored, 1 raw deflate), varint size (the
compressed size when deflated), varint inflated size (deflated entries only), the data. An
entry is deflated only when that is smaller. Classes are named by their internal name
without ".class"; resources by their path.

Special resources of the default package: "constpool", the archive's shared constant pool
(version 1: u2 integer count K, K u4 integers; both versions: u2 string count N, then the
N-1 NUL-terminated strings of rows 1 to N-1); "!$*01", the preload member (u4 class count,
then that many plain class files back to back); "META-INF/MANIFEST.MF", the manifest.

Packed class form (the default; --plain stores class files as they are). Counts and
constant-pool indexes are varints. In order:
  1. constant pool: varint N (constant_pool_count), then runs until entries 1..N-1 are
     filled: tag byte, varint run length R, R entries of that tag, each taking the next
     index (longs and doubles take two):
       1  inline text (a String: Utf8 entries and string constants alike)
       7  inline text (a class name)
       3  varint (the integer's 32-bit two's complement pattern)
       4  u4 float bits
       5, 6  u4 high word, u4 low word
       9, 10, 11, 12  varint, varint (the two indexes of the class-file entry)
       14 varint string-table row (a class name), 15 varint string-table row (a String)
     Inline text: a non-empty text followed by NUL, or a 0 byte, a varint length and the
     bytes. Indexes are those of the class file, so every reference keeps its meaning;
     a String constant carries its text directly instead of pointing at a Utf8 entry.
  2. class flags word F
  3. varint this-class, varint super-class (0 for none)
  4. source-file name index, when present
  5. version 1: signature index, visible and invisible annotation lists, when present
  6. varint interface count and class indexes
  7. varint field count, fields: flags word, name, descriptor, constant-value index when
     present; version 1: signature, visible, invisible annotations when present
  8. varint method count, methods: flags word, name, descriptor; the code when present;
     the exceptions (varint count, class indexes) when present; version 1: signature,
     visible, invisible annotations, visible and invisible parameter annotations (a count
     byte and that many lists), annotation default, when present; the ahead-of-time code
     ("ORVO" attribute: varint length and body) when present.
Flags word: version 0: a varint holding the access flags with presence bits in spare bits
  (class 0x100 source file, 0x800 deprecated; field 0x100 constant value, 0x800 deprecated,
  0x1000 synthetic; method 0x40 code, 0x80 exceptions, 0x200 ahead-of-time code); only the
  access bits 0x6FF (class, field) or 0x53F (method) survive. Version 1: a varint index into
  the integer table, whose word holds the access flags in its high 16 bits and the
  presence bits in its low 16 bits (class 0x400 source file, 0x2 signature, 0x8/0x10
  visible/invisible annotations, 0x4 deprecated; field 0x100 constant value, 0x1 synthetic,
  0x4 deprecated, 0x2 signature, 0x8/0x10 annotations; method 0x100 code, 0x200
  exceptions, 0x2 signature, 0x8/0x10 annotations, 0x400/0x800 visible/invisible parameter
  annotations, 0x1000 annotation default, 0x8000 ahead-of-time code).
Code: flag byte (0x1 exception table, 0x2 line numbers, 0x4 local variables), varint
  max_stack, varint max_locals, varint code length and the code, then when flagged: varint
  count and 4 varints per row (start, end, handler, catch type); varint count and 2 per
  row (start pc, line); varint count and 5 per row (start, length, name, descriptor, slot).
Annotations: list = varint count, annotations; annotation = varint type index, varint pair
  count, pairs of varint name index and element value; element value = tag byte, then
  varint indexes ('e': two; '[': varint count and values). Nested annotation values have
  no packed form: such classes are refused in packed mode.
Strings used by more than one class go to the shared string table; the others are inline.
Attributes the form has no place for (InnerClasses, EnclosingMethod, StackMapTable,
LocalVariableTypeTable, SourceDebugExtension, unknown attributes) are dropped, and
version 0 also drops signatures and annotations.
"""

import argparse
import os
import struct
import sys
import zlib

TAG_V0 = 0x5AB0ACCA
CONSTPOOL = "constpool"
PRELOAD = "!$*01"
MANIFEST = "META-INF/MANIFEST.MF"
MAX_NAME = 2047
MAX_HEADER = 10


class KepError(Exception):
    """An input the archive format cannot represent."""


def varint(value):
    if value < 0 or value > 0xFFFFFFFF:
        raise KepError("value %d does not fit a 32-bit varint" % value)
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def raw_deflate(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def check_text(text, what):
    """Texts of the packed form are NUL-free and have no byte of 0xF0 or above."""
    for b in text:
        if b == 0 or b >= 0xF0:
            raise KepError("%s %r cannot be held by the packed form" % (what, text))


# ---------------------------------------------------------------- class files


class ClassReader:
    def __init__(self, data, name):
        self.data = data
        self.pos = 0
        self.name = name

    def take(self, n):
        if self.pos + n > len(self.data):
            raise KepError("%s: truncated class file" % self.name)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def u1(self):
        return self.take(1)[0]

    def u2(self):
        return struct.unpack(">H", self.take(2))[0]

    def u4(self):
        return struct.unpack(">I", self.take(4))[0]


class ClassFile:
    """The parts of a class file the packed form carries."""

    def __init__(self, data, name):
        r = ClassReader(data, name)
        self.name = name
        if r.u4() != 0xCAFEBABE:
            raise KepError("%s: not a class file" % name)
        r.u2()
        r.u2()
        count = r.u2()
        self.cp_count = count
        self.cp = [None] * count
        i = 1
        while i < count:
            tag = r.u1()
            if tag == 1:
                self.cp[i] = (1, r.take(r.u2()))
            elif tag in (7, 8):
                self.cp[i] = (tag, r.u2())
            elif tag in (3, 4):
                self.cp[i] = (tag, r.u4())
            elif tag in (5, 6):
                self.cp[i] = (tag, r.u4(), r.u4())
                i += 1
            elif tag in (9, 10, 11, 12):
                self.cp[i] = (tag, r.u2(), r.u2())
            else:
                raise KepError("%s: constant-pool tag %d has no packed form" % (name, tag))
            i += 1
        self.access = r.u2()
        self.this_class = r.u2()
        self.super_class = r.u2()
        self.interfaces = [r.u2() for _ in range(r.u2())]
        self.fields = [self.member(r) for _ in range(r.u2())]
        self.methods = [self.member(r) for _ in range(r.u2())]
        self.attributes = self.attrs(r)
        if r.pos != len(data):
            raise KepError("%s: bytes after the class file" % name)

    def utf8(self, index):
        entry = self.cp[index] if 0 < index < self.cp_count else None
        if entry is None or entry[0] != 1:
            raise KepError("%s: index %d is not a Utf8 entry" % (self.name, index))
        return entry[1]

    def attrs(self, r):
        result = []
        for _ in range(r.u2()):
            name = self.utf8(r.u2()).decode("utf-8", "replace")
            result.append((name, r.take(r.u4())))
        return result

    def member(self, r):
        return (r.u2(), r.u2(), r.u2(), self.attrs(r))


# ---------------------------------------------------------------- packing


class Packer:
    """Turns class files into the packed form, sharing one constant pool per archive."""

    def __init__(self, version):
        self.version = version
        self.integers = []
        self.integer_index = {}
        self.table_rows = {}  # text -> row

    def flags_index(self, access, extras):
        word = (access << 16) | extras
        if word not in self.integer_index:
            if len(self.integers) >= 0xFFFF:
                raise KepError("more than 65535 distinct flag words")
            self.integer_index[word] = len(self.integers)
            self.integers.append(word)
        return self.integer_index[word]

    @staticmethod
    def string_texts(cf):
        """The texts a class's packed pool would carry."""
        texts = []
        for entry in cf.cp:
            if entry is None:
                continue
            if entry[0] == 1:
                texts.append(entry[1])
            elif entry[0] in (7, 8):
                texts.append(cf.utf8(entry[1]))
        return texts

    def choose_table(self, classes):
        uses = {}
        for cf in classes:
            for text in set(self.string_texts(cf)):
                if text:
                    uses[text] = uses.get(text, 0) + 1
        shared = [t for t, n in uses.items() if n > 1]
        shared.sort(key=lambda t: (-uses[t], t))
        shared = shared[:0xFFFE]
        for row, text in enumerate(shared, 1):
            self.table_rows[text] = row

    def constpool(self):
        rows = sorted(self.table_rows.items(), key=lambda item: item[1])
        out = bytearray()
        if self.version != 0:
            out += struct.pack(">H", len(self.integers))
            for word in self.integers:
                out += struct.pack(">I", word)
        out += struct.pack(">H", len(rows) + 1)
        for text, _ in rows:
            out += text + b"\0"
        return bytes(out)

    def text_entry(self, text, inline_tag, table_tag):
        check_text(text, "text")
        row = self.table_rows.get(text)
        if row is not None:
            return table_tag, varint(row)
        if text:
            return inline_tag, text + b"\0"
        return inline_tag, b"\0" + varint(0)

    def pool(self, cf):
        items = []  # (stream tag, bytes)
        i = 1
        while i < cf.cp_count:
            entry = cf.cp[i]
            tag = entry[0]
            if tag == 1:
                items.append(self.text_entry(entry[1], 1, 15))
            elif tag == 8:
                items.append(self.text_entry(cf.utf8(entry[1]), 1, 15))
            elif tag == 7:
                items.append(self.text_entry(cf.utf8(entry[1]), 7, 14))
            elif tag == 3:
                items.append((3, varint(entry[1])))
            elif tag == 4:
                items.append((4, struct.pack(">I", entry[1])))
            elif tag in (5, 6):
                items.append((tag, struct.pack(">II", entry[1], entry[2])))
                i += 1
            else:
                items.append((tag, varint(entry[1]) + varint(entry[2])))
            i += 1
        out = bytearray(varint(cf.cp_count))
        k = 0
        while k < len(items):
            tag = items[k][0]
            end = k
            while end < len(items) and items[end][0] == tag:
                end += 1
            out.append(tag)
            out += varint(end - k)
            for _, data in items[k:end]:
                out += data
            k = end
        return bytes(out)

    def flags_word(self, access, v0_presence, v0_mask, extras):
        if self.version == 0:
            return varint((access & v0_mask) | v0_presence)
        return varint(self.flags_index(access, extras))

    def element_value(self, cf, r, out):
        tag = r.u1()
        out.append(tag)
        ch = chr(tag)
        if ch in "BCDFIJSZsc":
            out += varint(r.u2())
        elif ch == "e":
            out += varint(r.u2()) + varint(r.u2())
        elif ch == "[":
            count = r.u2()
            out += varint(count)
            for _ in range(count):
                self.element_value(cf, r, out)
        elif ch == "@":
            raise KepError("%s: nested annotation values have no packed form" % cf.name)
        else:
            raise KepError("%s: unknown element-value tag %r" % (cf.name, ch))

    def annotation_list(self, cf, r, out):
        count = r.u2()
        out += varint(count)
        for _ in range(count):
            out += varint(r.u2())
            pairs = r.u2()
            out += varint(pairs)
            for _ in range(pairs):
                out += varint(r.u2())
                self.element_value(cf, r, out)

    def annotations(self, cf, body):
        r = ClassReader(body, cf.name)
        out = bytearray()
        self.annotation_list(cf, r, out)
        return bytes(out)

    def parameter_annotations(self, cf, body):
        r = ClassReader(body, cf.name)
        count = r.u1()
        out = bytearray([count])
        for _ in range(count):
            self.annotation_list(cf, r, out)
        return bytes(out)

    def default_value(self, cf, body):
        out = bytearray()
        self.element_value(cf, ClassReader(body, cf.name), out)
        return bytes(out)

    def code(self, cf, body):
        r = ClassReader(body, cf.name)
        max_stack, max_locals, length = r.u2(), r.u2(), r.u4()
        if length == 0 or length > 65535:
            raise KepError("%s: code length %d has no packed form" % (cf.name, length))
        code = r.take(length)
        handlers = [(r.u2(), r.u2(), r.u2(), r.u2()) for _ in range(r.u2())]
        lines, locals_ = [], []
        for name, data in cf.attrs(r):
            a = ClassReader(data, cf.name)
            if name == "LineNumberTable":
                lines += [(a.u2(), a.u2()) for _ in range(a.u2())]
            elif name == "LocalVariableTable":
                locals_ += [(a.u2(), a.u2(), a.u2(), a.u2(), a.u2()) for _ in range(a.u2())]
        flags = (0x1 if handlers else 0) | (0x2 if lines else 0) | (0x4 if locals_ else 0)
        out = bytearray([flags])
        out += varint(max_stack) + varint(max_locals) + varint(length) + code
        for table in (handlers, lines, locals_):
            if table:
                out += varint(len(table))
                for row in table:
                    for value in row:
                        out += varint(value)
        return bytes(out)

    def pack(self, cf):
        v1 = self.version != 0
        out = bytearray(self.pool(cf))
        attrs = dict(cf.attributes)
        presence, extras = 0, 0
        if "SourceFile" in attrs:
            presence |= 0x100
            extras |= 0x400
        if "Deprecated" in attrs:
            presence |= 0x800
            extras |= 0x4
        tail = bytearray()
        if v1:
            for name, bit, kind in (("Signature", 0x2, "index"),
                                    ("RuntimeVisibleAnnotations", 0x8, "list"),
                                    ("RuntimeInvisibleAnnotations", 0x10, "list")):
                if name in attrs:
                    extras |= bit
                    tail += self.attribute_value(cf, attrs[name], kind)
        out += self.flags_word(cf.access, presence, 0x6FF, extras)
        out += varint(cf.this_class) + varint(cf.super_class)
        if "SourceFile" in attrs:
            out += varint(struct.unpack(">H", attrs["SourceFile"][:2])[0])
        out += tail
        out += varint(len(cf.interfaces))
        for index in cf.interfaces:
            out += varint(index)
        out += varint(len(cf.fields))
        for field in cf.fields:
            out += self.field(cf, field)
        out += varint(len(cf.methods))
        for method in cf.methods:
            out += self.method(cf, method)
        return bytes(out)

    def attribute_value(self, cf, body, kind):
        if kind == "index":
            return varint(struct.unpack(">H", body[:2])[0])
        if kind == "list":
            return self.annotations(cf, body)
        if kind == "params":
            return self.parameter_annotations(cf, body)
        return self.default_value(cf, body)

    def field(self, cf, field):
        access, name, descriptor, attributes = field
        attrs = dict(attributes)
        presence, extras = 0, 0
        body = bytearray()
        if "ConstantValue" in attrs:
            presence |= 0x100
            extras |= 0x100
            body += varint(struct.unpack(">H", attrs["ConstantValue"][:2])[0])
        if "Deprecated" in attrs:
            presence |= 0x800
            extras |= 0x4
        if "Synthetic" in attrs:
            presence |= 0x1000
            extras |= 0x1
        if self.version != 0:
            for attr, bit, kind in (("Signature", 0x2, "index"),
                                    ("RuntimeVisibleAnnotations", 0x8, "list"),
                                    ("RuntimeInvisibleAnnotations", 0x10, "list")):
                if attr in attrs:
                    extras |= bit
                    body += self.attribute_value(cf, attrs[attr], kind)
        head = self.flags_word(access, presence, 0x6FF, extras)
        return head + varint(name) + varint(descriptor) + bytes(body)

    def method(self, cf, method):
        access, name, descriptor, attributes = method
        attrs = dict(attributes)
        presence, extras = 0, 0
        body = bytearray()
        if "Code" in attrs:
            presence |= 0x40
            extras |= 0x100
            body += self.code(cf, attrs["Code"])
        if "Exceptions" in attrs:
            presence |= 0x80
            extras |= 0x200
            data = attrs["Exceptions"]
            count = struct.unpack(">H", data[:2])[0]
            body += varint(count)
            for k in range(count):
                body += varint(struct.unpack(">H", data[2 + 2 * k:4 + 2 * k])[0])
        if self.version != 0:
            for attr, bit, kind in (("Signature", 0x2, "index"),
                                    ("RuntimeVisibleAnnotations", 0x8, "list"),
                                    ("RuntimeInvisibleAnnotations", 0x10, "list"),
                                    ("RuntimeVisibleParameterAnnotations", 0x400, "params"),
                                    ("RuntimeInvisibleParameterAnnotations", 0x800, "params"),
                                    ("AnnotationDefault", 0x1000, "default")):
                if attr in attrs:
                    extras |= bit
                    body += self.attribute_value(cf, attrs[attr], kind)
        if "ORVO" in attrs:
            presence |= 0x200
            extras |= 0x8000
            body += varint(len(attrs["ORVO"])) + attrs["ORVO"]
        head = self.flags_word(access, presence, 0x53F, extras)
        return head + varint(name) + varint(descriptor) + bytes(body)


# ---------------------------------------------------------------- archive


def split_name(full):
    try:
        encoded = full.encode("utf-8")
    except UnicodeEncodeError:
        raise KepError("name %r is not valid text" % full) from None
    if len(encoded) > MAX_NAME:
        raise KepError("name %r is longer than %d bytes" % (full, MAX_NAME))
    if "\\" in full or "\0" in full:
        raise KepError("name %r holds a character the format cannot hold" % full)
    package, _, simple = full.rpartition("/")
    if not simple:
        raise KepError("name %r has an empty simple name" % full)
    return package, simple


def entry_bytes(is_class, data, compress=True):
    flag = 0x80 if is_class else 0
    packed = raw_deflate(data) if compress else None
    if packed is not None and len(packed) < len(data):
        header = bytes([flag | 1]) + varint(len(packed)) + varint(len(data))
        body = packed
    else:
        header = bytes([flag]) + varint(len(data))
        body = data
    if len(header) > MAX_HEADER:
        raise KepError("entry of %d bytes is too large for the format" % len(data))
    return header + body


def build_archive(entries, version=1):
    """entries: list of (full name, is class, data). Returns the archive bytes."""
    if version not in (0, 1):
        raise KepError("format version must be 0 or 1")
    if len(entries) > 0xFFFF:
        raise KepError("%d entries: the format holds at most 65535" % len(entries))
    packages = {}
    for full, is_class, data in entries:
        package, simple = split_name(full)
        packages.setdefault(package, []).append((simple, is_class, data))
    if len(packages) > 0xFFFF:
        raise KepError("%d packages: the format holds at most 65535" % len(packages))
    names = sorted(packages)
    for package in names:
        if package:
            check_text(package.encode("utf-8"), "package name")
    out = bytearray(12)
    runs = []
    for package in names:
        run = []
        for simple, is_class, data in packages[package]:
            run.append((simple, len(out)))
            out += entry_bytes(is_class, data)
        runs.append(run)
    if len(out) > 0xFFFFFFFF:
        raise KepError("archive larger than 4 GB")
    toc = bytearray(struct.pack(">H", len(names)))
    for package in names:
        toc += package.encode("utf-8") + b"\0"
    toc += struct.pack(">H", len(entries))
    written = 0
    for run in runs:
        for simple, offset in run:
            toc += simple.encode("utf-8") + b"\0" + varint(offset)
            written += 1
        if written == len(entries):
            break
        toc += b"\0"
    toc_offset = len(out)
    out += raw_deflate(bytes(toc))
    out[0:12] = struct.pack(">III", TAG_V0 + version, toc_offset, len(toc))
    return bytes(out)


def collect_tree(root):
    """(class name -> class bytes, resource name -> bytes) of a directory tree."""
    classes, resources = {}, {}
    for directory, subdirs, files in os.walk(root):
        subdirs.sort()
        for name in sorted(files):
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, "rb") as handle:
                data = handle.read()
            if relative.endswith(".class"):
                classes[relative[:-len(".class")]] = data
            else:
                resources[relative] = data
    return classes, resources


def pack_tree(root, version=1, plain=False, manifest=None, preload=()):
    classes, resources = collect_tree(root)
    for special in (CONSTPOOL, PRELOAD):
        if special in resources:
            raise KepError("the tree holds a resource named %r, which the format reserves"
                           % special)
    if manifest is not None:
        if MANIFEST in resources:
            raise KepError("the tree already holds %s" % MANIFEST)
        resources[MANIFEST] = manifest
    entries = []
    if plain:
        for name in sorted(classes):
            entries.append((name, True, classes[name]))
    else:
        packer = Packer(version)
        parsed = [ClassFile(classes[name], name) for name in sorted(classes)]
        packer.choose_table(parsed)
        for cf in parsed:
            entries.append((cf.name, True, packer.pack(cf)))
        entries.append((CONSTPOOL, False, packer.constpool()))
    for name in sorted(resources):
        entries.append((name, False, resources[name]))
    if preload:
        member = bytearray(struct.pack(">I", len(preload)))
        for name in preload:
            if name not in classes:
                raise KepError("preload class %r is not in the tree" % name)
            member += classes[name]
        entries.append((PRELOAD, False, bytes(member)))
    return build_archive(entries, version)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Pack a class tree into a KEP archive.")
    parser.add_argument("input", help="directory of class files and resources")
    parser.add_argument("output", help="archive to write")
    parser.add_argument("--format-version", type=int, choices=(0, 1), default=1)
    parser.add_argument("--plain", action="store_true",
                        help="store class files as they are instead of the packed form")
    parser.add_argument("--manifest", help="file stored as META-INF/MANIFEST.MF")
    parser.add_argument("--preload", action="append", default=[],
                        help="internal name of a class for the preload member (repeatable)")
    args = parser.parse_args(argv)
    try:
        manifest = None
        if args.manifest:
            with open(args.manifest, "rb") as handle:
                manifest = handle.read()
        data = pack_tree(args.input, args.format_version, args.plain, manifest, args.preload)
    except (KepError, OSError) as error:
        print("kep_writer: %s" % error, file=sys.stderr)
        return 1
    temporary = args.output + ".tmp"
    with open(temporary, "wb") as handle:
        handle.write(data)
    os.replace(temporary, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
