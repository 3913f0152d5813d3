#!/usr/bin/env python3
"""Checks that the sources keep the layout Src/README.md describes.

    check_layout.py [--root DIR]

Src/README.md lists every folder below Src/, one entry a line:

    - `Runtime/Threads`: what lives there. Uses: Platform, LifeCycle/ooLifeCycleServices.h.
    - `Execution`: what lives there.

"Subsystem/Folder" is a sub-folder of a split subsystem. After "Uses:" come the
sub-folders of the same subsystem whose headers it may include ("nothing" for none); an
item "Folder/name.h" permits that one header only. An entry of one name is a subsystem
that is not split.

Each subsystem whose headers other subsystems include names them, its interface, on one
line (a subsystem without such a line has none):

    Interface of `Runtime`: `Runtime/Threads/ooThread.h`, `Runtime/IO/ooFile.h`.

Fails with status 1, naming the file, the line and the include, when
  - a source of a sub-folder includes a header of another sub-folder of its subsystem
    that its entry does not permit;
  - a source below Src/ includes a header of another subsystem that is not one of that
    subsystem's interface headers (the tests and benchmarks may include any header);
  - an include into a split subsystem names no existing file (a path from before a
    move), in Src/, Tests/ or Bench/;
  - a folder below Src/, or a first-level folder below Tests/Unit/<split subsystem>/,
    is not listed, or a listed folder does not exist;
  - a file sits at the level of a split subsystem instead of in one of its sub-folders;
  - the entries themselves are wrong: a use of an unlisted folder or header, a folder
    using itself, or uses that run in a circle; an interface of an unlisted subsystem,
    or an interface header that does not exist or lies in another subsystem.
"""
import argparse
import os
import re
import sys

README = "Src/README.md"
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp", ".S", ".inc")
ENTRY = re.compile(r"^- `([A-Za-z0-9_]+(?:/[A-Za-z0-9_]+)?)`: (.*)$")
INTERFACE = re.compile(r"^Interface of `([A-Za-z0-9_]+)`: (.*)$")
HEADER_ITEM = re.compile(r"`([^`]+)`")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


class Layout:
    """The entries of Src/README.md."""

    def __init__(self):
        self.flat = set()        # subsystems that are not split
        self.folders = {}        # "Subsystem/Folder" -> README line number
        self.uses = {}           # "Subsystem/Folder" -> set of folder names
        self.headers = {}        # "Subsystem/Folder" -> set of "Folder/name.h"
        self.interfaces = {}     # "Subsystem" -> set of "Subsystem/Folder/name.h"

    def subsystems(self):
        return self.flat | self.split_subsystems()

    def split_subsystems(self):
        return {path.split("/")[0] for path in self.folders}

    def subfolders(self, subsystem):
        return {path.split("/")[1] for path in self.folders if path.startswith(subsystem + "/")}


def parse_readme(root, errors):
    layout = Layout()
    path = os.path.join(root, README)
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as error:
        errors.append(f"{README}: cannot be read ({error.strerror})")
        return layout
    pending = []
    interfaces = []
    for number, line in enumerate(lines, 1):
        interface = INTERFACE.match(line)
        if interface:
            interfaces.append((f"{README}:{number}", interface.group(1),
                               HEADER_ITEM.findall(interface.group(2))))
            continue
        match = ENTRY.match(line)
        if not match:
            continue
        name, text = match.groups()
        where = f"{README}:{number}"
        if name in layout.flat or name in layout.folders:
            errors.append(f"{where}: `{name}` is listed twice")
            continue
        if "/" not in name:
            if "Uses:" in text:
                errors.append(f"{where}: `{name}` is a subsystem that is not split; only "
                              f"its sub-folders have uses")
            layout.flat.add(name)
            continue
        if "Uses:" not in text:
            errors.append(f"{where}: `{name}` says nothing after 'Uses:' (write 'Uses: nothing.' "
                          f"when it uses no other sub-folder)")
            continue
        layout.folders[name] = number
        items = text.rsplit("Uses:", 1)[1].strip().rstrip(".").split(",")
        items = [item.strip() for item in items if item.strip()]
        if items == ["nothing"]:
            items = []
        layout.uses[name] = set()
        layout.headers[name] = set()
        pending.append((where, name, items))
    for name in layout.flat & layout.split_subsystems():
        errors.append(f"{README}: `{name}` is listed as not split and with sub-folders")
    for where, name, items in pending:
        subsystem = name.split("/")[0]
        known = layout.subfolders(subsystem)
        for item in items:
            folder = item.split("/")[0]
            if folder not in known:
                errors.append(f"{where}: `{name}` uses '{item}', which is no sub-folder of "
                              f"{subsystem} listed here")
            elif subsystem + "/" + folder == name:
                errors.append(f"{where}: `{name}` lists itself as a use")
            elif "/" in item:
                header = os.path.join(root, "Src", subsystem, item)
                if not os.path.isfile(header):
                    errors.append(f"{where}: `{name}` uses '{item}', which does not exist")
                layout.headers[name].add(item)
            else:
                layout.uses[name].add(folder)
    check_cycles(layout, errors)
    for where, subsystem, headers in interfaces:
        if subsystem not in layout.subsystems():
            errors.append(f"{where}: the interface of `{subsystem}`, which is no subsystem listed here")
            continue
        if subsystem in layout.interfaces:
            errors.append(f"{where}: the interface of `{subsystem}` is listed twice")
            continue
        layout.interfaces[subsystem] = set()
        for header in headers:
            if header.split("/")[0] != subsystem:
                errors.append(f"{where}: `{header}` in the interface of `{subsystem}` lies in another subsystem")
            elif not os.path.isfile(os.path.join(root, "Src", header)):
                errors.append(f"{where}: `{header}` in the interface of `{subsystem}` does not exist")
            else:
                layout.interfaces[subsystem].add(header)
    return layout


def check_cycles(layout, errors):
    state = {}  # folder -> "open" while on the path, "done" when finished

    def visit(name, path):
        state[name] = "open"
        subsystem = name.split("/")[0]
        for folder in sorted(layout.uses.get(name, ())):
            used = subsystem + "/" + folder
            if state.get(used) == "open":
                circle = path[path.index(used):] + [used]
                errors.append(f"{README}: uses run in a circle: {' -> '.join(circle)}")
            elif used not in state:
                visit(used, path + [used])
        state[name] = "done"

    for name in sorted(layout.folders):
        if name not in state:
            visit(name, [name])


def check_folders(root, layout, errors):
    src = os.path.join(root, "Src")
    split = layout.split_subsystems()
    for subsystem in sorted(os.listdir(src)):
        top = os.path.join(src, subsystem)
        if not os.path.isdir(top):
            continue
        if subsystem not in split and subsystem not in layout.flat:
            errors.append(f"Src/{subsystem}: folder not listed in {README}")
            continue
        for name in sorted(os.listdir(top)):
            path = os.path.join(top, name)
            relative = f"Src/{subsystem}/{name}"
            if os.path.isdir(path):
                if f"{subsystem}/{name}" not in layout.folders:
                    errors.append(f"{relative}: folder not listed in {README}")
                else:
                    for directory, subdirs, _ in os.walk(path):
                        for sub in sorted(subdirs):
                            deeper = os.path.relpath(os.path.join(directory, sub), root)
                            errors.append(f"{deeper}: folder not listed in {README}")
            elif subsystem in split:
                errors.append(f"{relative}: lies outside the sub-folders of the split "
                              f"subsystem {subsystem}")
    for name in sorted(layout.folders):
        if not os.path.isdir(os.path.join(src, name)):
            errors.append(f"{README}:{layout.folders[name]}: `{name}` is listed but "
                          f"Src/{name} does not exist")
    for name in sorted(layout.flat):
        if not os.path.isdir(os.path.join(src, name)):
            errors.append(f"{README}: `{name}` is listed but Src/{name} does not exist")
    for subsystem in sorted(split):
        tests = os.path.join(root, "Tests", "Unit", subsystem)
        if not os.path.isdir(tests):
            continue
        for name in sorted(os.listdir(tests)):
            if os.path.isdir(os.path.join(tests, name)) and \
                    f"{subsystem}/{name}" not in layout.folders:
                errors.append(f"Tests/Unit/{subsystem}/{name}: test folder of no sub-folder "
                              f"listed in {README}")


def source_files(root, top):
    for directory, subdirs, files in os.walk(os.path.join(root, top)):
        subdirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(directory, name), root)


def includes(root, relative):
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def check_includes(root, layout, errors):
    split = layout.split_subsystems()
    subsystems = layout.subsystems()
    checked = 0
    for top in ("Src", "Tests", "Bench"):
        for relative in source_files(root, top):
            parts = relative.split(os.sep)
            own = "/".join(parts[1:3]) if top == "Src" and len(parts) > 3 else None
            for number, include in includes(root, relative):
                target = include.split("/")
                if target[0] not in subsystems or len(target) < 2:
                    continue
                where = f'{relative}:{number}: #include "{include}"'
                if top == "Src" and target[0] != parts[1] and \
                        include not in layout.interfaces.get(target[0], ()):
                    errors.append(f"{where}: not an interface header of {target[0]} (its "
                                  f"interface in {README} lists what other subsystems may "
                                  f"include)")
                    continue
                if target[0] not in split:
                    continue
                checked += 1
                if not os.path.isfile(os.path.join(root, "Src", include)):
                    errors.append(f"{where}: no such file below Src/")
                    continue
                if own is None or own not in layout.folders or target[0] != parts[1]:
                    continue
                folder = target[1]
                if folder == parts[2] or folder in layout.uses[own] or \
                        "/".join(target[1:]) in layout.headers[own]:
                    continue
                allowed = sorted(layout.uses[own]) + sorted(layout.headers[own])
                errors.append(f"{where}: {own} may not use {target[0]}/{folder} "
                              f"(its Uses in {README}: {', '.join(allowed) or 'nothing'})")
    return checked


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository (default: the folder above Tools/)")
    root = parser.parse_args().root
    errors = []
    layout = parse_readme(root, errors)
    if not errors:
        check_folders(root, layout, errors)
        checked = check_includes(root, layout, errors)
    for error in errors:
        print(error)
    if errors:
        print(f"layout: {len(errors)} problem(s); {README} describes the layout")
        return 1
    interface = sum(len(headers) for headers in layout.interfaces.values())
    print(f"layout: {len(layout.folders)} sub-folders, {interface} interface headers, "
          f"{checked} includes into split subsystems, all as {README} describes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
