#!/usr/bin/env python3
"""Checks that the code keeps to the layers docs/architecture.md describes.

The table of docs/architecture.md says, for each folder of src/, which folders
it stands on. Every #include "folder/..." of a file in src/<folder>/ must name
its own folder or one reached by following that column down; the relation
itself must have no cycle, and every folder the table names must exist.
Prints each include that points elsewhere and exits with 1 when there is one.

    scripts/check-layers.py [project folder]
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
doc = (root / "docs" / "architecture.md").read_text(encoding="utf-8")
src = root / "src"
folders = {p.name for p in src.iterdir() if p.is_dir()}

stands_on = {}
for line in doc.splitlines():
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if len(cells) < 4 or not re.fullmatch(r"`\w+`", cells[0]):
        continue
    name = cells[0].strip("`")
    below = {w for w in re.findall(r"[a-z]+", cells[-1]) if w in folders}
    stands_on[name] = below

problems = []
for name in stands_on:
    if name not in folders:
        problems.append(f"docs/architecture.md names src/{name}/, which does not exist")


def reach(name, path=()):
    if name in path:
        problems.append("the layers go round in a circle: " + " -> ".join(path + (name,)))
        return set()
    out = set()
    for b in stands_on.get(name, ()):
        out |= {b} | reach(b, path + (name,))
    return out


allowed = {name: reach(name) | {name} for name in stands_on}
include = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"', re.M)
for folder in sorted(folders):
    if folder not in stands_on:
        problems.append(f"src/{folder}/ is missing from the table of docs/architecture.md")
        continue
    for f in sorted((src / folder).rglob("*")):
        if f.suffix not in (".h", ".cpp"):
            continue
        for target in include.findall(f.read_text(encoding="utf-8", errors="replace")):
            if target in folders and target not in allowed[folder]:
                problems.append(f"{f.relative_to(root)} includes {target}/, which src/{folder}/ does not stand on")

# The operating system is asked in src/os/ only: no test of the platform
# elsewhere, and platform files (…Posix.cpp, …Win32.cpp) only there.
platform_test = re.compile(r"^\s*#\s*(?:if|ifdef|ifndef|elif)\b.*\b(?:_WIN32|_WIN64|__linux__|__unix__|__APPLE__|Q_OS_\w+|__GLIBC__|__MINGW\d*__|_MSC_VER)\b", re.M)
for f in sorted(src.rglob("*")):
    if f.suffix not in (".h", ".cpp") or f.parent.name == "os":
        continue
    if f.stem.endswith(("Posix", "Win32")):
        problems.append(f"{f.relative_to(root)} is a platform file outside src/os/")
    for m in platform_test.finditer(f.read_text(encoding="utf-8", errors="replace")):
        problems.append(f"{f.relative_to(root)} tests the platform ({m.group(0).strip()}); that belongs in src/os/")

for p in dict.fromkeys(problems):
    print(p)
sys.exit(1 if problems else 0)
