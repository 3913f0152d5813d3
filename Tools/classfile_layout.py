"""Where the parts of a class file lie, for the tools that write broken class files.

ClassLayout(data) walks a class file once and records the offsets of everything a
mutation may touch: the constant-pool entries, every u2 that names a constant-pool entry
(in the pool, the header, members and the attributes the VM reads), every count and
length, the bytecode offsets of exception, line and local-variable tables, and the code
arrays themselves. A file it cannot walk raises LayoutError.
"""
import struct


class LayoutError(Exception):
    pass


# Bytes of a constant-pool entry's body after its tag.
BODY = {1: None, 3: 4, 4: 4, 5: 8, 6: 8, 7: 2, 8: 2, 9: 4, 10: 4, 11: 4, 12: 4}


class ClassLayout:
    def __init__(self, data):
        self.data = bytes(data)
        self.pos = 8
        self.pool = {}          # index -> (tag, offset of the tag byte, bytes with the tag)
        self.index_sites = []   # (offset of a u2 naming a pool entry, what it must name)
        self.count_sites = []   # (offset, width) of counts and lengths
        self.pc_sites = []      # offsets of u2 bytecode offsets in tables
        self.code = []          # (offset, length) of each code array
        self.pool_count_at = 8
        n = self.u2()
        self.count_sites.append((8, 2))
        i = 1
        while i < n:
            at = self.pos
            tag = self.u1()
            if tag not in BODY:
                raise LayoutError('tag %d at %d' % (tag, at))
            if tag == 1:
                length = self.u2()
                self.pos += length
            else:
                self.pos += BODY[tag]
            self.pool[i] = (tag, at, self.pos - at)
            if tag in (7, 8):
                self.index_sites.append((at + 1, 1))
            elif tag in (9, 10, 11):
                self.index_sites += [(at + 1, 7), (at + 3, 12)]
            elif tag == 12:
                self.index_sites += [(at + 1, 1), (at + 3, 1)]
            i += 2 if tag in (5, 6) else 1
        self.pool_count = n
        self.access_at = self.pos
        self.pos += 2
        self.index_sites += [(self.pos, 7), (self.pos + 2, 7)]
        self.this_at, self.super_at = self.pos, self.pos + 2
        self.pos += 4
        self.count_sites.append((self.pos, 2))
        for _ in range(self.u2()):
            self.index_sites.append((self.pos, 7))
            self.pos += 2
        for kind in ('field', 'method'):
            self.count_sites.append((self.pos, 2))
            for _ in range(self.u2()):
                self.index_sites += [(self.pos + 2, 1), (self.pos + 4, 1)]
                self.pos += 6
                self.attributes(kind)
        self.attributes('class')
        if self.pos != len(self.data):
            raise LayoutError('%d bytes after the class' % (len(self.data) - self.pos))

    def need(self, n):
        if self.pos + n > len(self.data):
            raise LayoutError('past the end at %d' % self.pos)

    def u1(self):
        self.need(1)
        self.pos += 1
        return self.data[self.pos - 1]

    def u2(self):
        self.need(2)
        self.pos += 2
        return struct.unpack('>H', self.data[self.pos - 2:self.pos])[0]

    def u4(self):
        self.need(4)
        self.pos += 4
        return struct.unpack('>I', self.data[self.pos - 4:self.pos])[0]

    def utf8(self, index):
        entry = self.pool.get(index)
        if entry is None or entry[0] != 1:
            raise LayoutError('no Utf8 at %d' % index)
        at = entry[1]
        length = struct.unpack('>H', self.data[at + 1:at + 3])[0]
        return self.data[at + 3:at + 3 + length].decode('utf-8', 'replace')

    def attributes(self, owner):
        self.count_sites.append((self.pos, 2))
        for _ in range(self.u2()):
            self.index_sites.append((self.pos, 1))
            name = self.utf8(self.u2())
            self.count_sites.append((self.pos, 4))
            length = self.u4()
            end = self.pos + length
            self.need(length)
            if name == 'Code':
                self.code_attribute()
            elif name in ('ConstantValue', 'SourceFile', 'Signature'):
                self.index_sites.append((self.pos, 0))
            elif name == 'Exceptions':
                self.count_sites.append((self.pos, 2))
                for _ in range(self.u2()):
                    self.index_sites.append((self.pos, 7))
                    self.pos += 2
            elif name == 'InnerClasses':
                self.count_sites.append((self.pos, 2))
                for _ in range(self.u2()):
                    self.index_sites += [(self.pos, 7), (self.pos + 2, 7), (self.pos + 4, 1)]
                    self.pos += 8
            elif name == 'EnclosingMethod':
                self.index_sites += [(self.pos, 7), (self.pos + 2, 12)]
            elif name in ('RuntimeVisibleAnnotations', 'RuntimeInvisibleAnnotations'):
                self.annotations()
            self.pos = end

    def code_attribute(self):
        self.count_sites += [(self.pos, 2), (self.pos + 2, 2), (self.pos + 4, 4)]
        self.pos += 4
        length = self.u4()
        self.need(length)
        self.code.append((self.pos, length))
        self.pos += length
        self.count_sites.append((self.pos, 2))
        for _ in range(self.u2()):
            self.pc_sites += [self.pos, self.pos + 2, self.pos + 4]
            self.index_sites.append((self.pos + 6, 7))
            self.pos += 8
        self.count_sites.append((self.pos, 2))
        for _ in range(self.u2()):
            self.index_sites.append((self.pos, 1))
            name = self.utf8(self.u2())
            self.count_sites.append((self.pos, 4))
            length = self.u4()
            end = self.pos + length
            if name == 'LineNumberTable':
                self.count_sites.append((self.pos, 2))
                for _ in range(self.u2()):
                    self.pc_sites.append(self.pos)
                    self.pos += 4
            elif name == 'LocalVariableTable':
                self.count_sites.append((self.pos, 2))
                for _ in range(self.u2()):
                    self.pc_sites += [self.pos, self.pos + 2]
                    self.index_sites += [(self.pos + 4, 1), (self.pos + 6, 1)]
                    self.count_sites.append((self.pos + 8, 2))
                    self.pos += 10
            self.pos = end

    def annotations(self):
        self.count_sites.append((self.pos, 2))
        for _ in range(self.u2()):
            self.annotation()

    def annotation(self):
        self.index_sites.append((self.pos, 1))
        self.pos += 2
        self.count_sites.append((self.pos, 2))
        for _ in range(self.u2()):
            self.index_sites.append((self.pos, 1))
            self.pos += 2
            self.element()

    def element(self):
        tag = chr(self.u1())
        if tag in 'BCDFIJSZsc':
            self.index_sites.append((self.pos, 0))
            self.pos += 2
        elif tag == 'e':
            self.index_sites += [(self.pos, 1), (self.pos + 2, 1)]
            self.pos += 4
        elif tag == '@':
            self.annotation()
        elif tag == '[':
            self.count_sites.append((self.pos, 2))
            for _ in range(self.u2()):
                self.element()
        else:
            raise LayoutError('element tag %r' % tag)

    def entries_by_size(self):
        """Pool entries grouped by their encoded size, for swaps that keep the layout."""
        groups = {}
        for index, (tag, at, size) in self.pool.items():
            groups.setdefault(size, []).append(index)
        return groups
