#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorvane developers
# SPDX-License-Identifier: MIT
"""The lists in tools/deps/ name everything a fresh machine needs.

Each make target installs the lists it names (tools/install-deps) and then
configures. Here each such configure runs in a folder of its own with
cmake's trace: every CMake file it read (find_package's config files
among them), every pkg-config module it asked for, and every program,
library and header it found are mapped to the Debian packages that own
them (dpkg -S); each must be brought by the target's lists, through the
installed packages' Depends as apt would bring them. debian/control's
Build-Depends must be brought by the lists make package installs.

    check-deps-lists.py SOURCE_DIR WORK_DIR [CASE]

CASE is one of the cases below by name; without it, all of them.
"""

import json
import os
import re
import runpy
import subprocess
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
# The build-dependency checker's functions, read from its file (its name is
# no module name); run this way it leaves no bytecode cache in the tree.
bd = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "check-build-depends.py")))

# name: (the lists the make target installs, its configure's options)
CONFIGURES = {
    "make_build": (["game"], ["-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF"]),
    "make_test": (["game", "test", "package"],
                  ["-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=ON", "-DQUORVANE_WERROR=ON"]),
}
PACKAGE_LISTS = ["game", "package"]
FINDS = {"find_program", "find_library", "find_path", "find_file"}
PKG_CONFIG_WORDS = {"REQUIRED", "QUIET", "IMPORTED_TARGET", "GLOBAL", "NO_CMAKE_PATH",
                    "NO_CMAKE_ENVIRONMENT_PATH"}


def listed(source, lists):
    names = []
    for purpose in lists:
        with open(os.path.join(source, "tools", "deps", purpose + ".txt"), encoding="utf-8") as f:
            for line in f:
                names.extend(line.split("#", 1)[0].split())
    return names


def configure_uses(source, work, name, options):
    """Files the configure read or found, and the pkg-config modules it asked for."""
    build = os.path.join(work, name)
    trace = build + ".trace.json"
    subprocess.run(["rm", "-rf", build], check=True)
    result = subprocess.run(
        ["cmake", "-S", source, "-B", build, *options, "--trace-expand",
         "--trace-format=json-v1", "--trace-redirect=" + trace],
        capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit(f"FAIL: [{name}] the configure itself failed:\n{result.stderr[-3000:]}")
    files, modules = set(), set()
    # What the project looks for itself, and the tools every build runs;
    # what a package's own config file looks for on the side (FindOpenGL's
    # EGL and GLU for Qt) it does without, and is left out.
    found = {"CMAKE_CXX_COMPILER", "CMAKE_MAKE_PROGRAM"}
    ours = os.path.realpath(source) + os.sep
    with open(trace, encoding="utf-8") as f:
        for line in f:
            record = json.loads(line)
            if "file" in record:
                files.add(record["file"])
                if (record.get("cmd", "").lower() in FINDS
                        and os.path.realpath(record["file"]).startswith(ours)):
                    found.add(record["args"][0])
            if record.get("cmd", "").lower() in ("pkg_check_modules", "pkg_search_module"):
                for arg in record["args"][1:]:
                    if arg not in PKG_CONFIG_WORDS:
                        modules.add(re.split(r"[<>=]", arg)[0])
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            match = re.match(r"^([^#/][^:]*):(FILEPATH|PATH|STRING)=(/.*)$", line.strip())
            if match and match.group(1) in found and os.path.isfile(match.group(3)):
                files.add(match.group(3))
    for module in modules:
        found = subprocess.run(["pkg-config", "--path", module], capture_output=True, text=True)
        if found.returncode == 0:
            files.update(found.stdout.split())
    own = (os.path.realpath(source), os.path.realpath(work))
    return sorted(p for p in files if not os.path.realpath(p).startswith(own)), sorted(modules)


def check_configure(source, work, name, depends):
    lists, options = CONFIGURES[name]
    brought = bd.closure(listed(source, lists), depends)
    files, modules = configure_uses(source, work, name, options)
    owner = bd.owners(files)
    missing = {}
    for path in files:
        packages = owner.get(path)
        if packages and not brought.intersection(packages):
            missing.setdefault(packages[0], path)
    if missing:
        print(f"FAIL: [{name}] the configure uses packages that tools/deps/"
              f"{{{','.join(lists)}}}.txt do not bring:", file=sys.stderr)
        for package, path in sorted(missing.items()):
            print(f"  {package} (for {path})", file=sys.stderr)
        return False
    used = sorted({p[0] for p in owner.values()})
    print(f"[{name}] pkg-config modules {', '.join(modules)}; {len(files)} files from "
          f"{len(used)} packages, all brought by tools/deps/{{{','.join(lists)}}}.txt")
    return True


def check_build_depends(source, depends):
    declared = bd.build_depends(os.path.join(source, "debian", "control"))
    brought = bd.closure(listed(source, PACKAGE_LISTS), depends)
    # A virtual name (debhelper-compat) is brought when a provider is.
    missing = [name for name in declared
               if name not in brought and not brought.intersection(depends.get(name, []))]
    if missing:
        print(f"FAIL: [build_depends] debian/control's Build-Depends that tools/deps/"
              f"{{{','.join(PACKAGE_LISTS)}}}.txt do not bring: {', '.join(missing)}",
              file=sys.stderr)
        return False
    if "build-essential" not in brought:
        print("FAIL: [build_depends] dpkg-checkbuilddeps wants build-essential, which "
              f"tools/deps/{{{','.join(PACKAGE_LISTS)}}}.txt do not bring", file=sys.stderr)
        return False
    print(f"[build_depends] {', '.join(declared)} and build-essential: all brought by "
          f"tools/deps/{{{','.join(PACKAGE_LISTS)}}}.txt")
    return True


def main():
    source, work = sys.argv[1], sys.argv[2]
    cases = sys.argv[3:] or [*CONFIGURES, "build_depends"]
    os.makedirs(work, exist_ok=True)
    depends = bd.installed_packages()
    ok = True
    for case in cases:
        if case == "build_depends":
            ok &= check_build_depends(source, depends)
        else:
            ok &= check_configure(source, work, case, depends)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
