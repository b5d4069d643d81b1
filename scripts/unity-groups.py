#!/usr/bin/env python3
"""Prints CMake unity groups for a target's sources: units whose file-local names (anonymous
namespace members, namespace-level aliases) would clash never share a group.

    scripts/unity-groups.py DIR PREFIX FILE...    (FILE relative to DIR, the CMakeLists' folder)

Run it again when a merge brings a clash; the build tells, the bundle and the dumps must not."""
import re
import sys
from collections import Counter
from pathlib import Path

KEYWORDS = set("if for while switch return sizeof static_cast const_cast reinterpret_cast "
               "dynamic_cast decltype alignof new delete throw case default operator template "
               "typename".split())
DECLARATOR_ENDS = ("(", "=", "{", "[", ";", ",")


def _tokens(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'R"\((.*?)\)"', '""', text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\])*"', '""', text)
    text = re.sub(r"'(\\.|[^'\\])*'", "''", text)
    text = re.sub(r"^\s*#[^\n]*", "", text, flags=re.M)
    return re.findall(r"[A-Za-z_]\w*|::|\S", text)


def local_names(path):
    """Names a unit declares at the top of its anonymous namespaces, and its namespace-level
    aliases as NAME=TARGET (the same alias twice does not clash)."""
    toks = _tokens(Path(path).read_text())
    names, blocks, paren, i = set(), [], 0, 0
    while i < len(toks):
        t = toks[i]
        paren += (t == "(") - (t == ")")
        if paren > 0 and t != "(":
            i += 1
            continue
        if t == "namespace" and toks[i + 1 : i + 2] == ["{"]:
            blocks.append("anon")
            i += 2
            continue
        if t == "{":
            blocks.append("ns" if i >= 2 and toks[i - 2] == "namespace" else "block")
        elif t == "}":
            if blocks:
                blocks.pop()
        elif re.match(r"[A-Za-z_]", t) and t not in KEYWORDS and "block" not in blocks:
            prev, nxt = toks[i - 1] if i else "", toks[i + 1] if i + 1 < len(toks) else ""
            if prev == "using" and nxt == "=":
                end = toks.index(";", i)
                names.add(t + "=" + "".join(toks[i + 2 : end]))
                i = end
                continue
            if blocks and blocks[-1] == "anon":
                if prev in ("struct", "class", "enum", "union") and t != "class":
                    names.add(t)
                elif nxt in DECLARATOR_ENDS and prev not in ("::", ".", "->", "=", "return", "enum", "<"):
                    names.add(t)
        i += 1
    return names


def clash(a, b):
    na = {n.split("=")[0]: n for n in a}
    nb = {n.split("=")[0]: n for n in b}
    return any(k in nb and (na[k] != nb[k] or "=" not in na[k]) for k in na)


def groups(files):
    """As few groups as the most shared name allows, filled evenly, the most constrained first."""
    names = {f: local_names(f) for f in files}
    shared = Counter(n for f in files for n in names[f] if "=" not in n)
    count = max(shared.values(), default=1)
    order = sorted(files, key=lambda f: -sum(shared[n] for n in names[f] if "=" not in n))
    while True:
        found = [[] for _ in range(count)]
        for f in order:
            fits = [g for g in found if not any(clash(names[f], names[o]) for o in g)]
            if not fits:
                break
            min(fits, key=len).append(f)
        else:
            return sorted(sorted(g) for g in found)
        count += 1


def main():
    folder, prefix, files = Path(sys.argv[1]), sys.argv[2], sys.argv[3:]
    for k, group in enumerate(groups([str(folder / f) for f in files])):
        line, lines = "set_source_files_properties(", []
        for f in (str(Path(p).relative_to(folder)) for p in group):
            if len(line) + len(f) + 1 > 100:
                lines.append(line)
                line = "  " + f
            else:
                line += ("" if line.endswith("(") else " ") + f
        lines.append(line)
        print("\n".join(lines) + f"\n  PROPERTIES UNITY_GROUP {prefix}{k})")


if __name__ == "__main__":
    main()
