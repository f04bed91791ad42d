#!/usr/bin/env python3
"""Lists names that two sources of one unity batch both define with internal
linkage (inside an anonymous namespace, or `static` at namespace scope).

In a batch such a pair is one translation unit: a second definition of the
same kind fails to compile, and a second function of the same name but other
parameters silently becomes an overload, so a call in one file may take the
other file's function. The compiler finds only the first; this finds both,
without compiling, from the batch files a configured build folder holds.

    scripts/unity_clashes.py [build-folder]      (default: build)

Exits 1 when it lists a clash. The reading is a heuristic (comments, strings
and brace depth, no preprocessor): it may list a name a macro hides, so read
each line before renaming.
"""
import pathlib
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
# Words before a declared name that never are the name itself.
NOT_NAMES = {"const", "constexpr", "inline", "static", "auto", "unsigned", "signed", "operator",
             "final", "noexcept", "override", "volatile", "mutable", "thread_local", "typename"}


def strip(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked, so braces and semicolons inside them do not count."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and (text[i] != "\n" or text[i - 1] == "\\"):
                i += 1
            continue
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            i = n if end < 0 else end + len(delimiter) + 2
            out.append('""')
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(statement):
    """The name a namespace-scope declaration introduces, or None."""
    statement = re.sub(r"^\s*template\s*<[^{;]*?>\s*(?=[A-Za-z_])", "", statement.strip())
    kind = re.match(r"(?:struct|class|union|enum)(?:\s+(?:class|struct))?\s+([A-Za-z_]\w*)", statement)
    if kind:
        return kind.group(1)
    using = re.match(r"using\s+([A-Za-z_]\w*)\s*=", statement)
    if using:
        return using.group(1)
    if statement.startswith(("using ", "namespace ", "extern ", "friend ")) or "operator" in statement:
        return None
    head = re.split(r"[(={\[]", statement, maxsplit=1)[0]
    # A qualified name defines a member of a class declared elsewhere: the
    # class is the name that could clash.
    if re.search(r"::\s*~?\s*[A-Za-z_]\w*\s*$", head):
        return None
    names = [w for w in IDENT.findall(head) if w not in NOT_NAMES]
    return names[-1] if len(names) >= 2 else None


def internal_names(path):
    """(namespace, name) pairs a source defines with internal linkage."""
    text = strip(path.read_text(errors="replace"))
    found = set()
    # Each open block: (kind, name); kind is "ns", "anon" or "other".
    stack = []
    statement = []

    def at_namespace_scope():
        return all(kind != "other" for kind, _ in stack)

    def record(text_of_statement):
        if not at_namespace_scope():
            return
        internal = any(kind == "anon" for kind, _ in stack)
        if not internal and not re.match(r"\s*(template\s*<[^>]*>\s*)?static\b", text_of_statement):
            return
        name = declared_name(text_of_statement)
        if name:
            found.add(("::".join(n for kind, n in stack if kind == "ns"), name))

    for token in re.finditer(r"[{};]|[^{};]+", text):
        piece = token.group(0)
        if piece == "{":
            head = "".join(statement)
            named = re.search(r"\bnamespace\s+([\w:]+)\s*$", head)
            if at_namespace_scope() and named:
                stack.append(("ns", named.group(1)))
            elif at_namespace_scope() and re.search(r"\bnamespace\s*$", head):
                stack.append(("anon", ""))
            elif at_namespace_scope() and re.search(r'extern\s*""\s*$', head):
                stack.append(("ns", ""))
            else:
                record(head)
                stack.append(("other", ""))
            statement = []
        elif piece == "}":
            if stack:
                stack.pop()
            statement = []
        elif piece == ";":
            record("".join(statement))
            statement = []
        else:
            statement.append(piece)
    return found


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    root = pathlib.Path(__file__).resolve().parent.parent
    batches = sorted(build.glob("**/unity/**/*.cpp"))
    if not batches:
        sys.exit(f"no unity batches under {build}: configure it with -DLANTERNHOP_UNITY=ON first")
    clashes = 0
    for batch in batches:
        sources = re.findall(r'#include "([^"]+)"', batch.read_text())
        owners = {}
        for source in sources:
            for key in internal_names(root / source):
                owners.setdefault(key, []).append(source)
        for (namespace, name), files in sorted(owners.items()):
            if len(files) > 1:
                clashes += 1
                where = f"{namespace}::{name}" if namespace else name
                print(f"{batch.relative_to(build)}: {where} in {', '.join(files)}")
    sys.exit(1 if clashes else 0)


if __name__ == "__main__":
    main()
