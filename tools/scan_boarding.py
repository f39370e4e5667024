#!/usr/bin/env python3
"""Tries the hop from rest at a post onto a lift or a cradle at every frame of a stretch:
BASE (which lets go of right while the ball waits) plus a jump at t and right pressed again
`--steer` seconds later, the way a player boards a platform that has come to the post.
Prints the runs of frames with the same outcome, as tools/scan_line.py does:
   python3 tools/scan_boarding.py build/rollivan assets/levels/level35.tmj BASE.txt --from 14 --to 16"""
import argparse
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scan_line import FRAME, parse, play, print_bands  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("level")
    ap.add_argument("base")
    ap.add_argument("--from", dest="t0", type=float, required=True)
    ap.add_argument("--to", dest="t1", type=float, required=True)
    ap.add_argument("--steer", type=float, default=0.35, help="seconds from the jump to pressing right again")
    ap.add_argument("--seconds", type=float, default=100)
    ap.add_argument("--low", type=float, default=2.5)
    ap.add_argument("--jobs", type=int, default=4)
    a = ap.parse_args()
    base = parse(a.base)
    times = [a.t0 + i * FRAME for i in range(int(round((a.t1 - a.t0) / FRAME)) + 1)]

    def one(t):
        return play(a.game, a.level, base + [(t, "jump"), (t + a.steer, "right down")], a.seconds, a.low, -1e9)

    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(one, times))
    print_bands(times, results)


if __name__ == "__main__":
    main()
