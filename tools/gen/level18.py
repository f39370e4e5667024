#!/usr/bin/env python3
# Writes assets/levels/level18.tmj, the fourth lake level. Its idea: moving piers. A raft
# (a moving platform flush with the pier decks, a crate lashed at its front) shuttles to and
# fro across a gap between two piers, too wide to hop. A mooring post at the pier's end
# stops the ball: it waits there for the raft, hops on, rolls against the crate and rides
# across, then hops off onto the far pier when the raft docks. Shown first over a pool with
# no fish (a miss drops the ball in the water, which carries it to the slope out), then over
# piranha water, twice in a row with a captive on the pier between, then, past a snake on
# the shore, twice more over the last lake; a star waits high over the take-off of three of
# the hops. Three captives wait along the way; the exit opens once they are freed.
#   python3 tools/gen/level18.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
from generated import emit
from levelkit import SIGN
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 234
L = LakeLevel(18, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
FISH_Y = SURFACE - 0.55     # just under the surface, where it meets a ball that falls in
DECK = TOP + 1 - 0.07       # a deck's top once the level manager has lowered the ground
RAFT_Y = DECK - 0.297       # the raft's deck (0.297 above its centre) flush with the piers
RAFT_HALF = 2.0 + 0.05      # half the raft's width and a hair of room at either end
LEG = 2.0                   # seconds a raft takes to cross


def fish(x, name, right=False):
    """A piranha swimming to and fro along its pool, turning at the pool's walls."""
    L.obj("PiranaFishEnemy", x, FISH_Y, name, contraSwimming=True, flipX=right)


def raft(a1, b0, name, start_left=True):
    """A raft shuttling across the gap between a pier ending at a1 and one starting at b0,
    docking flush against either; a mooring post at a1 where the ball waits for it."""
    x0, x1 = a1 + RAFT_HALF, b0 - RAFT_HALF
    a = L.obj("Marker", x0, RAFT_Y, name + "Left")
    b = L.obj("Marker", x1, RAFT_Y, name + "Right")
    start, points = (x0, [a, b]) if start_left else (x1, [b, a])
    L.obj("Raft", start, RAFT_Y, name, points=points, moveSpeed=LEG)
    L.obj("MooringPost", a1 - 0.25, DECK + 0.45, name + "Post")


def raft_lake(x0, name, piers, rafts=(), fishes=()):
    """A pool from x0 with decks at TOP + 1 over the column ranges `piers` (from x0), the
    last one ending two columns before the pool's slope out, and a raft across each gap
    between them (`rafts`: start at the left end?, one a gap); `fishes`: piranha offsets.
    The pool's width is a multiple of 8, the width of a Water copy."""
    width = piers[-1][1] + 2
    assert width % 8 == 0, "%s: a pool %d wide has dry columns" % (name, width)
    L.pool(x0, x0 + width, name)
    for a, b in piers:
        L.pier(x0 + a, x0 + b, TOP + 1)
        L.coin_line(x0 + a + 0.5, x0 + b - 1.5, TOP + 1.6)
    for i, ((_, a1), (b0, _), left) in enumerate(zip(piers, piers[1:], rafts)):
        raft(x0 + a1, x0 + b0, "%sRaft%d" % (name, i + 1), start_left=left)
        L.coins([(x0 + a1 + 2, TOP + 2.6), (x0 + b0 - 2, TOP + 2.6)])
    for i, f in enumerate(fishes):
        fish(x0 + f, "%sFish%d" % (name, i + 1), right=i % 2 == 1)
    return x0 + width


def star_over_post(x, name):
    """A star high over the hop from the mooring post at x onto the raft."""
    L.obj("StarPickup", x - 0.3, TOP + 3.8, name)
    L.coins([(x - 1.9, TOP + 3.4), (x + 1.3, TOP + 3.4)])


# ---- the start and a first raft over a pool without fish: a miss costs nothing ----------
L.flat(2, 24, TOP + 1)
L.obj("StartPosition", 3, TOP + 1.65)
for c, t in [(5, IRIS), (9, TUFT), (13, CATTAILS), (18, SIGN)]:
    L.deco(c, t)
L.coin_line(6, 16, TOP + 1.6)      # the coins stop short of the sign
L.coin_line(20, 23, TOP + 1.6)
end = raft_lake(24, "FirstPool", [(0, 5), (13, 22)], [True])
L.coin_line(end + 1, end + 6, TOP + 0.6)
L.cage(end + 8, TOP, "Cage1")
L.deco(end + 10, SHELL)
L.obj("CheckPoint", end + 12, TOP + 1.0, "CheckPoint1")

# ---- two rafts over piranha water, the second captive on the pier between them ----------
x = end + 20
L.bank(x - 6, x)
L.deco(x - 2, SIGN)
L.coin_line(x - 6, x - 0.5, TOP + 1.6)
end = raft_lake(x, "FishLake", [(0, 5), (13, 27), (35, 46)], [True, True], fishes=(9, 31, 41))
L.cage(x + 19, TOP + 1, "Cage2")
star_over_post(x + 5, "Star1")
star_over_post(x + 27, "Star2")
L.coin_line(end + 1, end + 8, TOP + 0.6)
L.deco(end + 10, REEDS)
L.obj("CheckPoint", end + 13, TOP + 1.0, "CheckPoint2")

# ---- a snake on the shore, the last captive ---------------------------------------------
x = end + 17
L.snake_path(x, x + 5, "Snake1")
L.coin_arc(x - 3.5, x + 6.5, TOP + 1.2, 2.4, 6)
L.cage(x + 12, TOP, "Cage3")
L.coin_arc(x + 8.5, x + 15.5, TOP + 0.6, 2.6, 5)
L.deco(x + 16, ROCK)
L.obj("CheckPoint", x + 18, TOP + 1.0, "CheckPoint3")

# ---- the last lake: two rafts over piranhas ---------------------------------------------
x = x + 26
L.bank(x - 6, x)
L.deco(x - 2, SIGN)
L.coin_line(x - 6, x - 0.5, TOP + 1.6)
end = raft_lake(x, "LastLake", [(0, 5), (13, 21), (29, 38)], [True, False], fishes=(9, 25))
star_over_post(x + 5, "Star3")
L.coin_line(end + 1, W - 12, TOP + 0.6, 2)
for c, t in [(end + 2, IRIS), (end + 9, REEDS), (end + 16, CATTAILS), (W - 14, TUFT), (W - 8, IRIS)]:
    L.deco(c, t)
L.obj("ExitDoor", W - 6, TOP + 1.25, "Exit")
L.write(__file__, emit)
