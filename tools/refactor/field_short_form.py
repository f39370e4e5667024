#!/usr/bin/env python3
"""Rewrites reflection field entries whose data name is the member's own name into the
short form of engine/core/Reflection.h:

    .field("WalkSpeed", &WalkerEnemy::WalkSpeed)   ->   .FIELD(WalkSpeed)

Entries with another data name (.field("captiveBallCount", &LevelManager::captiveBall))
stay as they are. Safe to run again: converted entries no longer match.

    python3 tools/refactor/field_short_form.py [--check] [PATH...]   (default: src)

PATHs are files or folders (searched for .h and .cpp), relative to the repository root or
absolute. --check changes nothing and exits 1 when an entry is left to convert.
"""
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
# .field("name", &Some::Class::name) with any spacing or line break between the parts.
ENTRY = re.compile(r'\.field\(\s*"([A-Za-z_]\w*)"\s*,\s*&\s*[A-Za-z_][\w:]*::\1\s*\)')


COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def convert(text):
    """The text with its entries converted, and how many. Comments stay as written (an
    example of the long form in a comment is meant to show the long form)."""
    comments = [m.span() for m in COMMENT.finditer(text)]
    count = 0

    def short(m):
        nonlocal count
        if any(a <= m.start() < b for a, b in comments):
            return m.group(0)
        count += 1
        return ".FIELD(%s)" % m.group(1)

    return ENTRY.sub(short, text), count


def sources(args):
    for arg in args or ["src"]:
        path = pathlib.Path(arg)
        path = path if path.is_absolute() else REPO / path
        if path.is_dir():
            yield from sorted(p for p in path.rglob("*") if p.suffix in (".h", ".cpp"))
        elif path.is_file():
            yield path
        else:
            sys.exit(f"field_short_form: no such file or folder: {arg}")


def main(argv):
    check = "--check" in argv
    total = 0
    for path in sources([a for a in argv if a != "--check"]):
        text = path.read_text(encoding="utf-8")
        new, n = convert(text)
        if not n:
            continue
        total += n
        shown = path.relative_to(REPO) if path.is_relative_to(REPO) else path
        print(f"{shown}: {n} entr{'y' if n == 1 else 'ies'}" + (" to convert" if check else " converted"))
        if not check:
            path.write_text(new, encoding="utf-8")
    print(f"{total} entr{'y' if total == 1 else 'ies'} " + ("left to convert" if check else "converted"))
    return 1 if check and total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
