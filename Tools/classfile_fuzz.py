#!/usr/bin/env python3
"""Mutated class files run by the VM: no mutant may crash it or hang it.

    classfile_fuzz.py --varne VARNE --classes DIR --work DIR --count N --seed S
                      [--code] [--mode -verify] [--mode -noverify] [--keep DIR] SEED.class...

From the seed classes (each with a static run() method, compiled into --classes beside
FuzzRunner), writes N mutants with a pseudo-random generator started from --seed, and
runs each through FuzzRunner, which defines it with a user class loader of its own and
calls its run(). The mutations lie outside the code bytes: constant-pool indexes swapped
for others (of other kinds), entry tags swapped for tags of the same size, pool entries
swapped with each other, counts, lengths and table offsets changed, the file cut short;
--code adds mutations of the code bytes themselves.

Every mutant runs once in each --mode (VM options; by default -verify and -noverify). An
outcome line (a result or a Java exception) is fine whatever it says; a VM that dies
(a signal, a status FuzzRunner never gives) or runs past --timeout seconds on one mutant
is a fault. Each fault is reported with its mutant's number and mutations and, with
--keep, written there as a class file; moved to Tests/ClassFile/Fixtures with a line in
its list, the fixture run (--fixtures LIST) checks it for good. Without --seed the seed is
VARNE_FUZZ_SEED or the time; it is printed first, so that any run can be repeated.
"""
import argparse
import os
import queue
import random
import shlex
import struct
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from classfile_layout import ClassLayout, LayoutError  # noqa: E402

WIDTH_FORMAT = {2: '>H', 4: '>I'}


def put(data, at, width, value):
    data[at:at + width] = struct.pack(WIDTH_FORMAT[width], value & ((1 << (8 * width)) - 1))


def get(data, at, width):
    return struct.unpack(WIDTH_FORMAT[width], bytes(data[at:at + width]))[0]


class Mutator:
    """Mutations of one seed class; each returns a label and changes data in place."""

    def __init__(self, data, code):
        self.original = bytes(data)
        self.lay = ClassLayout(data)
        self.code = code
        kinds = ['index', 'index', 'index', 'tag', 'entries', 'entries', 'count', 'pc', 'cut']
        if code and self.lay.code:
            kinds += ['code', 'code', 'operand']
        self.kinds = kinds

    def mutate(self, rng):
        data = bytearray(self.original)
        labels = []
        for _ in range(rng.choice((1, 1, 1, 2, 3))):
            kind = rng.choice(self.kinds)
            label = getattr(self, 'm_' + kind)(rng, data)
            labels.append(label)
            if kind == 'cut':
                data = data[:int(label.split('@')[1])]
                break
        return bytes(data), ' '.join(labels)

    def pool_index(self, rng, wanted):
        """Another index for a site that must name an entry of kind wanted (0: several
        kinds): mostly an entry of the same kind (a name, a class, a type swapped for
        another, which parses and must be caught later), else one of another kind, or
        one outside the pool."""
        lay = self.lay
        same = [i for i, (tag, _, _) in lay.pool.items() if tag == wanted]
        other = [i for i, (tag, _, _) in lay.pool.items() if tag != wanted]
        roll = rng.random()
        if roll < 0.5 and same:
            return rng.choice(same)
        if roll < 0.85 and other:
            return rng.choice(other)
        if roll < 0.95:
            return rng.choice((0, lay.pool_count, lay.pool_count + 1, 0xFFFF))
        return rng.randrange(1, lay.pool_count)

    def m_index(self, rng, data):
        at, wanted = rng.choice(self.lay.index_sites)
        value = self.pool_index(rng, wanted)
        put(data, at, 2, value)
        return 'index@%d=%d' % (at, value)

    def m_tag(self, rng, data):
        same_size = [(3, 4, 9, 10, 11, 12), (7, 8), (5, 6)]
        entries = [(i, e) for i, e in self.lay.pool.items() if e[0] != 1]
        index, (tag, at, _) = rng.choice(entries)
        group = next(g for g in same_size if tag in g)
        new = rng.choice([t for t in group if t != tag])
        data[at] = new
        return 'tag@%d:%d->%d' % (index, tag, new)

    def m_entries(self, rng, data):
        groups = [g for g in self.lay.entries_by_size().values() if len(g) > 1]
        group = rng.choice(groups)
        a, b = rng.sample(group, 2)
        _, at_a, size = self.lay.pool[a]
        _, at_b, _ = self.lay.pool[b]
        first = bytes(data[at_a:at_a + size])
        data[at_a:at_a + size] = data[at_b:at_b + size]
        data[at_b:at_b + size] = first
        return 'swap@%d,%d' % (a, b)

    def m_count(self, rng, data):
        at, width = rng.choice(self.lay.count_sites)
        old = get(data, at, width)
        new = old + rng.choice((-2, -1, -1, 1, 1, 2, 3, 100))
        if rng.random() < 0.1:
            new = rng.choice((0, (1 << (8 * width)) - 1, 1 << (8 * width - 1)))
        put(data, at, width, new)
        return 'count@%d:%d->%d' % (at, old, new & ((1 << (8 * width)) - 1))

    def m_pc(self, rng, data):
        if not self.lay.pc_sites:
            return self.m_count(rng, data)
        at = rng.choice(self.lay.pc_sites)
        old = get(data, at, 2)
        new = rng.choice((old + 1, old - 1, old + 2, 0, 0xFFFF, rng.randrange(0, 64)))
        put(data, at, 2, new)
        return 'pc@%d:%d->%d' % (at, old, new & 0xFFFF)

    def m_cut(self, rng, data):
        return 'cut@%d' % rng.randrange(0, len(data))

    def m_code(self, rng, data):
        start, length = rng.choice(self.lay.code)
        at = start + rng.randrange(length)
        old = data[at]
        data[at] = rng.randrange(256) if rng.random() < 0.5 else old ^ (1 << rng.randrange(8))
        return 'code@%d:%d->%d' % (at, old, data[at])

    def m_operand(self, rng, data):
        # A small change to a byte of the code: an operand off by one, a local or a
        # branch nudged.
        start, length = rng.choice(self.lay.code)
        at = start + rng.randrange(length)
        old = data[at]
        data[at] = (old + rng.choice((-1, 1, 2, -2))) & 0xFF
        return 'operand@%d:%d->%d' % (at, old, data[at])


def class_name(path):
    return os.path.splitext(os.path.basename(path))[0]


class Runner:
    def __init__(self, args):
        self.prefix = shlex.split(args.emulator)
        self.varne = args.varne
        self.classes = args.classes
        self.timeout = args.timeout
        self.work = args.work

    def batch(self, mode, files):
        """Runs the files in one VM; returns ({file: outcome}, fault or None, the file at fault).
        A mutant that prints nothing for --timeout seconds hangs the VM."""
        command = self.prefix + [self.varne] + mode.split() + [
            '-Dfuzz.seeds=' + self.classes, '-cp', self.classes, 'FuzzRunner', self.work] + files
        # A crash is reported by its status alone: no report file and no debugger.
        env = dict(os.environ, VARNENOGDB='1', VARNECRASHREPORTDISABLED='1')
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        lines = queue.Queue()

        def read():
            for raw in process.stdout:
                lines.put(raw.decode('utf-8', 'replace').rstrip('\n'))
            lines.put(None)

        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        started = None
        outcomes = {}
        hung = False
        early = False
        while True:
            try:
                line = lines.get(timeout=self.timeout)
            except queue.Empty:
                hung = True
                process.kill()
                break
            if line is None:
                break
            if line.startswith('start '):
                started = line[6:]
            elif line == 'stopped early':
                early = True
            elif ' ' in line:
                name, outcome = line.split(' ', 1)
                if name == started:
                    outcomes[name] = outcome
                    started = None
        status = process.wait()
        reader.join(5)
        if hung:
            return outcomes, 'hang', started
        if status != 0 or (len(outcomes) != len(files) and not early):
            return outcomes, 'crash (status %s)' % status, started
        return outcomes, None, None


def run_fixtures(args, runner):
    """The mutants kept from earlier runs: each must give the outcome its line in the list
    names, in each of its modes (\"file modes outcome\", modes comma-separated, \"default\"
    for no option)."""
    failures = 0
    total = 0
    with open(args.fixtures, encoding='utf-8') as f:
        rows = [line.rstrip('\n').split(' ', 2) for line in f if line.strip() and not line.startswith('#')]
    folder = os.path.dirname(os.path.abspath(args.fixtures))
    runner.work = folder
    for name, modes, expected in rows:
        for mode in modes.split(','):
            total += 1
            outcomes, fault, _ = runner.batch('' if mode == 'default' else mode, [name])
            got = fault or outcomes.get(name, 'no outcome')
            ok = fault is None and got == expected
            if not ok:
                failures += 1
            print('%s %s %s: %s' % ('ok  ' if ok else 'FAIL', name, mode, got))
    print('%d fixture runs, %d wrong' % (total, failures))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--varne', required=True)
    parser.add_argument('--emulator', default='')
    parser.add_argument('--classes', required=True, help='FuzzRunner and the seed classes')
    parser.add_argument('--work', help='folder for the mutants (not needed with --fixtures)')
    parser.add_argument('--count', type=int, default=1000)
    parser.add_argument('--seed', type=int, default=None)
    parser.add_argument('--code', action='store_true', help='mutate code bytes too')
    parser.add_argument('--mode', action='append', default=None, help='VM options of one run')
    parser.add_argument('--batch', type=int, default=250)
    parser.add_argument('--timeout', type=int, default=20, help='seconds a mutant may take')
    parser.add_argument('--keep', help='folder for the mutants that crashed or hung the VM')
    parser.add_argument('--fixtures', help='run the kept mutants listed in this file instead')
    parser.add_argument('seeds', nargs='*')
    args = parser.parse_args()
    if args.fixtures:
        return run_fixtures(args, Runner(args))
    seed = args.seed
    if seed is None:
        seed = int(os.environ.get('VARNE_FUZZ_SEED', '0')) or int(time.time())
    modes = args.mode or ['-verify', '-noverify']
    print('seed %d, %d mutants, modes %s%s' % (seed, args.count, ', '.join(modes),
                                                ', code bytes too' if args.code else ''))
    sys.stdout.flush()
    rng = random.Random(seed)
    mutators = []
    for path in args.seeds:
        with open(path, 'rb') as f:
            mutators.append((class_name(path), Mutator(f.read(), args.code)))
    os.makedirs(args.work, exist_ok=True)
    labels = {}
    files = []
    for n in range(args.count):
        seed_name, mutator = rng.choice(mutators)
        data, label = mutator.mutate(rng)
        name = 'm%05d.class' % n
        with open(os.path.join(args.work, name), 'wb') as f:
            f.write(data)
        labels[name] = '%s %s' % (seed_name, label)
        files.append(name)

    runner = Runner(args)
    faults = []
    started = time.time()
    for mode in modes:
        tally = {}
        pending = list(files)
        while pending:
            chunk = pending[:args.batch]
            outcomes, fault, culprit = runner.batch(mode, chunk)
            for name, outcome in outcomes.items():
                kind = outcome.split(':')[0].split(' ')[0]
                tally[kind] = tally.get(kind, 0) + 1
            if fault is None:
                pending = [name for name in pending if name not in outcomes]
                continue
            if culprit is None:
                # Died before or after every mutant: the last one without an outcome.
                missing = [name for name in chunk if name not in outcomes]
                culprit = missing[0] if missing else chunk[-1]
            faults.append((mode, culprit, fault))
            print('FAULT %s %s: %s (%s)' % (mode, culprit, fault, labels[culprit]))
            sys.stdout.flush()
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                with open(os.path.join(args.work, culprit), 'rb') as f:
                    data = f.read()
                kept = '%s-%d-%s' % (labels[culprit].split(' ')[0], seed, culprit)
                with open(os.path.join(args.keep, kept), 'wb') as f:
                    f.write(data)
            pending = [name for name in pending[pending.index(culprit) + 1:] if name not in outcomes]
        summary = ', '.join('%s %d' % (k, tally[k]) for k in sorted(tally))
        print('%s: %d mutants, %d faults; outcomes: %s' % (
            mode, len(files), sum(1 for f in faults if f[0] == mode), summary))
        sys.stdout.flush()
    for name in files:
        os.remove(os.path.join(args.work, name))
    print('%d mutants in %d modes, %d crashes, %d hangs, seed %d, %.0f s' % (
        len(files), len(modes), sum(1 for f in faults if f[2] != 'hang'),
        sum(1 for f in faults if f[2] == 'hang'), seed, time.time() - started))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
