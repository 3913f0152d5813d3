#!/usr/bin/env python3
"""Hostile class files for the VM's class-file parser.

From well-formed class files, writes broken variants, each with the error the parser must
give, runs the dump program's outcome mode over them and checks every answer. The
variants: every truncation, a trailing byte, bad magic and versions, every constant-pool
tag replaced by an invalid one, Class and String entries naming entries of the wrong kind
or out of range, bad this/super/interface indexes, member name indexes out of range,
attribute lengths and counts past the end, empty and oversized code, an interface naming
itself as its superclass, and an InnerClasses attribute with padding behind its rows
(accepted, with the same records as the original).
"""
import argparse
import os
import struct
import subprocess
import sys

CFE = 'java/lang/ClassFormatError'
CCE = 'java/lang/ClassCircularityError'


class Layout:
    """Where the parts of a class file lie: offsets of counts, indexes and attributes."""

    def __init__(self, data):
        self.data = data
        self.pos = 8
        self.pool_count_at = 8
        n = self.u2()
        self.pool = {}          # index -> (tag, offset of the tag byte)
        i = 1
        while i < n:
            at = self.pos
            tag = self.u1()
            self.pool[i] = (tag, at)
            if tag == 1:
                length = self.u2()
                self.pos += length
            elif tag in (3, 4):
                self.pos += 4
            elif tag in (5, 6):
                self.pos += 8
                i += 1
            elif tag in (7, 8):
                self.pos += 2
            else:
                self.pos += 4
            i += 1
        self.pool_count = n
        self.access_at = self.pos
        self.this_at = self.pos + 2
        self.super_at = self.pos + 4
        self.pos += 6
        self.interfaces_at = self.pos
        count = self.u2()
        self.pos += 2 * count
        self.members = []       # (kind, offset of access flags)
        self.attributes = []    # (owner, offset of name index, name, length)
        self.code = []          # offsets of code_length words
        for kind in ('field', 'method'):
            count = self.u2()
            for _ in range(count):
                self.members.append((kind, self.pos))
                self.pos += 6
                self.attribute_list(kind)
        self.class_attributes_at = self.pos
        self.attribute_list('class')

    def u1(self):
        self.pos += 1
        return self.data[self.pos - 1]

    def u2(self):
        self.pos += 2
        return struct.unpack('>H', self.data[self.pos - 2:self.pos])[0]

    def u4(self):
        self.pos += 4
        return struct.unpack('>I', self.data[self.pos - 4:self.pos])[0]

    def utf8(self, index):
        tag, at = self.pool[index]
        length = struct.unpack('>H', self.data[at + 1:at + 3])[0]
        return self.data[at + 3:at + 3 + length].decode('utf-8', 'replace')

    def attribute_list(self, owner):
        count_at = self.pos
        for _ in range(self.u2()):
            at = self.pos
            name = self.utf8(self.u2())
            length = self.u4()
            self.attributes.append((owner, at, name, length, count_at))
            if name == 'Code':
                self.code.append(self.pos + 4)
            self.pos += length


def put2(data, at, value):
    out = bytearray(data)
    out[at:at + 2] = struct.pack('>H', value & 0xFFFF)
    return bytes(out)


def put4(data, at, value):
    out = bytearray(data)
    out[at:at + 4] = struct.pack('>I', value & 0xFFFFFFFF)
    return bytes(out)


def variants(name, data):
    """(label, bytes, expected outcome) for one class file."""
    lay = Layout(data)
    n = lay.pool_count
    for cut in range(len(data)):
        yield 'truncated-%d' % cut, data[:cut], CFE
    yield 'trailing-byte', data + b'\0', CFE
    yield 'magic', put4(data, 0, 0xCAFEBABD), CFE
    yield 'packed-magic', put4(data, 0, 0xCAFEBABF), CFE
    yield 'major-44', put2(data, 6, 44), CFE
    yield 'major-51', put2(data, 6, 51), CFE
    yield 'major-45', put2(data, 6, 45), 'ok'
    yield 'minor-ignored', put2(data, 4, 0xFFFF), 'ok'
    yield 'pool-count-0', put2(data, 8, 0), CFE
    yield 'pool-count-ffff', put2(data, 8, 0xFFFF), CFE
    for index, (tag, at) in lay.pool.items():
        for bad in (0, 2, 13, 0xFF):
            out = bytearray(data)
            out[at] = bad
            yield 'tag-%d-at-%d' % (bad, index), bytes(out), CFE
        if tag in (7, 8):
            for target, label in ((0, 'zero'), (n, 'count'), (0xFFFF, 'max'), (index, 'self')):
                yield 'name-%s-of-%d' % (label, index), put2(data, at + 1, target), CFE
        if tag in (9, 10, 11):
            yield 'ref-class-of-%d' % index, put2(data, at + 1, n), CFE
            yield 'ref-type-of-%d' % index, put2(data, at + 3, 0), CFE
        if tag == 12:
            yield 'nat-name-of-%d' % index, put2(data, at + 1, n + 5), CFE
    utf8_index = next(i for i, (tag, _) in lay.pool.items() if tag == 1)
    for target, label in ((0, 'zero'), (n, 'count'), (utf8_index, 'utf8')):
        yield 'this-%s' % label, put2(data, lay.this_at, target), CFE
    yield 'super-count', put2(data, lay.super_at, n), CFE
    yield 'super-utf8', put2(data, lay.super_at, utf8_index), CFE
    yield 'interfaces-ffff', put2(data, lay.interfaces_at, 0xFFFF), CFE
    for kind, at in lay.members:
        yield '%s-name-zero-%d' % (kind, at), put2(data, at + 2, 0), CFE
        yield '%s-descriptor-count-%d' % (kind, at), put2(data, at + 4, n), CFE
        yield '%s-public-private-%d' % (kind, at), put2(data, at, 0x0003), CFE
    for owner, at, attr, length, count_at in lay.attributes:
        yield '%s-%s-length-max-%d' % (owner, attr, at), put4(data, at + 2, 0xFFFFFFFF), CFE
        yield '%s-%s-length-past-end-%d' % (owner, attr, at), put4(data, at + 2, len(data) - at), CFE
        yield '%s-%s-name-zero-%d' % (owner, attr, at), put2(data, at, 0), CFE
        yield '%s-attributes-ffff-%d' % (owner, count_at), put2(data, count_at, 0xFFFF), CFE
    for at in lay.code:
        yield 'code-length-0-%d' % at, put4(data, at, 0), CFE
        yield 'code-length-64k-%d' % at, put4(data, at, 0x10000), CFE
    access = struct.unpack('>H', data[lay.access_at:lay.access_at + 2])[0]
    if access & 0x200:
        this_index = struct.unpack('>H', data[lay.this_at:lay.this_at + 2])[0]
        yield 'interface-own-super', put2(data, lay.super_at, this_index), CCE
        yield 'interface-final', put2(data, lay.access_at, access | 0x10), CFE
    else:
        this_index = struct.unpack('>H', data[lay.this_at:lay.this_at + 2])[0]
        yield 'class-own-super', put2(data, lay.super_at, this_index), 'ok'
        yield 'final-abstract', put2(data, lay.access_at, access | 0x410), CFE
    for owner, at, attr, length, _ in lay.attributes:
        if owner == 'class' and attr == 'InnerClasses':
            body = at + 6 + length
            padded = put4(data, at + 2, length + 4)
            padded = padded[:body] + b'\xCA\xFE\xBA\xBE' + padded[body:]
            yield 'inner-classes-padded', padded, 'same'


def run(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dump', required=True)
    parser.add_argument('--emulator', default='')
    parser.add_argument('--work', required=True)
    parser.add_argument('classes', nargs='+')
    args = parser.parse_args()
    prefix = args.emulator.split() if args.emulator else []
    os.makedirs(args.work, exist_ok=True)
    failures, total = 0, 0
    for path in args.classes:
        data = open(path, 'rb').read()
        base = os.path.splitext(os.path.basename(path))[0]
        cases = list(variants(base, data))
        files = []
        for k, (label, content, _) in enumerate(cases):
            file = os.path.join(args.work, '%s.%d.class' % (base, k))
            with open(file, 'wb') as f:
                f.write(content)
            files.append(file)
        result = run(prefix + [args.dump, '--verify', '--outcome'] + files)
        answers = result.stdout.decode('ascii', 'replace').split('\n')
        got = {}
        for line in answers:
            if ' ' in line:
                file, outcome = line.split(' ', 1)
                got[file] = outcome
        original = run(prefix + [args.dump, '--verify', path]).stdout
        for (label, _, expected), file in zip(cases, files):
            total += 1
            outcome = got.get(file, 'no answer (status %d)' % result.returncode)
            if expected == 'same':
                same = run(prefix + [args.dump, '--verify', file]).stdout == original
                ok = outcome == 'ok' and same
            else:
                ok = outcome == expected
            if not ok:
                failures += 1
                print('%s %s: expected %s, got %s' % (base, label, expected, outcome))
        for file in files:
            os.remove(file)
    print('%d hostile class files, %d wrong' % (total, failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
