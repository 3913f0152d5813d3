#!/usr/bin/env python3
"""Checks the VM's class-file parser against the host javap.

For every class file given (directories are searched for *.class), runs the dump program
(Tests/Embed/classfile_dump.cpp) and `javap -v -p`, turns both into the same plain lines
and compares them: constants, class and member flags, descriptors, code (instruction
offsets, opcodes, constant-pool and branch operands), exception and line tables, thrown
classes, signatures, constant values, inner-class rows, the enclosing method, the source
file and every annotation (visible, invisible, parameter, defaults).

javap prints texts with escapes and prints '?' for what it cannot encode; the parser's
texts are decoded from their modified UTF-8 and escaped the same way before comparing.
"""
import argparse
import difflib
import math
import os
import re
import struct
import subprocess
import sys

# ---- texts


def decode_modified_utf8(data):
    """Modified UTF-8 bytes to UTF-16 code units."""
    units, i = [], 0
    while i < len(data):
        b = data[i]
        if b < 0x80:
            units.append(b)
            i += 1
        elif b >> 5 == 6 and i + 1 < len(data):
            units.append((b & 0x1F) << 6 | (data[i + 1] & 0x3F))
            i += 2
        elif b >> 4 == 14 and i + 2 < len(data):
            units.append((b & 0x0F) << 12 | (data[i + 1] & 0x3F) << 6 | (data[i + 2] & 0x3F))
            i += 3
        else:
            units.append(b)
            i += 1
    return units


ESCAPES = {0x27: "\\'", 0x09: '\\t', 0x0A: '\\n', 0x0D: '\\r', 0x08: '\\b', 0x0C: '\\f', 0x22: '\\"', 0x5C: '\\\\'}


def javap_text(units):
    """The text as javap writes a Utf8 entry: escapes, and '?' for a lone surrogate."""
    out, i = [], 0
    while i < len(units):
        u = units[i]
        if 0xD800 <= u < 0xDC00 and i + 1 < len(units) and 0xDC00 <= units[i + 1] < 0xE000:
            out.append(chr(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)))
            i += 2
            continue
        if u in ESCAPES:
            out.append(ESCAPES[u])
        elif u < 0x20 or 0x7F <= u < 0xA0:
            out.append('\\u%04x' % u)
        elif 0xD800 <= u < 0xE000:
            out.append('?')
        else:
            out.append(chr(u))
        i += 1
    return ''.join(out)


def hex_text(h):
    if h == '-':
        return '-'
    if h == '""':
        return ''
    return javap_text(decode_modified_utf8(bytes.fromhex(h)))


def pool_text(h):
    """A constant's text as a javap line ends: javap drops trailing blanks."""
    return hex_text(h).rstrip(' ')


# ---- numbers


def float_key(value):
    return 'NaN' if math.isnan(value) else repr(value)


def javap_number(text, suffix):
    text = text[:-1] if text.endswith(suffix) else text
    return float({'NaN': 'nan', 'Infinity': 'inf', '-Infinity': '-inf'}.get(text, text))


def f32(value):
    return struct.unpack('>f', struct.pack('>f', value))[0]


def bits_to_float(h):
    return struct.unpack('>f', bytes.fromhex(h))[0]


def bits_to_double(h):
    return struct.unpack('>d', bytes.fromhex(h))[0]


def bits_to_long(h):
    return struct.unpack('>q', bytes.fromhex(h))[0]


def parameter_kinds(descriptor):
    """Top-level parameter descriptors of a method descriptor."""
    kinds, i = [], 1
    while descriptor[i] != ')':
        start = i
        while descriptor[i] == '[':
            i += 1
        if descriptor[i] == 'L':
            i = descriptor.index(';', i)
        i += 1
        kinds.append(descriptor[start:i])
    return kinds


# ---- the dump program's output


def canon_dump_value(v, consts):
    """An element value or annotation as the dump prints it (texts in hex), canonical."""
    i = 0

    def value():
        nonlocal i
        tag = v[i]
        i += 1
        if tag in 'BCISZJ':
            m = re.match(r'-?\d+', v[i:])
            i += m.end()
            return tag + m.group(0)
        if tag in 'FD':
            m = re.match(r'[-+0-9.eE]+|-?inf|nan', v[i:])
            i += m.end()
            return tag + float_key(float(m.group(0)))
        if tag in 'sc':
            m = re.match(r'[0-9a-f]+|""', v[i:])
            i += m.end()
            return tag + '"' + hex_text(m.group(0)) + '"'
        if tag == 'e':
            m = re.match(r'([0-9a-f]+)\.([0-9a-f]+)', v[i:])
            i += m.end()
            return 'e' + hex_text(m.group(1)) + '.' + hex_text(m.group(2))
        if tag == '@':
            return '@' + annotation()
        if tag == '[':
            items = []
            if v[i] == ']':
                i += 1
                return '[]'
            while True:
                items.append(value())
                sep = v[i]
                i += 1
                if sep == ']':
                    return '[' + ','.join(items) + ']'
        raise ValueError('element value ' + v)

    def annotation():
        nonlocal i
        m = re.match(r'([0-9a-f]+)\(', v[i:])
        i += m.end()
        name = hex_text(m.group(1))
        pairs = []
        while v[i] != ')':
            m = re.match(r'([0-9a-f]+)=', v[i:])
            i += m.end()
            pairs.append(hex_text(m.group(1)) + '=' + value())
            if v[i] == ',':
                i += 1
        i += 1
        return name + '(' + ','.join(pairs) + ')'

    return value() if v[0] in 'BCISZJFDsce@[' else annotation()


def canon_dump(text):
    lines = text.split('\n')
    out, consts = [], {}
    for line in lines:
        if line.startswith('const '):
            _, index, kind, payload = line.split(' ', 3)
            consts[int(index)] = (kind, payload)
    for line in lines:
        if not line or line == 'end':
            continue
        words = line.split(' ')
        head = words[0]
        if head in ('class', 'super'):
            out.append(head + ' ' + hex_text(words[1]))
        elif head == 'flags':
            out.append(line)
        elif head == 'interface':
            out.append('interface')
        elif head == 'const':
            index, kind, payload = words[1], words[2], ' '.join(words[3:])
            if kind in ('Utf8', 'Class', 'String'):
                payload = pool_text(payload)
            elif kind == 'Float':
                payload = float_key(bits_to_float(payload))
            elif kind == 'Double':
                payload = float_key(bits_to_double(payload))
            elif kind == 'Long':
                payload = str(bits_to_long(payload))
            out.append('const %s %s %s' % (index, kind, payload))
        elif head in ('field', 'method'):
            out.append('%s %s %s %s' % (head, hex_text(words[1]), hex_text(words[2]), words[3]))
        elif line.startswith('  code '):
            m = re.match(r'  code stack=(\d+) locals=(\d+) args=(\d+)', line)
            out.append('  code stack=%s locals=%s args=%s' % m.groups())
        elif line.startswith('  handler '):
            s, e, h, t = words[3:7]
            name = 'any' if t == '0' else hex_text(consts[int(t)][1])
            out.append('  handler %s %s %s %s' % (s, e, h, name))
        elif line.startswith('  line ') or re.match(r'  \d+ ', line):
            out.append(line)
        elif line.startswith('  throws '):
            out.append('  throws ' + hex_text(words[3]).replace('/', '.'))
        elif line.startswith('  signature ') or head == 'signature':
            out.append(('  ' if line.startswith(' ') else '') + 'signature ' + hex_text(words[-1]))
        elif line.startswith('  constant '):
            kind, payload = words[3], words[4]
            if kind in 'I':
                value = struct.unpack('>i', bytes.fromhex(payload))[0]
                out.append('  constant int %d' % value)
            elif kind == 'F':
                out.append('  constant float ' + float_key(bits_to_float(payload)))
            elif kind == 'J':
                out.append('  constant long %d' % bits_to_long(payload))
            elif kind == 'D':
                out.append('  constant double ' + float_key(bits_to_double(payload)))
            else:
                out.append(('  constant String ' + hex_text(payload)).rstrip(' '))
        elif re.match(r'  (visible|invisible) ', line):
            out.append('  %s %s' % (words[2], canon_dump_value(words[3], consts)))
        elif re.match(r'  (parameter|iparameter) ', line):
            out.append('  %s %s %s' % (words[2], words[3], canon_dump_value(words[4], consts)))
        elif line.startswith('  default '):
            out.append('  default ' + canon_dump_value(words[3], consts))
        elif head == 'sourcefile':
            out.append('sourcefile ' + hex_text(words[1]))
        elif head == 'inner':
            out.append('inner %s %s %s' % (hex_text(words[1]), hex_text(words[2]), hex_text(words[3])))
        elif head == 'enclosing':
            out.append(line)
        elif line.startswith('  aot '):
            pass
        else:
            raise ValueError('unknown dump line: ' + line)
    return out


# ---- javap's output

BRANCHES = {'ifeq', 'ifne', 'iflt', 'ifge', 'ifgt', 'ifle', 'if_icmpeq', 'if_icmpne', 'if_icmplt',
            'if_icmpge', 'if_icmpgt', 'if_icmple', 'if_acmpeq', 'if_acmpne', 'goto', 'jsr',
            'ifnull', 'ifnonnull', 'goto_w', 'jsr_w'}


class Javap:
    def __init__(self, text, class_name):
        self.lines = text.split('\n')
        self.class_name = class_name
        self.pool = {}
        self.out = []

    def utf8(self, index):
        return self.pool[index][1]

    def run(self):
        lines = self.lines
        i = 0
        in_pool = False
        # Header and pool.
        while i < len(lines):
            line = lines[i]
            m = re.match(r'  flags: \((0x[0-9a-f]{4})\)', line)
            if m:
                self.flags = m.group(1)
            m = re.match(r'  this_class: #(\d+)', line)
            if m:
                self.this_index = int(m.group(1))
            m = re.match(r'  super_class: #(\d+)', line)
            if m:
                self.super_index = int(m.group(1))
            m = re.match(r'  interfaces: (\d+)', line)
            if m:
                self.interfaces = int(m.group(1))
            if line == 'Constant pool:':
                in_pool = True
            m = re.match(r' +#(\d+) = (\w+) +(.*)$', line)
            if m and in_pool:
                index, kind, rest = int(m.group(1)), m.group(2), m.group(3)
                if kind == 'Utf8':
                    # The text is everything after the padded kind column.
                    rest = line[line.index('Utf8') + 19:] if len(line) > line.index('Utf8') + 19 else ''
                self.pool[index] = (kind, rest.rstrip(' '))
            m = re.match(r' +#(\d+) = Utf8$', line)
            if m:
                self.pool[int(m.group(1))] = ('Utf8', '')
            if line == '{':
                break
            i += 1
        self.emit_header()
        i = self.members(i + 1)
        self.class_attributes(i)
        return self.out

    def emit_header(self):
        cls = self.utf8(int(self.pool[self.this_index][1].split()[0][1:]))
        self.out.append('class ' + cls)
        if self.super_index:
            self.out.append('super ' + self.utf8(int(self.pool[self.super_index][1].split()[0][1:])))
        else:
            self.out.append('super -')
        self.out.append('flags ' + self.flags)
        self.out += ['interface'] * self.interfaces
        for index in sorted(self.pool):
            kind, rest = self.pool[index]
            if kind == 'Utf8':
                payload = rest
            elif kind == 'Integer':
                payload = rest.strip()
            elif kind == 'Long':
                payload = rest.strip()[:-1]
            elif kind == 'Float':
                payload = float_key(f32(javap_number(rest.strip(), 'f')))
            elif kind == 'Double':
                payload = float_key(javap_number(rest.strip(), 'd'))
            elif kind in ('Class', 'String'):
                payload = self.utf8(int(rest.split()[0][1:]))
            elif kind in ('Fieldref', 'Methodref', 'InterfaceMethodref', 'NameAndType'):
                payload = rest.split()[0]
            else:
                raise ValueError('pool kind ' + kind)
            self.out.append('const %d %s %s' % (index, kind, payload))

    # Element values and annotations in javap's index form.
    def value(self, s, i):
        tag = s[i]
        i += 1
        if tag in 'BCISZJFDsc':
            m = re.match(r'#(\d+)', s[i:])
            i += m.end()
            kind, rest = self.pool[int(m.group(1))]
            if tag in 'BCISZ':
                return tag + rest.strip(), i
            if tag == 'J':
                return 'J' + rest.strip()[:-1], i
            if tag == 'F':
                return 'F' + float_key(f32(javap_number(rest.strip(), 'f'))), i
            if tag == 'D':
                return 'D' + float_key(javap_number(rest.strip(), 'd')), i
            return tag + '"' + rest + '"', i
        if tag == 'e':
            m = re.match(r'#(\d+)\.#(\d+)', s[i:])
            i += m.end()
            return 'e' + self.utf8(int(m.group(1))) + '.' + self.utf8(int(m.group(2))), i
        if tag == '@':
            text, i = self.annotation(s, i)
            return '@' + text, i
        if tag == '[':
            if s[i] == ']':
                return '[]', i + 1
            items = []
            while True:
                text, i = self.value(s, i)
                items.append(text)
                sep = s[i]
                i += 1
                if sep == ']':
                    return '[' + ','.join(items) + ']', i
        raise ValueError('element value ' + s)

    def annotation(self, s, i):
        m = re.match(r'#(\d+)\(', s[i:])
        i += m.end()
        name = self.utf8(int(m.group(1)))
        pairs = []
        while s[i] != ')':
            m = re.match(r'#(\d+)=', s[i:])
            i += m.end()
            text, i = self.value(s, i)
            pairs.append(self.utf8(int(m.group(1))) + '=' + text)
            if s[i] == ',':
                i += 1
        return name + '(' + ','.join(pairs) + ')', i + 1

    def annotation_rows(self, i, indent, label, param=None):
        """Rows '<indent>N: #..(..)' after an annotation attribute header."""
        lines = self.lines
        while i < len(lines):
            m = re.match(' ' * indent + r'\d+: (#.*)$', lines[i])
            if m:
                text, _ = self.annotation(m.group(1), 0)
                self.out.append('  %s %s%s' % (label, '' if param is None else '%d ' % param, text))
            elif not lines[i].startswith(' ' * (indent + 2)):
                break
            i += 1
        return i

    def member_name(self, declaration, is_method):
        decl = declaration.strip().rstrip(';')
        if is_method:
            if decl == 'static {}':
                return '<clinit>'
            before = decl[:decl.index('(')]
            name = before.split(' ')[-1]
            if name == self.class_name.replace('/', '.'):
                return '<init>'
            return name
        return decl.split(' ')[-1]

    def members(self, i):
        lines = self.lines
        while i < len(lines) and lines[i] != '}':
            line = lines[i]
            if not line.strip():
                i += 1
                continue
            declaration = line
            descriptor = lines[i + 1].split('descriptor: ')[1]
            flags = re.search(r'\((0x[0-9a-f]{4})\)', lines[i + 2]).group(1)
            is_method = descriptor.startswith('(')
            self.member_is_static = (int(flags, 16) & 0x8) != 0
            name = self.member_name(declaration, is_method)
            self.out.append('%s %s %s %s' % ('method' if is_method else 'field', name, descriptor, flags))
            i = self.member_attributes(i + 3, descriptor)
        return i + 1

    def member_attributes(self, i, descriptor):
        lines = self.lines
        code, extra = [], []
        self.saved, self.out = self.out, extra
        while i < len(lines) and lines[i].startswith('    '):
            line = lines[i]
            if line.startswith('    Code:'):
                self.out = code
                i = self.code(i + 1, descriptor)
                self.out = extra
                continue
            if line.startswith('    Exceptions:'):
                for name in lines[i + 1].split('throws ')[1].split(', '):
                    self.out.append('  throws ' + name)
                i += 2
                continue
            m = re.match(r'    Signature: #(\d+)', line)
            if m:
                self.out.append('  signature ' + self.utf8(int(m.group(1))))
            m = re.match(r'    ConstantValue: (\w+)(?: (.*))?$', line)
            # The parser keeps constant values of static fields only.
            if m and self.member_is_static:
                kind, value = m.group(1), m.group(2) or ''
                if kind == 'long':
                    value = value[:-1]
                elif kind == 'float':
                    value = float_key(f32(javap_number(value, 'f')))
                elif kind == 'double':
                    value = float_key(javap_number(value, 'd'))
                self.out.append(('  constant %s %s' % (kind, value)).rstrip(' '))
            if line.startswith('    RuntimeVisibleAnnotations:') or line.startswith('    RuntimeInvisibleAnnotations:'):
                label = 'visible' if 'Visible' in line else 'invisible'
                i = self.annotation_rows(i + 1, 6, label)
                continue
            if 'ParameterAnnotations:' in line:
                label = 'parameter' if 'Visible' in line else 'iparameter'
                i += 1
                while i < len(lines) and lines[i].startswith('      parameter '):
                    param = int(re.match(r'      parameter (\d+):', lines[i]).group(1))
                    i = self.annotation_rows(i + 1, 8, label, param)
                continue
            m = re.match(r'      default_value: (.*)$', line)
            if m:
                text, _ = self.value(m.group(1), 0)
                self.out.append('  default ' + text)
            i += 1
        self.out = self.saved
        # The dump prints code first, then throws, signature and annotations; order the
        # annotation lines the same way (visible, invisible, parameters).
        rank = {'throws': 0, 'signature': 1, 'visible': 2, 'invisible': 3, 'parameter': 4, 'iparameter': 5,
                'default': 6, 'constant': -1}
        extra.sort(key=lambda l: rank[l.split()[0]])
        self.out += [l for l in extra if l.startswith('  constant')] + code + \
            [l for l in extra if not l.startswith('  constant')]
        return i

    def code(self, i, descriptor):
        lines = self.lines
        m = re.match(r'\s+stack=(\d+), locals=(\d+), args_size=(\d+)', lines[i])
        stack, local_count, args = (int(x) for x in m.groups())
        # javap counts parameters; the record counts argument words.
        args += sum(1 for k in parameter_kinds(descriptor) if k in ('J', 'D'))
        self.out.append('  code stack=%d locals=%d args=%d' % (stack, local_count, args))
        i += 1
        handlers, line_rows = [], []
        while i < len(lines) and lines[i].startswith('      '):
            line = lines[i]
            m = re.match(r'\s+(\d+): (\w+)\s*(.*)$', line)
            if m and not line.startswith('        line '):
                pc, op, rest = m.groups()
                operand = ''
                rest = rest.split('//')[0].strip()
                if rest.startswith('#'):
                    operand = ' ' + rest.split(',')[0].split()[0]
                elif op in BRANCHES:
                    operand = ' ' + rest
                self.out.append('  %s %s%s' % (pc, op, operand))
                if op in ('tableswitch', 'lookupswitch'):
                    while lines[i].strip() != '}':
                        i += 1
                i += 1
                continue
            if line.startswith('      Exception table:'):
                i += 2
                while re.match(r'\s+\d+\s+\d+\s+\d+\s', lines[i]):
                    parts = lines[i].split()
                    kind = 'any' if parts[3] == 'any' else parts[4]
                    handlers.append('  handler %s %s %s %s' % (parts[0], parts[1], parts[2], kind))
                    i += 1
                continue
            m = re.match(r'        line (\d+): (\d+)', line)
            if m:
                line_rows.append('  line %s %s' % m.groups())
            i += 1
        self.out += handlers + line_rows
        return i

    def class_attributes(self, i):
        lines = self.lines
        visible = []
        while i < len(lines):
            line = lines[i]
            m = re.match(r'SourceFile: "(.*)"$', line)
            if m:
                self.source = 'sourcefile ' + m.group(1)
            m = re.match(r'Signature: #(\d+)', line)
            if m:
                self.signature = 'signature ' + self.utf8(int(m.group(1)))
            m = re.match(r'EnclosingMethod: #(\d+)\.#(\d+)', line)
            if m:
                self.enclosing = 'enclosing #%s #%s' % m.groups()
            if line.startswith('RuntimeVisibleAnnotations:') or line.startswith('RuntimeInvisibleAnnotations:'):
                saved, self.out = self.out, visible
                i = self.annotation_rows(i + 1, 2, 'visible' if 'Visible' in line else 'invisible')
                self.out = saved
                continue
            if line.startswith('InnerClasses:'):
                i += 1
                self.inner = []
                while i < len(lines) and lines[i].startswith('  '):
                    row = lines[i].split('//')[0]
                    m = re.search(r'(?:#(\d+)= )?#(\d+)(?: of #(\d+))?;', row)
                    simple, inner, outer = m.groups()
                    self.inner.append('inner %s %s %s' % (
                        self.class_entry(inner), self.class_entry(outer) if outer else '-',
                        self.utf8(int(simple)) if simple else '-'))
                    i += 1
                continue
            i += 1
        if hasattr(self, 'source'):
            self.out.append(self.source)
        if hasattr(self, 'signature'):
            self.out.append(self.signature)
        visible.sort(key=lambda l: l.split()[0] == 'invisible')
        self.out += visible
        self.out += getattr(self, 'inner', [])
        if hasattr(self, 'enclosing'):
            self.out.append(self.enclosing)

    def class_entry(self, index):
        return self.utf8(int(self.pool[int(index)][1].split()[0][1:]))


def class_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, _, names in os.walk(path):
                for name in sorted(names):
                    if name.endswith('.class'):
                        yield os.path.join(root, name)
        else:
            yield path


def run(command, env=None):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, check=False)


JAVAP_BATCH = 150


def javap_texts(javap, files, env):
    """javap's text of every file: one javap run per batch of files (a run costs a JVM
    start), split where each class's text begins; a batch that fails is run file by file,
    so that the failure is reported for its own file (as an exception in its place)."""
    options = [javap, '-J-Dfile.encoding=UTF-8', '-J-Dsun.stdout.encoding=UTF-8', '-v', '-p']
    texts = {}
    for start in range(0, len(files), JAVAP_BATCH):
        batch = files[start:start + JAVAP_BATCH]
        shown = run(options + batch, env)
        parts = re.split(r'^(?=Classfile )', shown.stdout.decode('utf-8'), flags=re.M)
        parts = [part for part in parts if part.startswith('Classfile ')]
        if (shown.returncode == 0 and len(parts) == len(batch) and
                all(part.split('\n', 1)[0].endswith(os.path.basename(path)) for part, path in zip(parts, batch))):
            texts.update(zip(batch, parts))
            continue
        for path in batch:
            single = run(options + [path], env)
            texts[path] = (single.stdout.decode('utf-8') if single.returncode == 0
                           else RuntimeError(single.stderr.decode()))
    return texts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dump', required=True, help='the classfile_dump program')
    parser.add_argument('--javap', default='javap')
    parser.add_argument('--emulator', default='')
    parser.add_argument('paths', nargs='+')
    args = parser.parse_args()
    files = list(class_files(args.paths))
    if not files:
        print('no class files found')
        return 1
    prefix = args.emulator.split() if args.emulator else []
    env = dict(os.environ, LC_ALL='C.UTF-8')
    failures = 0
    # One dump run for all files, then javap file by file.
    dumped = run(prefix + [args.dump, '--verify', '--invisible'] + files)
    text = dumped.stdout.decode('ascii')
    blocks = text.split('end\n')
    errors = [l for l in text.split('\n') if l.startswith('error ')]
    if errors or dumped.returncode != 0:
        print('\n'.join(errors) or 'dump failed with status %d' % dumped.returncode)
        return 1
    shown = javap_texts(args.javap, files, env)
    for path, block in zip(files, blocks):
        ours = canon_dump(block)
        if isinstance(shown[path], Exception):
            print('%s: javap failed: %s' % (path, shown[path]))
            failures += 1
            continue
        class_name = ours[0].split(' ', 1)[1]
        theirs = Javap(shown[path], class_name).run()
        # The record's flags come from the class's own InnerClasses row when it has one;
        # javap shows that row's flags only as words, so the flags line is left out there.
        if any(l.startswith('inner %s ' % class_name) for l in ours):
            ours = [l for l in ours if not l.startswith('flags ')]
            theirs = [l for l in theirs if not l.startswith('flags ')]
        if ours != theirs:
            failures += 1
            print('%s: records differ from javap' % path)
            for line in list(difflib.unified_diff(theirs, ours, 'javap', 'parser', lineterm='', n=1))[:40]:
                print('  ' + line)
    print('%d class files compared, %d differ' % (len(files), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
