#!/usr/bin/env python3
# Writes assets/levels/level28.tmj, the first mountain level. Its idea: hedgehogs on slopes.
# A hedgehog waits at the top of a rise; when it sees the ball climbing towards it, it
# curls up and rolls down the slope at it, faster than on flat ground: hop over it. First
# one on a low hill over solid ground, then one on a higher hill, then two on one hill,
# then hills with a pit at their foot, so a hedgehog met late pushes the ball back towards
# the drop; last a long climb with a hedgehog on each step.
#   python3 tools/gen/level28.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM
from levelkit.mountain import start

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT

W = 396
L = Level(28, W)
start(L, [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED), (20, SIGN)])
L.obj("MineCart", 15, 4.75, "Cart")


def hedgehog(x, h, name):
    """A hedgehog waiting (isWalk false) on ground of height h until it sees the ball."""
    L.obj("HedgehogEnemy", x, h + 0.47, name, isWalk=False)


def hill(x, rise, top):
    """Ground rising `rise` at 45 degrees from column x, flat for `top` columns, falling back.
    Returns the columns where the top starts and ends."""
    t0 = L.slope(x, 4, 4 + rise)
    L.flat(t0, t0 + top, 4 + rise)
    L.slope(t0 + top, 4 + rise, 4)
    return t0, t0 + top


def low_hill(x):
    """A low hill over solid ground: the hedgehog rolls down at the ball; hop over it."""
    L.deco(x - 4, SIGN)
    t0, t1 = hill(x, 2, 16)
    hedgehog(t1 - 3, 6, "Hedgehog1")
    L.coin_line(t0 + 1, t0 + 4, 6.6)
    L.coin_line(t1 + 4, t1 + 8, 4.6)
    L.deco(t0 + 6, FROSTED)


def high_hill(x):
    """A higher hill; the first star floats over its top, reached by the hop over the hedgehog."""
    t0, t1 = hill(x, 3, 16)
    hedgehog(t1 - 3, 7, "Hedgehog2")
    L.obj("StarPickup", t1 - 4.5, 9.5, "Star1")   # inside the arc of the hop over the hedgehog
    L.coin_arc(t0 + 2, t0 + 10, 7.6, 2.4, 5)
    L.deco(t1 - 5, EDELWEISS)
    L.obj("Pine", t1 + 5, 5.5, "PineHill")


def pit(x, n, star=None):
    """A pit with a sign before it and a coin arc over it."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + n)
    L.coin_arc(x - 1, x + n + 1, 4.6, 2.4, 5)
    if star:
        L.obj("StarPickup", x + n / 2 - 0.3, 6.7, star)   # inside the hop's arc


def two_on_a_hill(x):
    """Two hedgehogs on one long top: the second rolls once the first is passed."""
    t0, t1 = hill(x, 2, 30)
    hedgehog(t0 + 13, 6, "Hedgehog3")
    hedgehog(t1 - 3, 6, "Hedgehog4")
    L.coin_line(t0 + 1, t0 + 3, 6.6)
    L.coin_line(t0 + 11, t0 + 15, 6.6)
    L.deco(t0 + 5, GENTIAN)
    L.deco(t1 - 6, BOULDER)
    L.obj("Scaffold", t0 + 12, 7.0, "ScaffoldTop")


def hill_over_pit(x, name):
    """A pit, then straight up a hill with a hedgehog on top: a late hop sends the ball back
    towards the pit, so hop as soon as it curls."""
    pit(x, 4)
    t0, t1 = hill(x + 8, 3, 14)
    hedgehog(t1 - 3, 7, name)
    L.coin_line(t0 + 1, t0 + 4, 7.6)


def staircase(x):
    """A long climb in three steps, a hedgehog on each; the third star over the last step."""
    L.deco(x - 4, SIGN)
    c = x
    for i, name in enumerate(("Hedgehog7", "Hedgehog8")):
        h0 = 4 + 2 * i
        c = L.slope(c, h0, h0 + 2)
        L.flat(c, c + 14, h0 + 2)
        hedgehog(c + 11, h0 + 2, name)
        L.coin_line(c + 1, c + 4, h0 + 2.6)
        c += 14
    L.obj("StarPickup", c - 3.4, 10.6, "Star3")   # crowns the hop over the last hedgehog
    c = L.slope(c, 8, 4)
    return c


low_hill(28)
pit(62, 4)
high_hill(76)
L.obj("CheckPoint", 108, 5.0, "CheckPoint1")
two_on_a_hill(116)
pit(164, 5, star="Star2")
hill_over_pit(180, "Hedgehog5")
L.obj("CheckPoint", 216, 5.0, "CheckPoint2")
hill_over_pit(222, "Hedgehog6")
hill_over_pit(256, "Hedgehog9")
L.obj("BridgePost", 290, 5.0, "Post")
end = staircase(298)
L.obj("CheckPoint", end + 6, 5.0, "CheckPoint3")
for c, t in [(end + 10, PINE_SMALL), (end + 14, ICE), (end + 20, EDELWEISS), (end + 26, BOULDER)]:
    L.deco(c, t)
L.coin_line(end + 9, end + 30, 4.6, 2)
L.obj("MineCart", end + 34, 4.75, "CartEnd")
L.obj("ExitDoor", W - 8, 5.25, "Exit")
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
