#!/usr/bin/env python3
"""check_levels.py ROOT

Holds a source tree to the module table in its docs/ARCHITECTURE.md: the table
with the columns "level", "module" and "may use", from which the build takes
its list of modules too (cmake/ModuleTable.cmake). Every module is a folder of
ROOT. A file of a module may include, and the module's CMakeLists.txt may
link, only what its own folder holds and the modules its "may use" cell names
("all of the above": every module of a lower level). Words in that cell that
name no module (wx, TinyXML) are libraries from outside and are not checked
here.

The include path of every module is the whole tree, so the compiler would
take any include; the check therefore reads the include lines themselves.
Links are held to the includes exactly: a module links a target of each
module it includes, and includes something of each module it links, so that
nothing arrives only through another module's links.

Each fault is printed as FILE:LINE: what is wrong; the exit status is 1 when
there is any, 0 when the tree keeps to its table.
"""

import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".c", ".cc", ".cpp", ".cxx", ".inl", ".ipp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
TARGET_DEFINITION = re.compile(r"\badd_(?:library|executable)\s*\(\s*([A-Za-z0-9_.+:-]+)")
LINK_CALL = re.compile(r"\btarget_link_libraries\s*\(")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                 "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}
ALL_BELOW = "all of the above"
TABLE_DOC = "docs/ARCHITECTURE.md"


class Module:
    def __init__(self, name, level, may_use, line):
        self.name = name
        self.level = level
        self.may_use = may_use  # the cell's words, as written
        self.line = line        # of its row in the document
        self.allowed = set()


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def bare(word):
    """`model/` -> model"""
    return word.strip().strip("`").strip().rstrip("/")


def read_table(doc, faults):
    lines = doc.read_text(encoding="utf-8").splitlines()
    for at, line in enumerate(lines):
        if not line.lstrip().startswith("|"):
            continue
        header = [c.lower() for c in cells(line)]
        if not {"level", "module", "may use"} <= set(header):
            continue
        level_col, module_col, use_col = (header.index(h) for h in ("level", "module", "may use"))
        modules = {}
        for number, row in enumerate(lines[at + 1:], start=at + 2):
            if not row.lstrip().startswith("|"):
                break
            values = cells(row)
            if all(set(v) <= set("-: ") for v in values):
                continue  # the line under the header
            if len(values) <= max(level_col, module_col, use_col):
                faults.append(f"{TABLE_DOC}:{number}: a row of the module table has too few cells")
                continue
            try:
                level = int(values[level_col])
            except ValueError:
                faults.append(f"{TABLE_DOC}:{number}: level '{values[level_col]}' is not a number")
                continue
            name = bare(values[module_col])
            words = [bare(w) for w in values[use_col].split(",") if w.strip()]
            modules[name] = Module(name, level, words, number)
        return modules
    faults.append(f"{TABLE_DOC}:1: no module table (columns level, module, may use)")
    return {}


def settle_allowed(modules, faults):
    for m in modules.values():
        for word in m.may_use:
            if word.lower() == ALL_BELOW:
                m.allowed |= {n for n, o in modules.items() if o.level < m.level}
            elif word in modules:
                other = modules[word]
                if other.level > m.level:
                    faults.append(f"{TABLE_DOC}:{m.line}: {m.name}/ (level {m.level}) may use "
                                  f"{other.name}/, a module above it (level {other.level})")
                elif word != m.name:
                    m.allowed.add(word)


def folder_of(path, root):
    """The top folder of ROOT that holds path, or None outside ROOT or at its top."""
    try:
        parts = path.resolve().relative_to(root).parts
    except ValueError:
        return None
    return parts[0] if len(parts) > 1 else None


def resolve_include(name, including_file, root):
    """Where the compiler would find a quoted or angled include within ROOT, as the
    folder of the file itself and then ROOT (every module's include path)."""
    for base in (including_file.parent, root):
        candidate = base / name
        if candidate.is_file():
            return candidate
    # Not there (yet): judged by its first folder when that is one of ROOT's.
    first = Path(name).parts[0] if Path(name).parts else ""
    if first and first not in (".", "..") and (root / first).is_dir():
        return root / name
    return None


def cmake_lines(path):
    """The lines of a CMake file with their comments cut off."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        yield number, re.sub(r"#.*", "", line)


def link_calls(path):
    """(line, linking target, linked item) of each target_link_libraries call."""
    inside = False
    target = None
    for number, line in cmake_lines(path):
        rest = line
        if not inside:
            found = LINK_CALL.search(rest)
            if not found:
                continue
            inside, target = True, None
            rest = rest[found.end():]
        closing = rest.find(")")
        words = (rest if closing < 0 else rest[:closing]).split()
        for word in words:
            if target is None:
                target = word
            elif word not in LINK_KEYWORDS and not word.startswith("$<"):
                yield number, target, word
        if closing >= 0:
            inside = False


def cmake_files(folder):
    return sorted(p for p in folder.rglob("CMakeLists.txt") if p.is_file())


def built_folders(root):
    """The folders the top CMakeLists.txt adds."""
    top = root / "CMakeLists.txt"
    if not top.is_file():
        return set()
    found = set()
    for _, line in cmake_lines(top):
        for name in re.findall(r"\badd_subdirectory\s*\(\s*([A-Za-z0-9_.-]+)", line):
            found.add(name)
    return found


def describe(m, other):
    if other.level > m.level:
        why = "above it"
    elif other.level == m.level:
        why = "beside it, and its row does not name it"
    else:
        why = "below it, but its row does not name it"
    return f"{m.name}/ (level {m.level}) may not use {other.name}/ (level {other.level}, {why})"


def includes_of(folder, root):
    """(file, line, what, folder reached) of each include line in folder."""
    for source in sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES):
        shown = source.relative_to(root).as_posix()
        text = source.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            found = INCLUDE.match(line)
            if found:
                target = resolve_include(found.group(1), source, root)
                yield shown, number, f'includes "{found.group(1)}"', folder_of(target, root) if target else None


def links_of(folder, root, defined_in):
    """(file, line, what, folder reached) of each link in folder's CMake files;
    a library from outside the tree reaches no folder."""
    for cmake in cmake_files(folder):
        shown = cmake.relative_to(root).as_posix()
        for number, linking, item in link_calls(cmake):
            yield shown, number, f"{linking} links {item}", defined_in.get(item)


def judge(uses, m, modules, faults):
    """Records each use m may not make; returns the first allowed use of each
    other module, by module."""
    first = {}
    for shown, number, what, reached in uses:
        if reached is None or reached == m.name:
            continue
        if reached not in modules:
            faults.append(f"{shown}:{number}: {what}, from {reached}/, which is no module of the table")
        elif reached not in m.allowed:
            faults.append(f"{shown}:{number}: {what}: {describe(m, modules[reached])}")
        else:
            first.setdefault(reached, (shown, number, what))
    return first


def check(root):
    root = root.resolve()
    faults = []
    doc = root / TABLE_DOC
    if not doc.is_file():
        return [f"{TABLE_DOC}:1: there is no {TABLE_DOC} in {root}"]
    modules = read_table(doc, faults)
    settle_allowed(modules, faults)

    for name, m in modules.items():
        if not (root / name / "CMakeLists.txt").is_file():
            faults.append(f"{TABLE_DOC}:{m.line}: module {name}/ has no folder with a CMakeLists.txt")
    present = {n: m for n, m in modules.items() if (root / n / "CMakeLists.txt").is_file()}

    # Which folder defines each target, among the modules and what the tree builds.
    defined_in = {}
    for folder in sorted(set(present) | built_folders(root)):
        if not (root / folder).is_dir():
            continue
        for cmake in cmake_files(root / folder):
            for _, line in cmake_lines(cmake):
                for target in TARGET_DEFINITION.findall(line):
                    defined_in.setdefault(target, folder)

    for name, m in sorted(present.items(), key=lambda item: (item[1].level, item[0])):
        included = judge(includes_of(root / name, root), m, modules, faults)
        linked = judge(links_of(root / name, root, defined_in), m, modules, faults)
        for reached, (shown, number, what) in sorted(included.items()):
            if reached not in linked:
                faults.append(f"{shown}:{number}: {what}, but {name}/ links no target of {reached}/: "
                              f"it would build only through another module's links")
        for reached, (shown, number, what) in sorted(linked.items()):
            if reached not in included:
                faults.append(f"{shown}:{number}: {what}, but no file of {name}/ includes "
                              f"anything of {reached}/")
    return faults


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} ROOT", file=sys.stderr)
        return 2
    faults = check(Path(argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the module table in {TABLE_DOC}")
        return 1
    print(f"every module keeps to the module table in {TABLE_DOC}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
