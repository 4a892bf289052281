#!/usr/bin/env python3
"""The test files are compiled several to a unit (CMakeLists.txt), so two test files that each define a
helper of the same name at namespace scope break the build as soon as they land in the same unit, which
depends on the files' order, not on either file. This check names every such pair before the compiler
does, whichever unit the files fall in.

It reads what our layout puts at column 0 of a test file: types, aliases, constants and function
definitions. PrintTo is left out: GoogleTest finds each one by its parameter's type, which this check
already keeps unique. Run by tools/test.sh before the build."""
import collections
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
patterns = [
    re.compile(r"^(?:struct|class|enum(?: class)?|union) (\w+)\b(?!;)"),
    re.compile(r"^using (\w+) = (.*);"),
    re.compile(r"^(?:static )?(?:inline )?(?:constexpr|const) [^=(]*?\b(\w+)(?:\[\])? ="),
    # A function definition: a return type, the name, its parameters, and the body's brace on the line or
    # the next one (a long parameter list wraps).
    re.compile(r"^(?:static |inline |template <[^>]*> )*[A-Za-z_][\w:<>,*& ]*?[\s*&](\w+)\("),
]
skip = {"PrintTo", "main", "TEST", "TEST_F", "TEST_P", "INSTANTIATE_TEST_SUITE_P", "TYPED_TEST"}
macro = re.compile(r"^[A-Z_]+\(")

defined = collections.defaultdict(set)
# The test executable's units hold the test files and tests/support's sources, with the headers they share;
# the fuzz targets build apart.
sources = [p for p in (root / "tests").rglob("*") if p.suffix in (".cpp", ".h")
           and "fuzz" not in p.relative_to(root / "tests").parts]
for path in sorted(sources):
    lines = path.read_text(encoding="utf-8").splitlines()
    scope = []  # the namespaces around the line, "" for an anonymous one
    for i, line in enumerate(lines):
        opened = re.match(r"^namespace ([\w:]*) ?\{", line)
        if opened:
            scope.append(opened.group(1))
            continue
        if re.match(r"^\}\s*// namespace", line):
            scope = scope[:-1]
            continue
        if not line or line[0].isspace() or line.startswith(("//", "#", "}")) or macro.match(line):
            continue
        for p in patterns:
            m = p.match(line)
            if not m:
                continue
            name = "::".join(part or "(file)" for part in scope) + "::" + m.group(1)
            if p is patterns[1]:
                # An alias may be declared again for the same type.
                name = f"{name} = {m.group(2)}"
            if p is patterns[3]:
                # Only definitions: the body's brace ends the line, or a later one when the parameters wrap;
                # a declaration's semicolon comes first.
                body = False
                for following in lines[i:i + 6]:
                    if following.rstrip().endswith("{"):
                        body = True
                        break
                    if ";" in following:
                        break
                if not body:
                    break
            if m.group(1) not in skip:
                defined[name].add(f"{path.relative_to(root)}:{i + 1}")
            break

clashes = {n: sorted(where) for n, where in defined.items() if len({w.split(":")[0] for w in where}) > 1}
aliases = collections.defaultdict(set)
for n, where in defined.items():
    if " = " in n:
        aliases[n.split(" = ")[0]] |= {(n, w) for w in where}
clashes = {n: w for n, w in clashes.items() if " = " not in n}
for alias, uses in aliases.items():
    if len({n for n, _ in uses}) > 1:
        clashes[alias] = sorted(w for _, w in uses)
for name, where in sorted(clashes.items()):
    print(f"test files define \"{name}\" more than once: {', '.join(where)}", file=sys.stderr)
if clashes:
    print("check_test_names: rename them apart, or move a shared helper into tests/support", file=sys.stderr)
    sys.exit(1)
