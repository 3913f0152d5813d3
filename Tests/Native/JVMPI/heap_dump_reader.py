"""Reads the heap dumps and object dumps of the profiler interface: counts, lengths and
primitive values big-endian, object IDs and envs as 4-byte little-endian words (the i386
machine order). Class records have no length of their own: the reader takes each class's
interface count and static field signatures from the class table the agent wrote from its
CLASS_LOAD events, as a profiler does.

The class table has one line per class, "ID NAME INTERFACES STATICS INSTANCES", STATICS the
first letters of the static fields' signatures and INSTANCES "name:signature,..." ("-" for
none), and a last line "marked ID ..." with the IDs of the marked class's objects."""
import struct

ROOT_SIZES = {0x01: 8, 0x02: 12, 0x03: 12, 0x04: 8, 0x05: 4, 0x06: 8, 0x07: 4, 0xFF: 4}
VALUE_SIZES = {"B": 1, "Z": 1, "C": 2, "S": 2, "F": 4, "I": 4, "D": 8, "J": 8}
TYPE_LETTERS = {4: "Z", 5: "C", 6: "F", 7: "D", 8: "B", 9: "S", 10: "I", 11: "J"}


class ClassInfo:
    def __init__(self, cid, name, interfaces, statics, instances):
        self.id = cid
        self.name = name
        self.interfaces = interfaces
        self.statics = statics
        self.instances = instances  # [(name, signature)] in declaration order


def read_class_table(path):
    classes, marked = {}, []
    with open(path) as f:
        for line in f:
            parts = line.split()
            if parts and parts[0] == "marked":
                marked = [int(p) for p in parts[1:]]
                continue
            cid, name, interfaces, statics, instances = parts
            fields = [] if instances == "-" else [tuple(f.split(":", 1)) for f in instances.rstrip(",").split(",")]
            classes[int(cid)] = ClassInfo(int(cid), name, int(interfaces), "" if statics == "-" else statics, fields)
    return classes, marked


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, n):
        if self.at + n > len(self.data):
            raise ValueError(f"record runs past the end at {self.at}")
        chunk = self.data[self.at:self.at + n]
        self.at += n
        return chunk

    def id(self):
        return struct.unpack("<I", self.take(4))[0]

    def u1(self):
        return self.take(1)[0]

    def u2(self):
        return struct.unpack(">H", self.take(2))[0]

    def u4(self):
        return struct.unpack(">I", self.take(4))[0]


def decode(letter, raw):
    fmt = {"B": ">b", "Z": ">?", "C": ">H", "S": ">h", "F": ">f", "I": ">i", "D": ">d", "J": ">q"}[letter]
    value = struct.unpack(fmt, raw)[0]
    return chr(value) if letter == "C" else value


class HeapDump:
    """The records of one dump: roots [(tag, id, env, depth)], class records by ID,
    instances by ID (class ID and field bytes, None at level 0), arrays by ID, and the
    byte span of each object record."""

    def __init__(self, data, level, classes):
        self.level = level
        self.roots, self.classes, self.instances, self.arrays, self.spans = [], {}, {}, {}, {}
        r = Reader(data)
        while r.at < len(data):
            start = r.at
            tag = r.u1()
            if tag in ROOT_SIZES:
                if level == 0:
                    raise ValueError(f"root record {tag:#x} in a level-0 dump at {start}")
                body = Reader(r.take(ROOT_SIZES[tag]))
                oid = body.id()
                env = body.id() if tag in (0x01, 0x02, 0x03, 0x04, 0x06) else None
                depth = body.u4() if tag in (0x02, 0x03) else None
                self.roots.append((tag, oid, env, depth))
                continue
            if tag == 0x20:
                cid = r.id()
                info = classes.get(cid)
                if info is None:
                    raise ValueError(f"class record of unknown class {cid} at {start}")
                record = {"super": r.id(), "loader": r.id(), "signers": r.id(), "domain": r.id(), "name": r.id(),
                          "reserved": r.id(), "size": r.u4()}
                record["interfaces"] = [r.id() for _ in range(info.interfaces)]
                if r.u2() != 0:
                    raise ValueError(f"constant-pool entries in class record at {start}")
                statics = []
                for letter in info.statics:
                    if letter in "L[":
                        statics.append(r.id())
                    elif level == 2:
                        statics.append(decode(letter, r.take(VALUE_SIZES[letter])))
                record["statics"] = statics
                self.classes[cid] = record
                oid = cid
            elif tag == 0x21:
                oid = r.id()
                if level == 0:
                    self.instances[oid] = (None, None)
                else:
                    cid = r.id()
                    self.instances[oid] = (cid, r.take(r.u4()))
            elif tag == 0x22:
                oid = r.id()
                if level == 0:
                    self.arrays[oid] = None
                else:
                    length = r.u4()
                    element = r.id()
                    self.arrays[oid] = ("L", element, [r.id() for _ in range(length)])
            elif tag == 0x23:
                oid = r.id()
                if level == 0:
                    self.arrays[oid] = None
                else:
                    length = r.u4()
                    letter = TYPE_LETTERS.get(r.u1())
                    if letter is None:
                        raise ValueError(f"bad element type at {start}")
                    values = None
                    if level == 2:
                        size = VALUE_SIZES[letter]
                        raw = r.take(length * size)
                        values = [decode(letter, raw[i:i + size]) for i in range(0, len(raw), size)]
                    self.arrays[oid] = (letter, length, values)
            else:
                raise ValueError(f"unknown record tag {tag:#x} at {start}")
            self.spans.setdefault(oid, (start, r.at))

    def fields(self, oid, classes):
        """The instance's fields by name, walking its class and then each superclass."""
        cid, raw = self.instances[oid]
        body = Reader(raw)
        values = {}
        while cid:
            for name, signature in classes[cid].instances:
                letter = signature[0]
                if letter in "L[":
                    values[name] = body.id()
                elif self.level == 2:
                    values[name] = decode(letter, body.take(VALUE_SIZES[letter]))
            cid = self.classes[cid]["super"] if cid in self.classes else 0
        if body.at != len(raw):
            raise ValueError(f"instance {oid}: {len(raw) - body.at} field bytes left over")
        return values
