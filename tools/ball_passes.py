#!/usr/bin/env python3
"""Plays a level headless on a fresh store (in a temporary folder) holding right from 0.3 s
with the given hops and prints when the ball first passes each x (and where it is then),
when it is hurt, and how the run ended.
Used to find the running hop onto a captive's cage (about 6 units before it) for
tools/solve_by_hops.py --hop, which cannot find a hop that nothing hurts the ball without.
   python3 tools/ball_passes.py build/rollivan assets/levels/level36.tmj "8.8,12.25" 69 80"""
import argparse

import levelrun


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("level")
    ap.add_argument("hops", help="hop times, comma separated (may be empty)")
    ap.add_argument("xs", type=float, nargs="*")
    ap.add_argument("--seconds", type=float, default=90)
    a = ap.parse_args()
    hops = [float(t) for t in a.hops.split(",") if t.strip()]
    rows, rep = levelrun.play_traced(a.game, a.level, levelrun.holding_right(hops), a.seconds)
    for x in a.xs:
        r = next((r for r in rows if r.get("Player.position") and r["Player.position"][0] >= x), None)
        print("x %.1f: %s" % (x, "never" if r is None else "t %.3f at (%.2f, %.2f)" % (r["t"], *r["Player.position"][:2])))
    hp = None
    for r in rows:
        h = r.get("PlayerHealth.currentHealth")
        if hp is not None and h is not None and h < hp:
            print("hurt at t %.2f at (%.2f, %.2f)" % (r["t"], *r["Player.position"][:2]))
        hp = h if h is not None else hp
    print({k: rep.get(k) for k in ("completed", "stars", "time", "coins", "captivesLeft", "exitReason")})


if __name__ == "__main__":
    main()
