#!/usr/bin/env python3
"""Fails when an #include of engine/, game/ or app/ runs against the order of game/LAYERS.txt, or when the
engine includes the game. The includes of tools/layers/pending.txt are let through until they are turned
round; one listed there that no longer runs against the order fails too, so the list only shrinks. With --graph, prints the folder graph (arrows with their include counts) and the
circles in it instead."""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def read_order(path):
    order = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                order.append(line)
    return order


def folder_of(path, order):
    """The ordered folder holding a game path (the longest that matches), None outside game/."""
    if not path.startswith("game/"):
        return None
    rest = path[len("game/"):]
    best = ""
    for name in order:
        if rest.startswith(name + "/") and len(name) > len(best):
            best = name
    return best or "?" + rest.split("/", 1)[0]


def sources(root):
    for top in ("engine", "game", "app"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def circles(edges):
    """The strongly connected folder groups of more than one folder (Tarjan)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--graph", action="store_true", help="print the folder graph and its circles")
    args = parser.parse_args()

    order = read_order(os.path.join(args.root, "game", "LAYERS.txt"))
    rank = {name: i for i, name in enumerate(order)}
    pending_path = os.path.join(here, "pending.txt")
    pending = set(read_order(pending_path)) if os.path.exists(pending_path) else set()
    seen = set()
    faults, edges = [], {}
    for path in sources(args.root):
        own = folder_of(path, order)
        for number, target in includes(args.root, path):
            if not target.startswith("game/"):
                continue
            where = f"{path}:{number}: includes {target}"
            if path.startswith("engine/"):
                faults.append(f"{where}: the engine never includes the game")
                continue
            other = folder_of(target, order)
            if other.startswith("?"):
                faults.append(f"{where}: game/{other[1:]} is not in game/LAYERS.txt")
                continue
            if own is None or own == other:
                continue
            if own.startswith("?"):
                faults.append(f"{path}: game/{own[1:]} is not in game/LAYERS.txt")
                continue
            edges[(own, other)] = edges.get((own, other), 0) + 1
            if rank[other] > rank[own]:
                if f"{path} -> {target}" in pending:
                    seen.add(f"{path} -> {target}")
                else:
                    faults.append(f"{where}: {own} sits below {other} in game/LAYERS.txt")

    if args.graph:
        for (a, b), n in sorted(edges.items(), key=lambda e: (rank[e[0][0]], rank[e[0][1]])):
            mark = "  AGAINST THE ORDER" if rank[b] > rank[a] else ""
            print(f"{a:18} -> {b:18} {n:3}{mark}")
        for group in circles(edges):
            print("circle: " + " <-> ".join(group))
        return 0
    for gone in sorted(pending - seen):
        faults.append(f"tools/layers/pending.txt: '{gone}' is no longer against the order: strike it off")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layering")
        return 1
    print(f"includes follow game/LAYERS.txt ({len(order)} folders, {len(pending)} pending)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
