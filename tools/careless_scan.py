#!/usr/bin/env python3
"""Prints how the careless runs of a level change as one line of its solution is moved: for
each offset (whole frames) the line is moved by, the solution so moved is played with the
playtest table's jitter (seeds 1 to RUNS, one life each) at every given jitter, and the row
gives the careless runs won and the lives lost at each.

    tools/careless_scan.py GAME LEVEL SCRIPT LINE [--from -8] [--to 8] [--frames 3,6] [--runs 30]
                           [--jobs 4]

LINE counts the script's timed lines from 0 (comments and blanks left out). A hop inside a
wide window can sit off its middle: the careless runs then fail on one side only, and a
clumsier thumb (a larger jitter) loses fewer more runs than it does at a hop in the middle
of a narrow window. The scan shows where a hop gives the rate wanted at both jitters."""
import argparse
import concurrent.futures
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fairness_check  # noqa: E402



def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("level", type=int)
    ap.add_argument("script")
    ap.add_argument("line", type=int)
    ap.add_argument("--from", dest="lo", type=int, default=-8)
    ap.add_argument("--to", dest="hi", type=int, default=8)
    ap.add_argument("--frames", default="3,6", help="the jitters to play, comma separated")
    ap.add_argument("--runs", type=int, default=30)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    events = fairness_check.parse(a.script)
    if not 0 <= a.line < len(events):
        sys.exit("%s has %d timed lines; no line %d" % (a.script, len(events), a.line))
    jitters = [float(f) for f in a.frames.split(",")]
    work = tempfile.mkdtemp(prefix="careless-scan-")
    offsets = range(a.lo, a.hi + 1)

    def play(task):
        offset, frames, seed = task
        careless = fairness_check.jittered(fairness_check.moved(events, [(a.line, offset)]), seed, frames)
        name = "o%+d-f%g-s%d" % task
        return task, fairness_check.play(a.game, a.level, careless, work, name, seconds=120)

    tasks = [(o, f, s) for o in offsets for f in jitters for s in range(1, a.runs + 1)]
    with concurrent.futures.ThreadPoolExecutor(min(a.jobs, 4)) as pool:
        reports = dict(pool.map(play, tasks))
    print("line %d (%.3f %s) moved by frames; careless runs won and lives lost of %d, per jitter" % (
        a.line, events[a.line][0], events[a.line][1], a.runs))
    print("offset  " + "  ".join("+-%-3g won lost" % f for f in jitters))
    for o in offsets:
        cells = []
        for f in jitters:
            rs = [reports[(o, f, s)] for s in range(1, a.runs + 1)]
            won = sum(1 for r in rs if not fairness_check.verdict(r))
            lost = sum((r or {}).get("livesLost", 0) for r in rs)
            cells.append("      %3d %4d" % (won, lost))
        print("%+5d   %s" % (o, "  ".join(cells)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
