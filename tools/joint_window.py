#!/usr/bin/env python3
"""Prints where two lines of a level's solution win together: each is moved by whole frames
over -REACH..+REACH, the other lines kept, and the grid shows '.' where the run still wins
(every star and captive) unhurt, 'h' where it wins hurt, 'D' where a life was lost, 'x' where it failed otherwise.

    tools/joint_window.py GAME LEVEL SCRIPT LINE_A LINE_B [--reach 5] [--jobs 4]

LINE_A and LINE_B count the script's timed lines from 0 (comments and blanks left out).
A hop after a rest is timed from the hop that left the rest, so the careless run (every line
jittered by up to 3 frames) moves it by the difference of two jitters: the band of '.' shows
where to put the pair so that the careless run falls at the rate wanted, and which way the
falls go (one line late and the other early)."""
import argparse
import concurrent.futures
import itertools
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
    ap.add_argument("line_a", type=int)
    ap.add_argument("line_b", type=int)
    ap.add_argument("--reach", type=int, default=5)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    events = fairness_check.parse(a.script)
    for k in (a.line_a, a.line_b):
        if not 0 <= k < len(events):
            sys.exit("%s has %d timed lines; no line %d" % (a.script, len(events), k))
    work = tempfile.mkdtemp(prefix="joint-")
    offsets = range(-a.reach, a.reach + 1)

    def play(pair):
        da, db = pair
        shifted = fairness_check.moved(events, [(a.line_a, da), (a.line_b, db)])
        report = fairness_check.play(a.game, a.level, shifted, work, "g%+d%+d" % pair, seconds=120)
        if not fairness_check.verdict(report):
            return pair, "h" if report.get("hits") else "."
        return pair, "D" if (report or {}).get("livesLost") else "x"

    with concurrent.futures.ThreadPoolExecutor(min(a.jobs, 4)) as pool:
        cell = dict(pool.map(play, itertools.product(offsets, offsets)))
    print("rows: line %d (%.3f %s) moved by frames; columns: line %d (%.3f %s), %+d to %+d" % (
        a.line_a, events[a.line_a][0], events[a.line_a][1], a.line_b, events[a.line_b][0], events[a.line_b][1],
        -a.reach, a.reach))
    for da in offsets:
        print("%+3d  %s" % (da, " ".join(cell[(da, db)] for db in offsets)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
