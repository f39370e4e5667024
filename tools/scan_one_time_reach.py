#!/usr/bin/env python3
"""Lists the stars and captives' cages a ball could lose for good: those too high to take
with a jump from any ground near them, with a one-time object (a falling platform, a bridge
plank, a tipping bridge) close by that may be the only way up. Each hit is a lead to check
by play, not a verdict: lifts, boxes, trampolines and scaffolds near it are listed too.
It judges reach from the ground's top near the star only, so it misses a star on a raised
ledge whose only way up is a one-time object (level 6's second star was found by reading the
generator): read each generator's falling platforms and planks as well.
  python3 tools/scan_one_time_reach.py [assets/levels/levelNN.tmj ...]"""
import glob
import json
import sys

ONE_TIME = ("DropSinglePlatform", "BridgeTrap", "HareketliUfakKopru")
OTHER_WAYS_UP = ("MovingPlatform", "Boxes", "MetalBox", "MantarTrambolin", "Scaffold", "LeverPlatform",
                 "RotatingPlank", "SwingLeaf", "TasZemin", "PlatformPos")
# A ball at rest on ground of top g has its centre at g + 0.45 and a jump tops out 2.43 higher;
# a star (radius 0.45) is taken within 0.95 of the ball's centre: g + 3.83 at best.
REACH = 3.83
NEAR = 2.5          # ground this far to either side counts (a jump drifts that far up)
LOOK = 6.0          # one-time objects this far away are named


def ground_tops(m):
    """The top of the highest ground tile in each column (None over a bottomless column)."""
    layer = next(l for l in m["layers"] if l["type"] == "tilelayer" and l["name"] == "Zemin")
    w, h = m["width"], m["height"]
    tops = []
    for c in range(w):
        rows = [r for r in range(h) if layer["data"][r * w + c]]
        tops.append(h - min(rows) if rows else None)
    return tops


def below(tops, x, y):
    """The highest ground top under height y within NEAR of x."""
    best = None
    for c in range(max(0, int(x - NEAR)), min(len(tops), int(x + NEAR) + 1)):
        t = tops[c]
        if t is not None and t <= y and (best is None or t > best):
            best = t
    return best


def scan(path):
    m = json.load(open(path))
    tw, th, h = m["tilewidth"], m["tileheight"], m["height"]
    objs = [o for l in m["layers"] if l["type"] == "objectgroup" for o in l["objects"]]
    at = lambda o: (o["x"] / tw, h - o["y"] / th)
    tops = ground_tops(m)
    hits = []
    for o in objs:
        if o.get("type", o.get("class")) not in ("StarPickup", "CaptiveCage"):
            continue
        x, y = at(o)
        g = below(tops, x, y)
        if g is not None and y - g <= REACH:
            continue
        near = lambda kinds: sorted({"%s %s (%.1f, %.1f)" % ((p.get("type") or p.get("class")), p["name"], *at(p))
                                     for p in objs if (p.get("type") or p.get("class")) in kinds
                                     and abs(at(p)[0] - x) <= LOOK})
        one = near(ONE_TIME)
        if one:
            hits.append((o["name"], x, y, g, one, near(OTHER_WAYS_UP)))
    return hits


if __name__ == "__main__":
    for path in sys.argv[1:] or sorted(glob.glob("assets/levels/level[0-9][0-9].tmj")):
        for name, x, y, g, one, other in scan(path):
            print("%s: %s at (%.1f, %.1f), %s above the ground near it" %
                  (path, name, x, y, "%.1f" % (y - g) if g is not None else "no ground"))
            print("    one-time: " + "; ".join(one))
            if other:
                print("    other ways up: " + "; ".join(other))
