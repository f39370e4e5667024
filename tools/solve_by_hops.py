#!/usr/bin/env python3
"""Finds a solution for a level that is crossed holding right and hopping: plays the level
headless, finds the first moment the ball is hurt or falls, tries a hop at every frame in
the second and a half before it, and keeps the middle of the widest run of frames whose
hop gets the ball furthest unhurt. Repeats until the level is completed. Every run plays on
a fresh store in a temporary folder, so what it finds does not depend on the machine's store.
   python3 tools/solve_by_hops.py build/rollivan assets/levels/level28.tmj OUT.txt [--seconds 120] [--hop T]...
`--hop T` keeps a hop at T s that nothing would make it find (onto a cage, through a star).
The script it writes holds right from 0.3 s and carries each hop's position as a comment
(`# x 35.3 y 4.5`) for tools/retime_solution.py."""
import argparse
import concurrent.futures

import levelrun

FRAME = 1 / 60


def came_to_rest(pos):
    """The time from which the ball stays put to the end of the run, or None if it moves on."""
    frames = sorted(pos)
    if not frames:
        return None
    last = pos[frames[-1]][0]
    rest = None
    for f in reversed(frames):
        if abs(pos[f][0] - last) > 0.05:
            break
        rest = f
    return rest * FRAME if rest is not None and rest < frames[-1] - 30 else None


def play(game, level, hops, seconds, low=2.5):
    """(completed, stars, trouble time or None, furthest x, positions by frame, report)."""
    rows, rep = levelrun.play_traced(game, level, levelrun.holding_right(hops), seconds)
    trouble, furthest = levelrun.first_trouble(rows, low)
    pos = {r["frame"]: r["Player.position"] for r in rows if r.get("Player.position")}
    return rep.get("completed"), rep.get("stars", 0), trouble, furthest, pos, rep


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("level")
    ap.add_argument("out")
    ap.add_argument("--seconds", type=float, default=120)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--hop", type=float, action="append", default=[],
                    help="a hop to keep (onto a cage, through a star: nothing hurts the ball without it)")
    ap.add_argument("--hops", help="hop times to start from, comma separated (a way through kept from an earlier run)")
    ap.add_argument("--trouble-below", type=float, default=2.5,
                    help="a ball whose centre drops below this height is in trouble (4.3 on a lake: in the water)")
    ap.add_argument("--hop-at-rest", action="store_true",
                    help="where the ball comes to rest (against a captive's cage), hop half a second later and go on")
    a = ap.parse_args()
    hops = sorted(a.hop + ([float(t) for t in a.hops.split(",")] if a.hops else []))
    rested_at = set()
    for _ in range(60):
        done, stars, trouble, furthest, pos, rep = play(a.game, a.level, hops, a.seconds, a.trouble_below)
        print("hops %s: completed %s stars %s trouble %s furthest %.1f" % (["%.3f" % h for h in hops], done, stars, trouble, furthest))
        if done and trouble is None:
            break
        if trouble is None:
            rest = came_to_rest(pos)
            if not a.hop_at_rest or rest is None:
                print("not completed, nothing went wrong: the ball stopped at x %.1f" % furthest)
                break
            if round(furthest, 1) not in rested_at:
                rested_at.add(round(furthest, 1))
                print("  the ball came to rest at %.2f, hopping half a second later" % rest)
                hops = sorted(hops + [rest + 0.5])
                continue
            # the hop from rest did not get it on: take out that hop and look for one on the way there
            print("  a hop from rest at x %.1f does not get on: looking for one before it" % furthest)
            hops.remove(rest + 0.5)
            trouble = rest
        earlier = [h for h in hops if h < trouble]
        start = max(earlier[-1] + 0.25 if earlier else 0.3, trouble - 1.5)
        times = [start + i * FRAME for i in range(int((trouble - 0.05 - start) / FRAME))]
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            results = list(pool.map(lambda t: play(a.game, a.level, sorted(hops + [t]), a.seconds, a.trouble_below), times))
        score = [(r[3] if r[2] is not None or not r[0] else 1e9) for r in results]
        best = max(score)
        if best <= furthest + 0.5:
            print("no hop before %.2f gets further" % trouble)
            break
        good = [s >= best - 2.0 for s in score]   # hops that get (nearly) as far as the best
        runs, i = [], 0
        while i < len(good):
            if good[i]:
                j = i
                while j < len(good) and good[j]:
                    j += 1
                runs.append((j - i, i, j))
                i = j
            else:
                i += 1
        width, i, j = max(runs)
        pick = times[(i + j - 1) // 2]
        print("  hop window %.3f..%.3f (%d frames), taking %.3f" % (times[i], times[j - 1], width, pick))
        hops = sorted(hops + [pick])
    done, stars, trouble, furthest, pos, rep = play(a.game, a.level, hops, a.seconds, a.trouble_below)
    with open(a.out, "w") as f:
        f.write("# hold right; hop over each hedgehog as it rolls down at the ball and over each pit\n")
        f.write("# (times are seconds since the level started; the comments give where the ball is)\n")
        f.write("0.300 right down\n")
        for t in hops:
            p = pos.get(round(t * 60)) or pos.get(round(t * 60) + 1) or [0, 0]
            f.write("%.3f jump   # x %.1f y %.1f\n" % (t, p[0], p[1]))
    print("wrote %s: completed %s, stars %s, time %.1f s, coins %s" % (a.out, done, stars, rep.get("time", 0), rep.get("coins")))


if __name__ == "__main__":
    main()
