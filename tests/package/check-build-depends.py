#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
"""Build-Depends names everything the package build used.

Every header the compiler read and every library the linker was handed
during the package build belongs to an installed package; each of those
must be reachable from build-essential and debian/control's Build-Depends
through the installed packages' Depends, as it is when mk-build-deps or
apt-get build-dep sets up a clean system.

    check-build-depends.py BUILT_TREE
"""

import glob
import os
import re
import subprocess
import sys


def build_depends(control):
    text = open(control, encoding="utf-8").read()
    match = re.search(r"^Build-Depends:(.*?)(?=^\S)", text, re.M | re.S)
    return relation_names(match.group(1)) if match else []


def relation_names(field):
    """Every package name in a relation field, alternatives included."""
    names = []
    for part in re.split(r"[,|]", field):
        part = re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", part).strip()
        if part:
            names.append(part.split(":")[0])
    return names


def installed_packages():
    """name -> names it depends on; virtual names -> their providers."""
    out = subprocess.run(
        ["dpkg-query", "-W", "-f=${Package}\t${Status}\t${Depends}, ${Pre-Depends}\t${Provides}\n"],
        check=True, capture_output=True, text=True).stdout
    depends = {}
    for line in out.splitlines():
        name, status, deps, provides = line.split("\t")
        if not status.endswith(" installed"):
            continue
        depends.setdefault(name, []).extend(relation_names(deps))
        for virtual in relation_names(provides):
            depends.setdefault(virtual, []).append(name)
    return depends


def closure(roots, depends):
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(depends.get(name, []))
    return seen


def files_used(tree):
    used = set()
    for path in glob.glob(os.path.join(tree, "obj-*", "**", "*.d"), recursive=True):
        text = open(path, encoding="utf-8").read().replace("\\\n", " ")
        used.update(word for word in text.split() if word.startswith("/usr/"))
    for path in glob.glob(os.path.join(tree, "obj-*", "**", "link.txt"), recursive=True):
        used.update(word for word in open(path, encoding="utf-8").read().split()
                    if word.startswith("/usr/"))
    return sorted(used)


def owners(paths):
    """path -> the packages that own it, asked of dpkg in one go."""
    owner = {}
    todo = {path: path for path in paths}
    for attempt in range(2):
        if not todo:
            break
        found = subprocess.run(["dpkg-query", "-S", *todo.values()],
                               capture_output=True, text=True).stdout
        by_file = {}
        for line in found.splitlines():
            packages, _, file = line.rpartition(": ")
            by_file[file] = [p.strip().split(":")[0] for p in packages.split(",")]
        for path, asked in list(todo.items()):
            if asked in by_file:
                owner[path] = by_file[asked]
                del todo[path]
        # What dpkg does not know by one name it may know by the real one.
        todo = {path: os.path.realpath(path) for path in todo}
    return owner


def main():
    tree = sys.argv[1]
    declared = build_depends(os.path.join(tree, "debian", "control"))
    depends = installed_packages()
    reachable = closure(["build-essential"] + declared, depends)
    used = files_used(tree)
    if not used:
        print(f"FAIL: no record of the files the build used under {tree}/obj-*", file=sys.stderr)
        return 1

    missing = {}
    owner = owners(used)
    for path in used:
        packages = owner.get(path)
        if packages and not reachable.intersection(packages):
            missing.setdefault(packages[0], path)
    if missing:
        print("FAIL: the build used packages that Build-Depends does not bring:", file=sys.stderr)
        for package, path in sorted(missing.items()):
            print(f"  {package} (for {path})", file=sys.stderr)
        return 1
    used_packages = sorted({p[0] for p in owner.values()})
    print(f"Build-Depends: {', '.join(declared)}")
    print(f"{len(used)} files used, from {', '.join(used_packages)}: all brought by them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
