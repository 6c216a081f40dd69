#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the product folders follow the layers.

1. No product folder includes a header of a folder that includes it back, directly or
   through others: the folder-level include graph has no cycle.
2. Every library and program links, itself, each library whose headers its sources
   include: nothing is reached only through another target's public links.

Reads the CMakeLists.txt and the sources only; needs no build. Prints what it finds and
exits with 1 when something is wrong.
"""
import re
import sys
from pathlib import Path

# The folders the root CMakeLists.txt adds, except the tests and the tools.
NOT_PRODUCT = {"tests", "tools"}
# Headers made at configure time, by the folder that makes them.
GENERATED = {"InstallLayout.h": "resources"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
COMMAND = re.compile(r"\b(qt_add_library|qt_add_executable|add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "PUBLIC", "PRIVATE", "INTERFACE"}


def sources_of(folder):
    return sorted(p for p in folder.iterdir() if p.suffix in (".h", ".cpp"))


def product_folders(root):
    text = re.sub(r"#[^\n]*", "", (root / "CMakeLists.txt").read_text())
    return [name for name in re.findall(r"add_subdirectory\(\s*([^\s)]+)", text) if name not in NOT_PRODUCT]


def read_targets(root, folders):
    """Each target: its folder, its sources and the libraries it links itself."""
    targets = {}
    for name in folders:
        text = re.sub(r"#[^\n]*", "", (root / name / "CMakeLists.txt").read_text())
        for command, body in COMMAND.findall(text):
            words = body.split()
            target, rest = words[0], [w for w in words[1:] if w not in KEYWORDS]
            if command == "target_link_libraries":
                targets[target]["links"].update(rest)
            else:
                files = {w for w in rest if w.endswith((".h", ".cpp")) and "$" not in w}
                targets[target] = {"folder": name, "files": files, "links": set()}
    return targets


def find_cycles(graph):
    """The strongly connected parts of more than one folder (Tarjan)."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in graph[node]:
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1:
                parts.append(sorted(part))

    for node in graph:
        if node not in index:
            visit(node)
    return parts


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    folders = product_folders(root)
    problems = []

    owner_folder = dict(GENERATED)
    for name in folders:
        for path in sources_of(root / name):
            if path.suffix == ".h":
                if path.name in owner_folder:
                    problems.append(f"{path.name} is in both {owner_folder[path.name]}/ and {name}/")
                owner_folder[path.name] = name

    graph = {name: set() for name in folders}
    for name in folders:
        for path in sources_of(root / name):
            for header in INCLUDE.findall(path.read_text()):
                folder = owner_folder.get(Path(header).name)
                if folder and folder != name:
                    graph[name].add(folder)
    for part in find_cycles(graph):
        problems.append("folders include each other: " + ", ".join(part))

    targets = read_targets(root, folders)
    owner_target = {f: "zorbel_resources" for f in GENERATED}
    for target, info in targets.items():
        for file in info["files"]:
            if file.endswith(".h"):
                owner_target[file] = target
    for target, info in sorted(targets.items()):
        for file in sorted(info["files"]):
            path = root / info["folder"] / file
            for header in INCLUDE.findall(path.read_text()):
                owner = owner_target.get(Path(header).name)
                if owner and owner != target and owner not in info["links"]:
                    problems.append(f"{target}: {info['folder']}/{file} includes {header} of {owner}, not linked")

    for problem in problems:
        print(problem)
    print(f"{len(targets)} targets in {len(folders)} folders; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
