#!/usr/bin/env python3
# Writes assets/levels/level17.tmj, the third lake level. Its idea: crushers over walkers.
# A heavy metal box waits on the edge of a bank or a pier; the ball rolling along pushes it
# off, and it falls on the walker waiting below, which clears the way. Shown first on a low
# bank over a turtle (a miss costs nothing: the turtle can still be stomped or hopped), then
# after a pool from a bank's edge over a second turtle, then from a high bank over a turtle by a
# pool. Captives wait past the crushed walkers.
#   python3 tools/gen/level17.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
from generated import emit
from levelkit import SIGN
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 242
L = LakeLevel(17, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)


def crusher(x, top, name):
    """A metal box on the edge of ground whose top is at `top`, pushed off by the ball."""
    L.obj("CrusherBox", x, top + 0.49, name)


def waiting(cls, x, name):
    L.obj(cls, x, TOP + 0.56, name, isWait=True)


# ---- the start and the first crusher over a waiting turtle ------------------------------
L.obj("StartPosition", 3, TOP + 0.65)
for c, t in [(5, IRIS), (9, TUFT), (13, SIGN)]:
    L.deco(c, t)
L.coin_line(6, 12, TOP + 0.6)
L.bank(18, 30, TOP + 2)
L.coin_line(19, 28, TOP + 2.6)
crusher(29.5, TOP + 2, "Crusher1")
waiting("TurtleEnemy", 32.5, "Turtle1")
L.coins([(31.0, TOP + 2.2), (33.0, TOP + 1.2)])
L.cage(39, TOP, "Cage1")
L.coin_arc(35.5, 42.5, TOP + 0.6, 2.6, 5)
L.deco(44, REEDS)
L.obj("CheckPoint", 47, TOP + 1.0, "CheckPoint1")

# ---- a pool to swim, then a bank's edge over a turtle; the first star above the bank ------
L.deco(50, SIGN)
L.pool(52, 60, "SwimPool")
L.coin_line(53, 58, SURFACE + 0.3)
L.bank(65, 71, TOP + 2)
L.coin_line(65, 70, TOP + 2.6)
crusher(70.5, TOP + 2, "Crusher2")
waiting("TurtleEnemy", 73.0, "Turtle1b")
L.obj("StarPickup", 67.5, TOP + 4.4, "Star1")
L.coins([(66.0, TOP + 3.9), (69.0, TOP + 3.9)])
L.coin_line(77, 81, TOP + 0.6)
L.deco(83, SHELL)

# ---- the second captive ----------------------------------------------------------------
L.coin_line(86, 96, TOP + 0.6, 2)
L.cage(100, TOP, "Cage2")
L.obj("CheckPoint", 106, TOP + 1.0, "CheckPoint2")

# ---- a high bank over a turtle waiting by a pool, the second star above the bank --------
L.deco(109, SIGN)
L.bank(114, 140, TOP + 3)
L.coin_line(115, 124, TOP + 3.6)
L.obj("StarPickup", 122.5, TOP + 5.3, "Star2")
L.coins([(121.0, TOP + 4.8), (124.0, TOP + 4.8)])
L.coin_line(126, 138, TOP + 3.6, 2)
crusher(139.5, TOP + 3, "Crusher3")
waiting("TurtleEnemy", 141.6, "Turtle2")
L.coin_line(142.5, 146.5, TOP + 0.6)
L.pool(148, 156, "ChannelPool")
L.obj("CheckPoint", 160, TOP + 1.0, "CheckPoint3")

# ---- the last captive and a pier to the third star --------------------------------------
L.cage(166, TOP, "Cage3")
L.coin_arc(162.5, 169.5, TOP + 0.6, 2.6, 5)
L.pool(174, 190, "LastPool")
L.pier(177, 183, TOP + 1)
L.obj("StarPickup", 186.5, TOP + 3.6, "Star3")
L.coin_arc(179.5, 190.5, TOP + 1.6, 2.6, 6)
L.coin_line(194, 228, TOP + 0.6, 2)
for c, t in [(172, SIGN), (193, IRIS), (201, REEDS), (209, CATTAILS), (216, ROCK), (224, TUFT), (230, IRIS)]:
    L.deco(c, t)
L.obj("ExitDoor", 234, TOP + 1.25, "Exit")
L.write(__file__, emit)
