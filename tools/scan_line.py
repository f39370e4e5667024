#!/usr/bin/env python3
"""Tries one more line of a level's solution at every frame of a stretch of time and prints
what each try gives, to find where a move (a hop, a release, a press) wins and how wide its
window is. Each try plays BASE with the line added, headless on a fresh store:
   python3 tools/scan_line.py build/rollivan assets/levels/level33.tmj BASE.txt --action jump --from 30 --to 32
prints, frame by frame, the furthest x the ball reaches before its first trouble (a lost
heart, or its centre below --low once it is past --low-after), when that trouble came,
the stars, the captives left and whether the level was completed; runs of frames with the
same outcome are printed as one line. --annotate prints BASE with where the ball is at each
line, for the solution's comments.
With --extend the tool goes on by itself: it adds the line in the middle of the widest run
of frames that gets furthest, finds the next trouble, and looks again in the second and a
half before it, until the level is completed or nothing gets further; it prints the lines
it added (a way through a stretch of hops, to paste into the solution)."""
import argparse
import concurrent.futures

import levelrun

FRAME = 1 / 60
where = {}   # frame -> the ball's position, of the last play (for --annotate)


def parse(path):
    lines = []
    for text in open(path):
        body = text.split("#", 1)[0].strip()
        if body:
            t, _, rest = body.partition(" ")
            lines.append((float(t), rest.strip()))
    return lines


def play(game, level, lines, seconds, low, low_after):
    rows, rep = levelrun.play_traced(game, level, sorted(lines, key=lambda l: l[0]), seconds, digits=4)
    trouble, furthest = levelrun.first_trouble(rows, low, low_after)
    where.clear()
    where.update((r["frame"], r["Player.position"]) for r in rows if r.get("Player.position"))
    xs = [(t, x) for t, x, _ in levelrun.track(rows)]
    rest = None   # when the ball came to rest for good (against a cage), if it did
    for t, x in reversed(xs):
        if abs(x - xs[-1][1]) > 0.05:
            break
        rest = t
    if rest is not None and rest > xs[-1][0] - 0.5:
        rest = None
    return (round(furthest, 1), None if trouble is None else round(trouble, 2), rep.get("stars", 0),
            rep.get("captivesLeft"), bool(rep.get("completed")), round(rep.get("time", 0), 1), rest)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("level")
    ap.add_argument("base")
    ap.add_argument("--action", default="jump")
    ap.add_argument("--from", dest="t0", type=float, required=True)
    ap.add_argument("--to", dest="t1", type=float, required=True)
    ap.add_argument("--seconds", type=float, default=100)
    ap.add_argument("--low", type=float, default=2.5, help="a centre below this counts as trouble")
    ap.add_argument("--low-after", type=float, default=-1e9, help="... once the ball is past this x")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--annotate", action="store_true", help="print BASE with where the ball is at each line")
    ap.add_argument("--extend", type=int, default=0, help="add up to this many lines, each where it wins widest")
    a = ap.parse_args()
    base = parse(a.base)
    if a.extend:
        extend(a, base)
        return
    if a.annotate:
        annotate(a, base)
        return
    times = [a.t0 + i * FRAME for i in range(int(round((a.t1 - a.t0) / FRAME)) + 1)]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda t: play(a.game, a.level, base + [(t, a.action)], a.seconds, a.low, a.low_after),
                                times))
    print("without it:", play(a.game, a.level, base, a.seconds, a.low, a.low_after))
    print_bands(times, results)


def print_bands(times, results):
    """The runs of neighbouring times whose plays ended alike (the same trouble, stars,
    captives, completion and time, the furthest x within a unit), one line each."""
    print("(furthest x, trouble at, stars, captives left, completed, time, came to rest at)")
    i = 0
    while i < len(times):
        j = i
        while j + 1 < len(times) and results[j + 1][1:6] == results[i][1:6] and abs(results[j + 1][0] - results[i][0]) < 1:
            j += 1
        print("%.3f..%.3f (%2d frames): %s" % (times[i], times[j], j - i + 1, results[i]))
        i = j + 1


def annotate(a, base):
    """BASE's lines with the ball's position as a comment (# x 35.3 y 4.5), as
    tools/retime_solution.py reads them."""
    print(play(a.game, a.level, base, a.seconds, a.low, a.low_after))
    for t, action in sorted(base, key=lambda l: l[0]):
        p = where.get(round(t * 60)) or where.get(round(t * 60) + 1)
        print("%.3f %s   # x %.1f y %.1f" % (t, action, p[0], p[1]) if p else "%.3f %s" % (t, action))


def extend(a, base):
    """Adds lines one at a time where they win widest, starting at --from."""
    start = a.t0
    for _ in range(a.extend):
        now = play(a.game, a.level, base, a.seconds, a.low, a.low_after)
        print("with %d lines: %s" % (len(base), now), flush=True)
        if now[4]:
            break
        if now[1] is None:
            if now[6] is None or now[6] + 1.0 < start:
                break
            print("  the ball came to rest at %.2f: %s a second later" % (now[6], a.action), flush=True)
            base = base + [(now[6] + 1.0, a.action)]
            start = now[6] + 1.25
            continue
        t0 = max(start, now[1] - 1.5)
        times = [t0 + i * FRAME for i in range(int((now[1] - 0.05 - t0) / FRAME))]
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            results = list(pool.map(lambda t: play(a.game, a.level, base + [(t, a.action)], a.seconds, a.low,
                                                   a.low_after), times))
        score = [1e9 if r[4] else r[0] for r in results]
        if not score or max(score) <= now[0] + 0.5:
            print("no %s before %.2f gets further" % (a.action, now[1]))
            break
        good = [s >= max(score) - 2.0 for s in score]
        runs, i = [], 0
        while i < len(good):
            j = i
            while j < len(good) and good[j]:
                j += 1
            if j > i:
                runs.append((j - i, i, j))
            i = j + 1 if j == i else j
        width, i, j = max(runs)
        pick = times[(i + j - 1) // 2]
        print("  window %.3f..%.3f (%d frames), taking %.3f" % (times[i], times[j - 1], width, pick), flush=True)
        base = base + [(pick, a.action)]
        start = pick + 0.25
    for t, action in sorted(base, key=lambda l: l[0]):
        print("%.3f %s" % (t, action))


if __name__ == "__main__":
    main()
