#!/usr/bin/env python3
"""Checks that classes read from KEP archives give the same records as their class files.

Usage: packed_compare.py --dump DUMP [--emulator=CMD] --writer KEP_WRITER --work DIR
                         [--archive FILE]... [--hostile ROUNDS] CLASSES_DIR...

Packs CLASSES_DIR three ways with the archive writer (format version 1, format version 0,
plain class files), adds the archives given with --archive, and for every archive compares
the dump of each class read from it (Tests/Embed/classfile_dump.cpp, --boot --kep) with the
dump of the same class read from its class file.

The packed form keeps less than a class file, so the class-file side is reduced to what it
keeps before comparing:
  - always: inner-class rows and the enclosing method (the form has no place for them);
    a nested class's flags, which a class file takes from its own inner-class row; Utf8
    entries, which are String entries in a packed pool;
  - format version 0: signatures and every annotation line, and the access bits the
    version-0 flags word cannot carry (class and field flags masked with 0x6FF, method
    flags with 0x53F).
StackMapTable and LocalVariableTypeTable are dropped by the writer too; the dump shows
neither. A plain archive must match the class files exactly.
"""
import argparse
import difflib
import os
import re
import shutil
import shlex
import subprocess
import sys

V0_DROPPED = ('signature ', 'visible ', 'invisible ', 'parameter ', 'iparameter ', 'default ')


def run_dump(args, dump, emulator, extra):
    cmd = shlex.split(emulator) + [dump] + extra
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=1800)
    return out.returncode, out.stdout.decode('latin-1')


def split_classes(text):
    """Dump text to {class name hex: [lines]}; 'error' lines under their own key."""
    classes, current, errors = {}, None, []
    for line in text.splitlines():
        if line.startswith('error '):
            errors.append(line)
            continue
        if line.startswith('class '):
            current = [line]
            classes[line[6:]] = current
        elif line == 'end':
            current = None
        elif current is not None:
            current.append(line)
    return classes, errors


def strip_member_lines(lines, drop):
    return [l for l in lines if not l.strip().startswith(drop)]


def reduce_class_file(lines, version):
    """The class-file dump reduced to what the packed form of the given version keeps."""
    nested = is_nested(lines)
    out = []
    for l in lines:
        if l.startswith('inner ') or l.startswith('enclosing '):
            continue
        if nested and l.startswith('flags '):
            continue
        if l.startswith('const ') and l.split(' ')[2] == 'Utf8':
            parts = l.split(' ')
            parts[2] = 'String'
            l = ' '.join(parts)
        out.append(l)
    if version == 0:
        out = strip_member_lines(out, V0_DROPPED)
        out = [mask_flags(l) for l in out]
    return out


def mask_flags(line):
    masks = {'flags': 0x6FF, 'field': 0x6FF, 'method': 0x53F}
    word = line.split(' ')[0]
    if word in masks and '0x' in line:
        head, _, value = line.rpartition(' ')
        return '%s 0x%04x' % (head, int(value, 16) & masks[word])
    return line


def is_nested(lines):
    return any(l.startswith('inner %s ' % lines[0][6:]) for l in lines)


def reduce_packed(lines, class_file_lines, version):
    """The packed dump without what its class file cannot be compared on: a nested
    class's flags (its class file takes them from its inner-class row); version 0 flags
    masked like the class file's."""
    if is_nested(class_file_lines):
        lines = [l for l in lines if not l.startswith('flags ')]
    return [mask_flags(l) for l in lines] if version == 0 else lines


def packable_copy(writer, classes, work):
    """A copy of the class tree without the classes the writer cannot pack (nested
    annotation values), and their names."""
    copy = os.path.join(work, 'packable')
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(classes, copy)
    left_out = []
    while True:
        out = subprocess.run([sys.executable, writer, copy, os.path.join(work, 'probe.kep')],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if out.returncode == 0:
            return copy, left_out
        m = re.search(r'kep_writer: (\S+): nested annotation values have no packed form', out.stdout.decode())
        if m is None:
            raise SystemExit('the writer failed: ' + out.stdout.decode())
        os.remove(os.path.join(copy, m.group(1) + '.class'))
        left_out.append(m.group(1))


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument('--dump', required=True)
    ap.add_argument('--emulator', default='')
    ap.add_argument('--writer', required=True)
    ap.add_argument('--work', required=True)
    ap.add_argument('--archive', action='append', default=[])
    ap.add_argument('--hostile', type=int, default=0,
                    help='also cut every class of every archive at every length and disturb it '
                         'this many times (classfile_dump --kep-hostile)')
    ap.add_argument('classes', nargs='+', help='class trees, each packed and compared on its own')
    args = ap.parse_args(argv)
    status = 0
    for k, tree in enumerate(args.classes):
        work = os.path.join(args.work, str(k))
        print('== %s' % tree)
        status |= compare_tree(args, tree, work, args.archive if k == 0 else [])
    return status


def compare_tree(args, classes, work, extra_archives):
    os.makedirs(work, exist_ok=True)
    classes, left_out = packable_copy(args.writer, classes, work)
    for name in left_out:
        print('left out (nested annotation values, not packable): %s' % name)

    files = []
    for root, _, names in os.walk(classes):
        files += [os.path.join(root, n) for n in sorted(names) if n.endswith('.class')]
    files.sort()
    rc, text = run_dump(args, args.dump, args.emulator, ['--boot'] + files)
    reference, errors = split_classes(text)
    if rc != 0 or errors or len(reference) != len(files):
        print('class files do not all parse:', rc, errors[:5])
        return 1

    archives = []
    for mode, extra, version in (('v1', ['--format-version', '1'], 1), ('v0', ['--format-version', '0'], 0),
                                 ('plain', ['--plain'], None)):
        path = os.path.join(work, mode + '.kep')
        subprocess.run([sys.executable, args.writer] + extra + [classes, path], check=True)
        archives.append((mode, path, version))
    for path in extra_archives:
        archives.append((os.path.basename(path), path, None))

    # The hostile runs take longest: they run side by side, beside the comparisons.
    hostile = {}
    if args.hostile:
        for mode, path, _ in archives:
            hostile[mode] = subprocess.Popen(
                shlex.split(args.emulator) + [args.dump, '--kep-hostile', str(args.hostile), path],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    failures = 0
    for mode, path, version in archives:
        if version is None and mode != 'plain':
            version = archive_version(path)
        rc, text = run_dump(args, args.dump, args.emulator, ['--boot', '--kep', path])
        packed, errors = split_classes(text)
        for e in errors:
            print('%s: %s' % (mode, e))
            failures += 1
        if set(packed) != set(reference):
            print('%s: classes differ: %d in the archive, %d class files' % (mode, len(packed), len(reference)))
            failures += 1
        compared = 0
        for name in sorted(set(packed) & set(reference)):
            want = reference[name] if version is None else reduce_class_file(reference[name], version)
            got = packed[name]
            if version is not None:
                got = reduce_packed(got, reference[name], version)
            if want != got:
                failures += 1
                print('%s: %s differs' % (mode, bytes.fromhex(name).decode('latin-1')))
                for d in list(difflib.unified_diff(want, got, 'class file', mode, lineterm='', n=1))[:40]:
                    print('  ' + d)
            compared += 1
        print('%s: %d classes compared' % (mode, compared))
        if args.hostile:
            output, _ = hostile[mode].communicate(timeout=1800)
            rc, text = hostile[mode].returncode, output.decode('latin-1')
            print('%s hostile: %s' % (mode, text.strip()))
            if rc != 0:
                failures += 1
    if failures:
        print('FAILED: %d differences' % failures)
        return 1
    print('all archives match their class files')
    return 0


def archive_version(path):
    with open(path, 'rb') as f:
        tag = f.read(4)
    return 1 if tag == b'\x5a\xb0\xac\xcb' else 0


if __name__ == '__main__':
    sys.exit(main())
