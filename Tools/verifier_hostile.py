#!/usr/bin/env python3
"""Hostile class files from a table, defined through a user class loader: each must give
the outcome its row names (VerifyError or ClassFormatError with the verifier's text, or
"ok" for the edge cases that must verify), and never crash the VM.

    verifier_hostile.py --varne VARNE --runner DIR --work DIR [--emulator E]
                        [--host-java JAVA --differences FILE] [--write-only]

Every row is one class H_<row> (major version 49, so that a verifier of the old kind
infers its types) with a static run() that returns "ok" and the method the row is about.
FuzzRunner (compiled into --runner) defines each class with a class loader of its own and
calls run(); the classes are verified because class-loader classes are by default.

One row's class also shows the defaults: refused through the loader, run from the class
path (classes of the class path are verified only under -verify), and accepted through the
loader under -noverify.

With --host-java, the same files run on the host java under -Xverify:all and the two
verdicts (accepted or refused) are compared; the rows where they differ must be exactly
those listed in --differences, each with its reason.
"""
import argparse
import os
import shlex
import struct
import subprocess
import sys

OPCODES = {
    'nop': 0, 'aconst_null': 1, 'iconst_0': 3, 'iconst_1': 4, 'lconst_0': 9, 'fconst_0': 11,
    'dconst_0': 14, 'bipush': 16, 'sipush': 17, 'ldc': 18, 'ldc_w': 19, 'ldc2_w': 20,
    'iload': 21, 'aload': 25, 'iload_0': 26, 'iload_1': 27, 'lload_0': 30, 'aload_0': 42,
    'aload_1': 43, 'aload_2': 44, 'iaload': 46, 'aaload': 50, 'istore': 54, 'astore': 58,
    'istore_0': 59, 'istore_1': 60, 'istore_2': 61, 'lstore_0': 63, 'lstore_1': 64,
    'astore_0': 75, 'astore_1': 76, 'astore_2': 77, 'astore_3': 78, 'aastore': 83,
    'pop': 87, 'pop2': 88, 'dup': 89, 'dup_x1': 90, 'dup2': 92, 'swap': 95, 'iadd': 96,
    'ladd': 97, 'iinc': 132, 'ifeq': 153, 'ifne': 154, 'if_icmpeq': 159, 'goto': 167,
    'jsr': 168, 'ret': 169, 'tableswitch': 170, 'lookupswitch': 171, 'ireturn': 172,
    'lreturn': 173, 'areturn': 176, 'return': 177, 'getstatic': 178, 'putstatic': 179,
    'getfield': 180, 'putfield': 181, 'invokevirtual': 182, 'invokespecial': 183,
    'invokestatic': 184, 'invokeinterface': 185, 'new': 187, 'newarray': 188,
    'anewarray': 189, 'arraylength': 190, 'athrow': 191, 'checkcast': 192,
    'instanceof': 193, 'monitorenter': 194, 'wide': 196, 'multianewarray': 197,
    'ifnull': 198, 'goto_w': 200, 'jsr_w': 201,
}
BRANCH2 = {'ifeq', 'ifne', 'if_icmpeq', 'goto', 'jsr', 'ifnull'}
BRANCH4 = {'goto_w', 'jsr_w'}
BYTE_OPERAND = {'bipush', 'iload', 'aload', 'istore', 'astore', 'ret', 'newarray'}
POOL1 = {'ldc'}
POOL2 = {'ldc_w', 'ldc2_w', 'getstatic', 'putstatic', 'getfield', 'putfield', 'invokevirtual',
         'invokespecial', 'invokestatic', 'new', 'anewarray', 'checkcast', 'instanceof'}

OBJECT = 'java/lang/Object'
SUPER_INIT = ('aload_0', ('invokespecial', ('method', OBJECT, '<init>', '()V')))


class Pool:
    """A constant pool that adds each entry once; entries are tuples such as
    ('class', name), ('string', text), ('int', n), ('long', n), ('field', cls, name, desc),
    ('method', ...), ('imethod', ...), ('nat', name, desc), ('utf8', text) or ('raw', tag,
    body) for an entry written as given."""

    def __init__(self):
        self.entries = []
        self.index = {}
        self.next = 1

    def add(self, entry):
        if entry in self.index:
            return self.index[entry]
        kind = entry[0]
        if kind == 'utf8':
            text = entry[1].encode('utf-8')
            body = bytes([1]) + struct.pack('>H', len(text)) + text
        elif kind == 'class':
            body = bytes([7]) + struct.pack('>H', self.add(('utf8', entry[1])))
        elif kind == 'string':
            body = bytes([8]) + struct.pack('>H', self.add(('utf8', entry[1])))
        elif kind == 'int':
            body = bytes([3]) + struct.pack('>i', entry[1])
        elif kind == 'float':
            body = bytes([4]) + struct.pack('>f', entry[1])
        elif kind == 'long':
            body = bytes([5]) + struct.pack('>q', entry[1])
        elif kind == 'nat':
            body = bytes([12]) + struct.pack('>HH', self.add(('utf8', entry[1])), self.add(('utf8', entry[2])))
        elif kind in ('field', 'method', 'imethod'):
            tag = {'field': 9, 'method': 10, 'imethod': 11}[kind]
            body = bytes([tag]) + struct.pack('>HH', self.add(('class', entry[1])),
                                              self.add(('nat', entry[2], entry[3])))
        elif kind == 'raw':
            body = bytes([entry[1]]) + entry[2]
        else:
            raise ValueError(entry)
        at = self.next
        self.index[entry] = at
        self.entries.append(body)
        self.next += 2 if body[0] in (5, 6) else 1
        return at

    def bytes(self):
        return struct.pack('>H', self.next) + b''.join(self.entries)


def instruction_size(ins, at):
    op = ins[0]
    if op in ('tableswitch', 'lookupswitch'):
        pad = (3 - at % 4)
        if op == 'tableswitch':
            return 1 + pad + 12 + 4 * len(ins[3])
        return 1 + pad + 8 + 8 * len(ins[2])
    if op in BRANCH2 or op in POOL2 or op == 'sipush':
        return 3
    if op in BRANCH4:
        return 5
    if op in BYTE_OPERAND or op in POOL1:
        return 2
    if op in ('iinc',):
        return 3
    if op in ('invokeinterface',):
        return 5
    if op == 'multianewarray':
        return 4
    if op == 'bytes':
        return len(ins[1])
    return 1


def assemble(pool, code):
    """Code as a list of instructions: a string (no operands), a tuple (name, operand...)
    or ('label', name). Branch operands name labels, or ('at', offset) for a raw target.
    Returns the bytes and the labels' offsets."""
    items = [ins if isinstance(ins, tuple) else (ins,) for ins in code]
    labels, at = {}, 0
    for ins in items:
        if ins[0] == 'label':
            labels[ins[1]] = at
        else:
            at += instruction_size(ins, at)

    def target(operand, here):
        if isinstance(operand, tuple):
            return operand[1] - here
        return labels[operand] - here

    out = bytearray()
    for ins in items:
        op, here = ins[0], len(out)
        if op == 'label':
            continue
        if op == 'bytes':
            out += ins[1]
        elif op in BRANCH2:
            out += bytes([OPCODES[op]]) + struct.pack('>h', target(ins[1], here))
        elif op in BRANCH4:
            out += bytes([OPCODES[op]]) + struct.pack('>i', target(ins[1], here))
        elif op in POOL1:
            out += bytes([OPCODES[op], pool.add(ins[1])])
        elif op in POOL2:
            index = ins[1] if isinstance(ins[1], int) else pool.add(ins[1])
            out += bytes([OPCODES[op]]) + struct.pack('>H', index)
        elif op in BYTE_OPERAND:
            out += bytes([OPCODES[op], ins[1] & 0xFF])
        elif op == 'sipush':
            out += bytes([OPCODES[op]]) + struct.pack('>h', ins[1])
        elif op == 'iinc':
            out += bytes([OPCODES[op], ins[1], ins[2] & 0xFF])
        elif op == 'invokeinterface':
            out += bytes([OPCODES[op]]) + struct.pack('>HBB', pool.add(ins[1]), ins[2], ins[3])
        elif op == 'multianewarray':
            out += bytes([OPCODES[op]]) + struct.pack('>HB', pool.add(ins[1]), ins[2])
        elif op == 'tableswitch':
            out += bytes([OPCODES[op]]) + bytes(3 - here % 4)
            low, high, targets, default = ins[1], ins[2], ins[3], ins[4]
            out += struct.pack('>iii', target(default, here), low, high)
            for t in targets:
                out += struct.pack('>i', target(t, here))
        elif op == 'lookupswitch':
            out += bytes([OPCODES[op]]) + bytes(3 - here % 4)
            pairs, default = ins[2], ins[1]
            count = ins[3] if len(ins) > 3 else len(pairs)
            out += struct.pack('>ii', target(default, here), count)
            for key, t in pairs:
                out += struct.pack('>ii', key, target(t, here))
        else:
            out += bytes([OPCODES[op]])
    return bytes(out), labels


def method(name, desc, code, stack=4, locals_=4, flags=0x0009, handlers=(), raw_code=None):
    return dict(name=name, desc=desc, code=code, stack=stack, locals=locals_, flags=flags,
                handlers=handlers, raw_code=raw_code)


def class_file(name, methods, super_name=OBJECT, fields=(), flags=0x0021, major=49):
    pool = Pool()
    this_index = pool.add(('class', name))
    super_index = pool.add(('class', super_name))
    code_name = pool.add(('utf8', 'Code'))
    run = method('run', '()Ljava/lang/String;', [('ldc', ('string', 'ok')), 'areturn'], stack=1, locals_=0)
    body = bytearray()
    member_bytes = []
    for m in [run] + list(methods):
        if m['raw_code'] is not None:
            code, labels = m['raw_code'], {}
        else:
            code, labels = assemble(pool, m['code'])
        table = bytearray()
        for start, end, handler, catch in m['handlers']:
            pcs = [labels[x] if isinstance(x, str) else x for x in (start, end, handler)]
            catch_index = 0 if catch is None else (catch if isinstance(catch, int) else pool.add(('class', catch)))
            table += struct.pack('>HHHH', pcs[0], pcs[1], pcs[2], catch_index)
        attribute = struct.pack('>HHI', m['stack'], m['locals'], len(code)) + code
        attribute += struct.pack('>H', len(m['handlers'])) + table + struct.pack('>H', 0)
        member_bytes.append(struct.pack('>HHHH', m['flags'], pool.add(('utf8', m['name'])),
                                        pool.add(('utf8', m['desc'])), 1) +
                            struct.pack('>HI', code_name, len(attribute)) + attribute)
    field_bytes = [struct.pack('>HHHH', f[0], pool.add(('utf8', f[1])), pool.add(('utf8', f[2])), 0)
                   for f in fields]
    body += struct.pack('>HHH', flags, this_index, super_index) + struct.pack('>H', 0)
    body += struct.pack('>H', len(field_bytes)) + b''.join(field_bytes)
    body += struct.pack('>H', len(member_bytes)) + b''.join(member_bytes)
    body += struct.pack('>H', 0)
    return struct.pack('>IHH', 0xCAFEBABE, 0, major) + pool.bytes() + bytes(body)


def ctor(code, stack=3, locals_=2, desc='()V', handlers=()):
    return method('<init>', desc, code, stack=stack, locals_=locals_, flags=0x0001, handlers=handlers)


VE = 'java.lang.VerifyError: '
CFE = 'java.lang.ClassFormatError: '
STR = 'java/lang/String'
M = 'm'


def static(code, desc='()V', stack=4, locals_=4, handlers=()):
    return [method(M, desc, code, stack=stack, locals_=locals_, handlers=handlers)]


def long_method():
    # Close to 64 KB of code in 16000 blocks (a conditional branch over nothing, again and
    # again): the verifier's blocks come from a work list, so the run's small thread stack
    # holds it.
    code = []
    for k in range(16000):
        code += ['iload_0', ('ifeq', 'b%d' % k), ('label', 'b%d' % k)]
    return static(code + ['return'], desc='(I)V')


def subroutine_callers():
    # A finally-style subroutine called from two places, each with a local the subroutine
    # leaves alone: an int on one path, a String on the other; each keeps its type.
    return static([
        'iload_0', ('ifeq', 'other'),
        'iconst_1', 'istore_1', ('jsr', 'sub'), 'iload_1', 'pop', 'return',
        ('label', 'other'),
        ('ldc', ('string', 's')), 'astore_1', ('jsr', 'sub'), 'aload_1', 'pop', 'return',
        ('label', 'sub'), 'astore_2', ('ret', 2)], desc='(I)V')


# name -> (expected outcome, methods, options). The expected outcome is the exception's
# class and message as FuzzRunner prints them, or "ok ok" for code that must verify.
ROWS = [
    # Type confusion.
    ('int-from-reference', VE + 'type mismatch: expected type int got type null',
     static(['aconst_null', 'istore_0', 'return'])),
    ('reference-from-int', VE + 'use of illegal local variable',
     static(['iconst_0', 'istore_0', 'aload_0', 'pop', 'return'])),
    ('areturn-of-int', VE + 'type mismatch: expected type java/lang/String got type int',
     static(['iconst_0', 'areturn'], desc='()Ljava/lang/String;')),
    ('argument-of-wrong-class', VE + 'type mismatch: expected type java/lang/String got type java/lang/Object',
     static(['aload_0', ('invokevirtual', ('method', STR, 'length', '()I')), 'pop', 'return'],
            desc='(Ljava/lang/Object;)V')),
    ('protected-field-of-other-object', VE + 'type mismatch: expected type H_protected_field_of_other_object got type java/io/FilterInputStream',
     'protected'),
    ('protected-field-of-own-class', 'ok ok', 'protected-own'),
    # Stack heights.
    ('pop-of-empty-stack', VE + 'stack underflow', static(['pop', 'return'])),
    ('push-past-max-stack', VE + 'stack overflow', static(['iconst_0', 'iconst_0', 'pop2', 'return'], stack=1)),
    ('depths-differ-at-merge', VE + 'inconsistent stack depths',
     static(['iload_0', ('ifeq', 'join'), 'iconst_0', ('label', 'join'), 'return'], desc='(I)V')),
    ('pop-half-a-long', VE + 'illegal use of double or long', static(['lconst_0', 'pop', 'pop', 'return'])),
    ('swap-a-long', VE + 'illegal use of double or long', static(['lconst_0', 'swap', 'pop2', 'return'])),
    # Branch targets and switches.
    ('jump-into-operands', VE + 'illegal jump target', static([('goto', ('at', 4)), ('sipush', 1), 'pop', 'return'])),
    ('jump-past-the-code', VE + 'illegal jump target', static([('goto', ('at', 40)), 'return'])),
    ('tableswitch-high-below-low', VE + 'illegal tableswitch range',
     static(['iconst_0', ('tableswitch', 5, 4, [], 'end'), ('label', 'end'), 'return'])),
    ('lookupswitch-negative-pairs', VE + 'illegal lookupswitch num pairs',
     static(['iconst_0', ('lookupswitch', 'end', [], -1), ('label', 'end'), 'return'])),
    ('lookupswitch-out-of-order', VE + 'illegal order of lookupswitch entries',
     static(['iconst_0', ('lookupswitch', 'end', [(2, 'end'), (1, 'end')]), ('label', 'end'), 'return'])),
    ('operand-past-the-end', VE + 'illegal end of opcode', [method(M, '()V', None, raw_code=bytes([0xB1, 0x11, 0x00]))]),
    ('falls-off-the-end', VE + 'illegal end of code', static(['iconst_0', ('ifeq', 'top'), ('label', 'top'), 'nop'])),
    ('branch-as-last-instruction', VE + 'illegal end of code', static([('label', 'top'), 'iconst_0', ('ifeq', 'top')])),
    ('goto-w-forward', 'ok ok', static([('goto_w', 'end'), 'nop', ('label', 'end'), 'return'])),
    # Objects under construction.
    ('method-on-uninitialized', VE + 'illegal use of uninitialized object',
     static([('new', ('class', OBJECT)), ('invokevirtual', ('method', OBJECT, 'hashCode', '()I')), 'pop', 'return'])),
    ('uninitialized-in-backward-branch', VE + 'illegal uninitialized object in backwards branch',
     static([('goto', 'start'), ('label', 'init'), ('invokespecial', ('method', OBJECT, '<init>', '()V')), 'pop',
             'return', ('label', 'start'), ('new', ('class', OBJECT)), 'dup', ('goto', 'init')])),
    ('uninitialized-in-local-on-backward-branch', VE + 'illegal uninitialized object in backwards branch',
     static([('label', 'top'), 'iload_1', ('ifne', 'next'), ('label', 'next'), ('new', ('class', OBJECT)), 'astore_0',
             'iload_1', ('ifeq', 'top'), 'return'], desc='(Ljava/lang/Object;I)V')),
    # A branch back to the start of its own block is not checked.
    ('uninitialized-in-local-branch-to-own-block', 'ok ok',
     static([('label', 'top'), ('new', ('class', OBJECT)), 'astore_0', 'iload_1', ('ifeq', 'top'), 'return'],
            desc='(Ljava/lang/Object;I)V')),
    ('uninitialized-forward-branch', 'ok ok',
     static([('new', ('class', OBJECT)), 'dup', ('goto', 'init'), ('label', 'init'),
             ('invokespecial', ('method', OBJECT, '<init>', '()V')), 'pop', 'return'])),
    ('init-of-wrong-class', VE + '<init> invoked for illegal type',
     static([('new', ('class', OBJECT)), ('invokespecial', ('method', STR, '<init>', '()V')), 'return'])),
    ('init-twice', VE + 'illegal to invoke <init> multiple times',
     [ctor([*SUPER_INIT, *SUPER_INIT, 'return'])]),
    ('super-init-inside-try', VE + "illegal attempt to catch exceptions from super's constructor",
     [ctor([('label', 's'), *SUPER_INIT, ('label', 'e'), 'return', ('label', 'h'), 'athrow'],
           handlers=[('s', 'e', 'h', None)])]),
    ('constructor-without-super-init', VE + 'illegal attempt not to initialize super', [ctor(['return'])]),
    ('constructor-returns-after-super-init', 'ok ok', [ctor([*SUPER_INIT, 'return'])]),
    # Subroutines.
    ('ret-of-an-int', VE + 'use of illegal local variable', static(['iconst_0', 'istore_0', ('ret', 0)])),
    ('return-address-as-data', VE + 'illegal operation on code address',
     static([('jsr', 'sub'), 'return', ('label', 'sub'), 'dup', 'astore_0', ('ifnull', 'x'), ('label', 'x'), ('ret', 0)])),
    ('two-rets-one-subroutine', VE + 'illegal multiple rets for jsr target',
     static([('jsr', 'sub'), 'return', ('label', 'sub'), 'astore_0', 'iload_1', ('ifeq', 'other'), ('ret', 0),
             ('label', 'other'), ('ret', 0)], desc='(II)V')),
    # The subroutine has returned: its return address in local 1 is no longer one.
    ('ret-after-its-subroutine-returned', VE + 'use of illegal local variable',
     static([('jsr', 'sub'), ('ret', 1), ('label', 'sub'), 'astore_1', ('ret', 1)])),
    ('recursive-jsr', VE + 'illegal recursive jsr',
     static([('jsr', 'sub'), 'return', ('label', 'sub'), 'astore_0', ('jsr', 'sub'), ('ret', 0)])),
    ('subroutine-keeps-callers-locals', 'ok ok', subroutine_callers()),
    ('jsr-w-subroutine', 'ok ok', static([('jsr_w', 'sub'), 'return', ('label', 'sub'), 'astore_0', ('ret', 0)])),
    # Constants.
    ('ldc2-of-an-int', VE + 'illegal constant value', static([('ldc2_w', ('int', 7)), 'pop2', 'return'])),
    ('ldc-of-a-long', VE + 'illegal constant value', static([('ldc_w', ('long', 7)), 'pop2', 'return'])),
    ('ldc-of-a-class', 'ok ok', static([('ldc', ('class', STR)), ('checkcast', ('class', 'java/lang/Class')), 'pop', 'return'])),
    # Returns, throws, arrays, invocations and the pool.
    ('ireturn-in-boolean-method', 'ok ok', static(['iconst_1', 'ireturn'], desc='()Z')),
    ('ireturn-in-long-method', VE + 'illegal return type', static(['iconst_1', 'ireturn'], desc='()J')),
    ('athrow-of-a-string', VE + 'java/lang/String is not derived from Throwable base class',
     static([('ldc', ('string', 's')), 'athrow'])),
    ('newarray-bad-type', VE + 'illegal type for newarray', static(['iconst_1', ('newarray', 3), 'pop', 'return'])),
    ('multianewarray-no-dimensions', VE + 'illegal dimensions for multianewarray',
     static(['iconst_1', ('multianewarray', ('class', '[[I'), 0), 'pop', 'return'])),
    ('new-of-an-array', VE + 'illegal type for new', static([('new', ('class', '[I')), 'pop', 'return'])),
    ('multianewarray-too-many-dimensions', VE + 'illegal type for anewarray',
     static(['iconst_1', 'iconst_1', ('multianewarray', ('class', '[I'), 2), 'pop', 'return'])),
    ('aastore-into-int-array', VE + 'illegal type for array store',
     static(['iconst_1', ('newarray', 10), 'iconst_0', 'aconst_null', 'aastore', 'return'])),
    ('arraylength-of-object', VE + 'type mismatch: expected array',
     static(['aload_0', 'arraylength', 'pop', 'return'], desc='(Ljava/lang/Object;)V')),
    # The code record refuses empty code before the verifier sees it, without a message.
    ('empty-code', CFE + 'null', [method(M, '()V', [])]),
    ('handler-start-after-end', VE + 'illegal exception handler offsets',
     static(['nop', 'return', ('label', 'h'), 'athrow'], handlers=[(1, 0, 'h', None)])),
    ('handler-start-equals-end', VE + 'illegal exception handler offsets',
     static(['nop', 'return', ('label', 'h'), 'athrow'], handlers=[(1, 1, 'h', None)])),
    # The load-time scan refuses a wide before an opcode it cannot widen in any code,
    # reachable or not, so the verifier never sees this dead code.
    ('dead-wide-before-nop', VE + 'illegal wide prefix', static([('goto', 'end'), ('bytes', bytes([0xC4, 0x00])), ('label', 'end'), 'return'])),
    ('catch-type-not-throwable', VE + 'illegal catch type of handler is not derived from Throwable',
     static(['nop', 'return', ('label', 'h'), 'athrow'], handlers=[(0, 1, 'h', STR)])),
    ('parameters-past-max-locals', CFE + 'Insufficient number of locals for parameters',
     static(['return'], desc='(II)V', locals_=1)),
    ('long-parameter-past-max-locals', CFE + 'Insufficient number of locals for parameters',
     static(['return'], desc='(JI)V', locals_=2)),
    ('invokeinterface-count', VE + 'illegal number of arguments for invokeinterface',
     static(['aload_0', ('invokeinterface', ('imethod', 'java/lang/Runnable', 'run', '()V'), 2, 0), 'return'],
            desc='(Ljava/lang/Runnable;)V')),
    ('invokeinterface-padding', VE + 'illegal padding',
     static(['aload_0', ('invokeinterface', ('imethod', 'java/lang/Runnable', 'run', '()V'), 1, 1), 'return'],
            desc='(Ljava/lang/Runnable;)V')),
    ('invoke-a-clinit', VE + 'illegal to invoke methods starting with <',
     static([('invokestatic', ('method', STR, '<clinit>', '()V')), 'return'])),
    ('checkcast-of-a-string-entry', None, 'checkcast-string'),
    ('getstatic-of-a-method-entry', None, 'getstatic-method'),
    ('invokevirtual-of-a-field-entry', None, 'invoke-field'),
    ('long-store-past-max-locals', VE + 'use of illegal local variable', static(['lconst_0', 'lstore_0', 'return'], locals_=1)),
    # The defaults: refused through a class loader; from the class path (not verified
    # unless -verify) its main runs, and through the loader too under -noverify.
    ('defaults', VE + 'type mismatch: expected type int got type null',
     [method('main', '([Ljava/lang/String;)V', [('getstatic', ('field', 'java/lang/System', 'out', 'Ljava/io/PrintStream;')),
                                                ('ldc', ('string', 'loaded')),
                                                ('invokevirtual', ('method', 'java/io/PrintStream', 'println', '(Ljava/lang/String;)V')),
                                                'return']),
      method(M, '()V', ['aconst_null', 'istore_0', 'return'])]),
    ('method-of-64-kilobytes', 'ok ok', long_method()),
    ('loop-merges-string-into-object', 'ok ok',
     static([('new', ('class', OBJECT)), 'dup', ('invokespecial', ('method', OBJECT, '<init>', '()V')), 'astore_0',
             ('label', 'top'), 'aload_0', ('invokevirtual', ('method', OBJECT, 'hashCode', '()I')), 'pop',
             ('ldc', ('string', 's')), 'astore_0', 'iload_1', ('ifne', 'top'), 'return'],
            desc='(Ljava/lang/Object;I)V')),
]


def class_name(row):
    return 'H_' + row.replace('-', '_')


def special_row(name, kind):
    """Rows whose class needs more than a static method: returns (methods, super, text)."""
    cls = class_name(name)
    if kind in ('protected', 'protected-own'):
        owner = 'java/io/FilterInputStream' if kind == 'protected' else cls
        code = ['aload_0', ('getfield', ('field', 'java/io/FilterInputStream', 'in', 'Ljava/io/InputStream;')),
                'pop', 'return']
        return static(code, desc='(L%s;)V' % owner), 'java/io/FilterInputStream', None
    pool_kind = {'checkcast-string': (('checkcast', ('string', 'x')), 296, 'aconst_null', 'pop'),
                 'getstatic-method': (('getstatic', ('method', STR, 'length', '()I')), 298, None, 'pop'),
                 'invoke-field': (('invokevirtual', ('field', STR, 'count', 'I')), 299, 'aconst_null', None)}
    ins, code, before, after = pool_kind[kind]
    body = ([before] if before else []) + [ins] + ([after] if after else []) + ['return']
    return static(body), OBJECT, code


TEXTS = {296: 'illegal constant pool entry [%d] is not a ClassRef',
         298: 'illegal constant pool entry [%d] is not a FieldRef',
         299: 'illegal constant pool entry [%d] is not a valid type for the opcode'}


def pool_index_of(data, tag):
    """The index of the class file's last pool entry of the tag."""
    count = struct.unpack('>H', data[8:10])[0]
    at, i, entries = 10, 1, {}
    while i < count:
        t = data[at]
        if t == 1:
            length = struct.unpack('>H', data[at + 1:at + 3])[0]
            entries[i] = (t, data[at + 3:at + 3 + length])
            at += 3 + length
        else:
            size = {3: 4, 4: 4, 5: 8, 6: 8, 7: 2, 8: 2, 9: 4, 10: 4, 11: 4, 12: 4}[t]
            entries[i] = (t, data[at + 1:at + 1 + size])
            at += 1 + size
            if t in (5, 6):
                i += 1
        i += 1
    # The row's own entry is the last of its kind: run() and the class come first.
    return max(i for i, (t, _) in entries.items() if t == tag)


def build(work):
    os.makedirs(work, exist_ok=True)
    expected = {}
    for name, outcome, spec in ROWS:
        cls = class_name(name)
        if isinstance(spec, str):
            methods, super_name, code = special_row(name, spec)
            data = class_file(cls, methods, super_name=super_name)
            if code is not None:
                # The text names the index the writer gave the entry of the wrong kind.
                tag = {296: 8, 298: 10, 299: 9}[code]
                outcome = VE + TEXTS[code] % pool_index_of(data, tag)
        else:
            data = class_file(cls, spec)
        with open(os.path.join(work, cls + '.class'), 'wb') as f:
            f.write(data)
        expected[cls + '.class'] = outcome
    return expected


def run(command, runner, work, files, timeout, main=None):
    """Runs the files through FuzzRunner and gives each one's outcome; with main, runs that
    class from the class path instead and gives its first output line as 'main'."""
    if main:
        argv = command + ['-cp', work, main]
    else:
        argv = command + ['-cp', runner, 'FuzzRunner', work] + files
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    seen = {}
    for line in proc.stdout.decode('utf-8', 'replace').splitlines():
        head, _, rest = line.partition(' ')
        if head in files:
            seen[head] = rest
        if main and 'main' not in seen:
            seen['main'] = line
    return proc.returncode, seen, proc.stdout.decode('utf-8', 'replace')


def verdict(outcome):
    return 'accepted' if outcome is not None and outcome.startswith('ok') else 'refused'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--varne', required=True)
    parser.add_argument('--runner', required=True, help='folder holding FuzzRunner.class')
    parser.add_argument('--work', required=True)
    parser.add_argument('--emulator', default='')
    parser.add_argument('--vmarg', action='append', default=[])
    parser.add_argument('--host-java')
    parser.add_argument('--differences')
    parser.add_argument('--timeout', type=int, default=600)
    args = parser.parse_args()

    expected = build(args.work)
    files = sorted(expected)
    command = shlex.split(args.emulator) + [args.varne] + args.vmarg
    status, seen, output = run(command, args.runner, args.work, files, args.timeout)
    failures = []
    if status != 0:
        failures.append('the VM ended with status %d:\n%s' % (status, output[-3000:]))
    for name in files:
        if seen.get(name) != expected[name]:
            failures.append('%s: expected "%s", got "%s"' % (name, expected[name], seen.get(name)))

    defaults = class_name('defaults')
    _, from_path, _ = run(command, args.runner, args.work, [defaults + '.class'], args.timeout, main=defaults)
    if from_path.get('main') != 'loaded':
        failures.append('%s from the class path without -verify: expected "loaded", got "%s"' % (defaults, from_path))
    _, unverified, _ = run(command + ['-noverify'], args.runner, args.work, [defaults + '.class'], args.timeout)
    if unverified.get(defaults + '.class') != 'ok ok':
        failures.append('%s through the loader with -noverify: expected "ok ok", got "%s"' % (defaults, unverified))

    if args.host_java:
        listed = {}
        with open(args.differences) as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith('#'):
                    name, _, reason = line.partition(' ')
                    listed[class_name(name) + '.class'] = reason
        _, host, host_output = run([args.host_java, '-Xverify:all', '-XX:-ShowCodeDetailsInExceptionMessages'],
                                   args.runner, args.work, files, args.timeout)
        for name in files:
            ours, theirs = verdict(seen.get(name)), verdict(host.get(name))
            differs = ours != theirs
            if differs and name not in listed:
                failures.append('%s: %s here, %s by the host (%s), not listed in %s' %
                                (name, ours, theirs, host.get(name), args.differences))
            if not differs and name in listed:
                failures.append('%s: listed as a difference, but both %s it' % (name, ours))
        print('host java compared on %d classes, %d listed differences' % (len(files), len(listed)))

    for line in failures:
        print(line)
    print('%d hostile classes, %d failures' % (len(files), len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
