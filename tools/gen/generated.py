"""The common ending of the generators in tools/gen: each builds its file's text in memory,
then either writes it (paths are relative to the repository, wherever the script is run
from) or, with --check, compares it with the committed file and fails if they differ."""
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]


def script_name(script_file):
    """The generator's path from the repository root, as the generated file names it."""
    return pathlib.Path(script_file).resolve().relative_to(REPO).as_posix()


def emit(relpath, text, script_file, argv=None):
    """Writes `text` to REPO/relpath, or with --check exits 1 when the file differs."""
    argv = sys.argv[1:] if argv is None else argv
    target = REPO / relpath
    script = script_name(script_file)
    if "--check" in argv:
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current != text:
            why = "is missing" if current is None else "differs from what the script writes"
            print(f"{relpath} {why}: edit {script} and run it (python3 {script}), "
                  f"never the generated file by hand", file=sys.stderr)
            sys.exit(1)
        print(f"{relpath}: matches {script}")
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text(text, encoding="utf-8")
    print(f"wrote {relpath}")
