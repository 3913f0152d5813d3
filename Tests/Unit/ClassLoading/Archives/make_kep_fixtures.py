#!/usr/bin/env python3
"""Writes the KEP fixture archives of the ClassLoading unit tests.

Usage: make_kep_fixtures.py WRITER CLASSES_DIR OUTPUT_DIR

From a small tree (three classes of the class library, one class copied into the default
package, resources, a resource that shares its full name with a class) it writes, with the
KEP writer, packed archives of both format versions and a plain one, each with a manifest
and a preload member; plus, for the comparisons of the tests, the plain class files
(expected/<name>.class) and the writer's packed bytes of each class for both versions
(expected/v<N>/<name>.packed).
"""

import importlib.util
import os
import shutil
import sys

CLASSES = ["java/lang/Object", "java/lang/String", "java/lang/Throwable"]
MANIFEST = b"Manifest-Version: 1.0\r\nMain-Class: fixture.Ma\r\n in\r\nCreated-By: test\r\n\r\n"


def load_writer(path):
    module_spec = importlib.util.spec_from_file_location("kep_writer", path)
    module = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(module)
    return module


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)


def main():
    writer_path, classes_dir, out = sys.argv[1:4]
    writer = load_writer(writer_path)
    tree = os.path.join(out, "tree")
    shutil.rmtree(tree, ignore_errors=True)
    for name in CLASSES:
        with open(os.path.join(classes_dir, name + ".class"), "rb") as handle:
            data = handle.read()
        write(os.path.join(tree, name + ".class"), data)
        write(os.path.join(out, "expected", name + ".class"), data)
    # A class file in the default package (the bytes of Object; only the entry name
    # matters to the reader).
    with open(os.path.join(classes_dir, "java/lang/Object.class"), "rb") as handle:
        write(os.path.join(tree, "Object.class"), handle.read())
    write(os.path.join(tree, "java/lang/String"), b"a resource named like a class")
    write(os.path.join(tree, "res/text.txt"), b"hello, archive\n" * 40)
    write(os.path.join(tree, "res/empty.bin"), b"")
    write(os.path.join(tree, "res/noise.bin"), bytes((i * 7919 + 13) % 251 for i in range(300)))
    preload = ["java/lang/Object", "java/lang/Throwable"]
    for version in (0, 1):
        data = writer.pack_tree(tree, version, False, MANIFEST, preload)
        write(os.path.join(out, "packed_v%d.kep" % version), data)
        packer = writer.Packer(version)
        parsed = [writer.ClassFile(open(os.path.join(tree, n + ".class"), "rb").read(), n)
                  for n in sorted(CLASSES + ["Object"])]
        packer.choose_table(parsed)
        for cf in parsed:
            write(os.path.join(out, "expected", "v%d" % version, cf.name + ".packed"),
                  packer.pack(cf))
    write(os.path.join(out, "plain_v1.kep"),
          writer.pack_tree(tree, 1, True, MANIFEST, preload))
    write(os.path.join(out, "fixtures.stamp"), b"")


if __name__ == "__main__":
    main()
