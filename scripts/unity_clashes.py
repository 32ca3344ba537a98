#!/usr/bin/env python3
"""Finds the file-local names a unity build would let one source see in another.

A unity build compiles several sources of a target as one. Two sources' file-local functions of the same name then
meet: with the same parameters that is a compile error, but with other parameters they become overloads of each other
and a call may silently take the other file's one. A file-local function named like a function of the target's own
code, or like one in a namespace another source of the target brings in with `using namespace`, can be taken the same
way. This reads the objects of a build that compiled each source alone (the fast tree, after a full build of it).

usage: scripts/unity_clashes.py [BUILD_DIR]
    checks that cmake/unity-apart.txt keeps every two such sources apart (exit status 1 when not);
       scripts/unity_clashes.py --write cmake/unity-apart.txt [BUILD_DIR]
    prints every such name with the sources it meets in and writes the list again.
BUILD_DIR defaults to build/fast. Reading the objects' line tables takes minutes, so gates.sh does not run it.
"""
import concurrent.futures
import os
import re
import subprocess
import sys

# Targets made by generators or never built as one unit are left out.
SKIPPED_TARGETS = re.compile(r"_proto$|^test_pch$")


def object_files(build_dir):
    """(target, source path relative to the target's folder, object path) for every compiled source."""
    for root, _dirs, files in os.walk(build_dir):
        m = re.search(r"/CMakeFiles/([^/]+)\.dir(/|$)", root + "/")
        if not m:
            continue
        target = m.group(1)
        if SKIPPED_TARGETS.search(target):
            continue
        rel_root = root[m.end() - 1:].lstrip("/")
        for f in files:
            if not f.endswith((".cpp.o", ".c.o")) or f.startswith("unity_") or "cmake_pch" in f:
                continue
            yield target, os.path.join(rel_root, f[:-2]), os.path.join(root, f)


def skip_balanced(text, i, open_c, close_c):
    depth = 0
    while i < len(text):
        if text[i] == open_c:
            depth += 1
        elif text[i] == close_c:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def function_key(name):
    """The qualified name of a demangled function symbol, without its parameters, template arguments, return type
    and anonymous namespaces; None for what is no plain function (operators, special symbols)."""
    name = name.replace("(anonymous namespace)::", "")
    if "operator" in name or name.startswith(("_GLOBAL__", "__static_initialization", "__tcf_", "vtable for",
                                                "typeinfo", "VTT for", "guard variable", "construction vtable")):
        return None
    depth = 0
    i = 0
    end = None
    while i < len(name):
        c = name[i]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "{":
            i = skip_balanced(name, i, "{", "}")
            continue
        elif c == "(" and depth == 0:
            end = i
            break
        i += 1
    if end is None:
        return None
    head = name[:end].rstrip()
    if head.endswith(">"):
        depth = 0
        for j in range(len(head) - 1, -1, -1):
            if head[j] == ">":
                depth += 1
            elif head[j] == "<":
                depth -= 1
                if depth == 0:
                    head = head[:j]
                    break
    depth = 0
    for j in range(len(head) - 1, -1, -1):
        if head[j] in ">)":
            depth += 1
        elif head[j] in "<(":
            depth -= 1
        elif head[j] == " " and depth == 0:
            head = head[j + 1:]
            break
    return head or None


def nm(path, lines):
    args = ["nm", "-C", "--defined-only"] + (["-l"] if lines else []) + [path]
    return subprocess.run(args, capture_output=True, text=True).stdout


def read_symbols(item):
    """The file-local function keys an object defines and the keys of the functions it makes visible to others."""
    _target, _rel, path = item
    local, external = set(), set()
    for line in nm(path, False).splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3 or parts[1] not in ("t", "T"):
            continue
        key = function_key(parts[2])
        if key:
            (local if parts[1] == "t" else external).add(key)
    return local, external


def own_locals(item):
    """The file-local function keys an object defines in its own source (not in a header it includes): reading the
    line tables is slow, so only objects with a candidate take it."""
    _target, rel, path = item
    own = set()
    for line in nm(path, True).splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3 or parts[1] != "t":
            continue
        sym, _tab, where = parts[2].partition("\t")
        if where and os.path.normpath(where.rsplit(":", 1)[0]).endswith("/" + rel):
            key = function_key(sym)
            if key:
                own.add(key)
    return own


USING = re.compile(r"^\s*using namespace ([\w:]+);", re.M)


def main():
    args = sys.argv[1:]
    apart_file = None
    if len(args) >= 2 and args[0] == "--write":
        apart_file = args[1]
        args = args[2:]
    build_dir = args[0] if args else "build/fast"
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    items = list(object_files(build_dir))
    if not items:
        print(f"unity_clashes: no objects under {build_dir}; build that tree first", file=sys.stderr)
        return 2
    sources = {}
    for root, dirs, files in os.walk(source_dir):
        dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
        for f in files:
            if f.endswith((".cpp", ".c")):
                sources.setdefault(f, []).append(os.path.relpath(os.path.join(root, f), source_dir))

    def source_of(rel):
        found = [s for s in sources.get(os.path.basename(rel), []) if ("/" + s).endswith("/" + rel)]
        return found[0] if len(found) == 1 else None

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        first = list(pool.map(read_symbols, items))
        targets = {}
        for item, (local, external) in zip(items, first):
            src = source_of(item[1])
            if src:
                targets.setdefault(item[0], []).append([item, src, local, external])
        usings_of = {}
        for target, objs in targets.items():
            usings = set()
            for _item, src, _local, _external in objs:
                with open(os.path.join(source_dir, src), encoding="utf-8", errors="replace") as fh:
                    usings.update(u.split("::")[-1] for u in USING.findall(fh.read()))
            usings_of[target] = usings
        # Candidates from the symbol tables alone; the line tables then drop the ones a header defines.
        checks = []
        for target, objs in targets.items():
            count, externals = {}, set()
            for _item, _src, local, external in objs:
                for k in local:
                    count[k] = count.get(k, 0) + 1
                externals |= external
            lasts = {k.rpartition("::")[2] for k in externals
                     if "::" in k and k.rpartition("::")[0].split("::")[-1] in usings_of[target]}
            for obj in objs:
                cand = {k for k in obj[2] if count[k] > 1 or k in externals or ("::" not in k and k in lasts)}
                obj[2] = cand
                if cand:
                    checks.append(obj)
        for obj, own in zip(checks, pool.map(own_locals, [o[0] for o in checks])):
            obj[2] &= own
    clashes = []
    apart = {}
    for target, objs in sorted(targets.items()):
        local_in, external_in = {}, {}
        for _item, src, local, external in objs:
            apart.setdefault(target, {}).setdefault(src, set())
            for k in local:
                local_in.setdefault(k, set()).add(src)
            for k in external:
                external_in.setdefault(k, set()).add(src)
        by_last = {}
        for k, srcs in external_in.items():
            qual, _sep, last = k.rpartition("::")
            if qual and qual.split("::")[-1] in usings_of[target]:
                by_last.setdefault(last, set()).update(srcs)
        for k, srcs in sorted(local_in.items()):
            met = set()
            if len(srcs) > 1:
                clashes.append(f"{target}: {k}: file-local in {', '.join(sorted(srcs))}")
                met |= srcs
            others = external_in.get(k, set()) - srcs
            if others:
                clashes.append(f"{target}: {k}: file-local in {', '.join(sorted(srcs))}; "
                               f"also defined in {', '.join(sorted(others))}")
                met |= srcs | others
            used = by_last.get(k, set()) - srcs if "::" not in k else set()
            if used:
                clashes.append(f"{target}: {k}: file-local in {', '.join(sorted(srcs))}; a namespace brought in by "
                               f"`using namespace` has one too ({', '.join(sorted(used))})")
                met |= srcs | used
            for a in met:
                apart[target][a] |= met - {a}
    if not apart_file:
        # The check: every pair found must be in the list the unity builds read.
        listed = {}
        with open(os.path.join(source_dir, "cmake", "unity-apart.txt")) as fh:
            for line in fh:
                if line.startswith("#") or not line.strip():
                    continue
                fields = line.split()
                listed[(fields[0], fields[1])] = set(fields[2].split(",")) if len(fields) > 2 else set()
        missing = 0
        for target in sorted(apart):
            for src in sorted(apart[target]):
                lacking = apart[target][src] - listed.get((target, src), set())
                if (target, src) in listed and lacking:
                    missing += 1
                    print(f"{target}: {src} is not listed apart from {', '.join(sorted(lacking))}")
        if missing:
            print("unity_clashes: names met that cmake/unity-apart.txt does not keep apart; rename them or write the"
                  " list again (--write cmake/unity-apart.txt)", file=sys.stderr)
        print(f"unity_clashes: {len(items)} objects, {len(clashes)} names met, {missing} not kept apart",
              file=sys.stderr)
        return 1 if missing else 0
    for line in clashes:
        print(line)
    print(f"unity_clashes: {len(items)} objects, {len(clashes)} clashes", file=sys.stderr)
    if apart_file:
        # Every source checked, with the sources it must not share a unity batch with (cmake/AppTargets.cmake).
        with open(apart_file, "w") as fh:
            fh.write("# Made by scripts/unity_clashes.py --write: target, source, the sources it must be compiled apart"
                     " from.\n# A source not listed here is compiled alone in a unity build.\n")
            for target in sorted(apart):
                for src in sorted(apart[target]):
                    fh.write(f"{target} {src} {','.join(sorted(apart[target][src]))}\n")
        return 0
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
