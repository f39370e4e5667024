#!/usr/bin/env python3
# Writes assets/levels/level18.tmj, the fourth lake level. Its idea: moving piers. A raft
# (a moving platform flush with the pier decks) shuttles to and fro across a gap between
# two piers, too wide to hop: the ball hops onto the raft and off it at the far end. Shown
# first over a pool with no fish (a miss drops the ball in the water, which carries it to
# the slope out), then over piranha water, twice in a row with a captive on the pier
# between, then once more past a snake on the shore; a star waits at the top of the hop
# onto three of the rafts. Three captives wait along the way; the exit opens once they are
# freed. Held right without waiting, the way through is tight (assets/levels/solutions/
# drafts/level18.txt wins, but not yet under the fairness check's jitters).
# A draft: it is not shipped until a solution that waits for the rafts passes the fairness
# check (the held-right run passes 1 of 5 jitters). Run it to bring the level back:
#   python3 tools/gen/drafts/level18.py   (writes assets/levels/level18.tmj)
# OUT=<path> writes elsewhere (for trying a change).
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from generated import emit
from levelkit import SIGN
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 262
L = LakeLevel(18, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
FISH_Y = SURFACE - 0.55     # just under the surface, where it meets a ball that falls in
RAFT_Y = TOP + 1 - 0.3      # the platform's top is then flush with a deck at TOP + 1


def fish(x, name, right=False):
    """A piranha swimming to and fro along its pool, turning at the pool's walls."""
    L.obj("PiranaFishEnemy", x, FISH_Y, name, contraSwimming=True, flipX=right)


def raft(x0, x1, start, name):
    """A raft shuttling between centres x0 and x1 flush with the decks, starting at `start`
    (x0 or x1: its first leg runs to the other end)."""
    a = L.obj("Marker", x0, RAFT_Y, name + "Left")
    b = L.obj("Marker", x1, RAFT_Y, name + "Right")
    points = [a, b] if start == x0 else [b, a]
    L.obj("MovingPlatform", start, RAFT_Y, name, points=points, moveSpeed=2.5)


def snake_path(x0, x1, name):
    """A snake patrolling the shore between two one-tile stones at columns x0 and x1."""
    for c in (x0, x1):
        L.heights[c] = TOP + 1
        L.stone(c, TOP)
    L.obj("SnakeEnemy", (x0 + x1) / 2 + 0.5, TOP + 0.5, name)


def bank(x0, x1):
    """A bank one tile high over columns [x0, x1), a slope up to it: the way onto a deck."""
    L.slope(x0 - 1, TOP, TOP + 1)
    L.flat(x0, x1, TOP + 1)


def raft_lake(x0, name, piers, rafts, fishes=()):
    """A pool from x0 with decks at TOP + 1 over the column ranges `piers` (from x0) and
    rafts shuttling across the gaps between them (`rafts`: (left centre, right centre,
    start at the right end?), from x0); `fishes`: piranha offsets from x0."""
    width = 8 * ((max(p[1] for p in piers) + 8) // 8)
    L.pool(x0, x0 + width, name)
    for a, b in piers:
        L.pier(x0 + a, x0 + b, TOP + 1)
        L.coin_line(x0 + a + 0.5, x0 + b - 0.5, TOP + 1.6)
    for i, (a, b, right) in enumerate(rafts):
        raft(x0 + a, x0 + b, x0 + (b if right else a), "%sRaft%d" % (name, i + 1))
    for i, f in enumerate(fishes):
        fish(x0 + f, "%sFish%d" % (name, i + 1), right=i % 2 == 1)
    return x0 + width


# ---- the start and a first raft over a pool without fish: a miss costs nothing ----------
L.flat(2, 24, TOP + 1)
L.obj("StartPosition", 3, TOP + 1.65)
for c, t in [(5, IRIS), (9, TUFT), (13, CATTAILS), (18, SIGN)]:
    L.deco(c, t)
L.coin_line(6, 23, TOP + 1.6)
end = raft_lake(24, "FirstPool", [(0, 5), (13, 15)], [(6.5, 11.5, False)])
L.coin_line(end + 1, end + 6, TOP + 0.6)
L.cage(end + 9, TOP, "Cage1")
L.deco(end + 12, SHELL)
L.obj("CheckPoint", end + 14, TOP + 1.0, "CheckPoint1")

# ---- two rafts over piranha water, the second captive on the pier between them ----------
x = end + 18
bank(x - 6, x)
L.deco(x - 2, SIGN)
L.coin_line(x - 6, x - 0.5, TOP + 1.6)
end = raft_lake(x, "FishLake", [(0, 5), (13, 23), (31, 35)],
                [(6.5, 11.5, True), (24.5, 29.5, True)], fishes=(9, 27, 33))
L.cage(x + 16, TOP + 1, "Cage2")
# A star at the top of the hop onto each raft.
for name, c in [("Star1", x + 8.5), ("Star2", x + 26.5)]:
    L.obj("StarPickup", c, TOP + 3.6, name)
    L.coins([(c - 1.7, TOP + 3.3), (c + 1.7, TOP + 3.3)])
L.coin_line(end + 1, end + 8, TOP + 0.6)
L.deco(end + 10, REEDS)
L.obj("CheckPoint", end + 13, TOP + 1.0, "CheckPoint2")

# ---- a snake on the shore, the last captive ---------------------------------------------
x = end + 17
snake_path(x, x + 5, "Snake1")
L.coin_arc(x - 3.5, x + 6.5, TOP + 1.2, 2.4, 6)
L.cage(x + 12, TOP, "Cage3")
L.coin_arc(x + 8.5, x + 15.5, TOP + 0.6, 2.6, 5)
L.deco(x + 18, ROCK)
L.obj("CheckPoint", x + 21, TOP + 1.0, "CheckPoint3")

# ---- the last lake: a long raft run over piranhas ---------------------------------------
x = x + 26
bank(x - 6, x)
L.deco(x - 2, SIGN)
L.coin_line(x - 6, x - 0.5, TOP + 1.6)
end = raft_lake(x, "LastLake", [(0, 5), (13, 19), (27, 31)],
                [(6.5, 11.5, False), (20.5, 25.5, False)], fishes=(9, 23))
L.obj("StarPickup", x + 8.6, TOP + 3.6, "Star3")   # the top of the hop onto the first raft
L.coins([(x + 6.9, TOP + 3.3), (x + 10.3, TOP + 3.3)])
L.coin_line(end + 1, W - 12, TOP + 0.6, 2)
for c, t in [(end + 2, IRIS), (end + 9, REEDS), (end + 16, CATTAILS), (W - 14, TUFT), (W - 8, IRIS)]:
    L.deco(c, t)
L.obj("ExitDoor", W - 6, TOP + 1.25, "Exit")
L.write(__file__, emit)
