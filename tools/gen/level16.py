#!/usr/bin/env python3
# Writes assets/levels/level16.tmj, the second lake level. Its idea: what lives by the
# water. Piranhas swim to and fro just under the surface, so the water that carried the
# ball in level 15 now bites: the way is over the piers, and a ball that falls in is
# bitten and thrown out before it swims to the slope. Snakes patrol the shore between
# stones; the ball hops over their pens (or drops in and stomps them). Shown first from a pier that spans a whole
# pool (the fish swims below, nothing to fall through), then over pier gaps, then over a
# lake whose piers step up and down; three captives wait along the way.
#   python3 tools/gen/level16.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
from generated import emit
from levelkit import SIGN, STONE
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 244
L = LakeLevel(16, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
FISH_Y = SURFACE - 0.55   # just under the surface, where it meets a floating ball


def fish(x, name, right=False):
    """A piranha swimming to and fro along its pool, turning at the pool's walls."""
    L.obj("PiranaFishEnemy", x, FISH_Y, name, contraSwimming=True, flipX=right)


# ---- a raised bank and a pier over the whole first pool: the fish swims below -----------
L.flat(2, 24, TOP + 1)
L.obj("StartPosition", 4, TOP + 1.65)
for c, t in [(6, IRIS), (10, TUFT), (15, CATTAILS), (21, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 20, TOP + 1.6)
L.pool(24, 40, "FirstPool")
L.pier(24, 39, TOP + 1)
L.coin_line(25, 38, TOP + 1.6)
fish(29, "Fish1")
fish(35, "Fish2", right=True)
L.obj("PierPost", 31.5, TOP - 0.1)

# ---- the first snake ------------------------------------------------------------------
L.deco(42, ROCK)
L.snake_path(47, 52, "Snake1")
L.coin_arc(43.5, 53.5, TOP + 1.2, 2.4, 6)
L.deco(58, REEDS)
L.obj("CheckPoint", 61, TOP + 1.0, "CheckPoint1")

# ---- piers with gaps over bitten water; the first star above a gap ---------------------
L.deco(64, SIGN)
L.pool(68, 100, "GapLake")
for x0, x1 in [(68, 75), (79, 85), (90, 96)]:
    L.pier(x0, x1, TOP + 1)
    L.coin_line(x0 + 1, x1 - 1, TOP + 1.6)
fish(77, "Fish3")
fish(87.5, "Fish4", right=True)
fish(97, "Fish5")
L.coin_arc(64.5, 70.5, TOP + 0.6, 2.2, 3)
L.obj("StarPickup", 87.5, TOP + 3.7, "Star1")
L.coins([(85.8, TOP + 3.1), (89.2, TOP + 3.1)])

# ---- a snake guarding the first captive ---------------------------------------------------
L.snake_path(113, 118, "Snake2")
L.coin_arc(109.5, 119.5, TOP + 1.2, 2.4, 6)
L.cage(123, TOP, "Cage1")
L.deco(126, SHELL)
L.obj("CheckPoint", 128.5, TOP + 1.0, "CheckPoint2")

# ---- a lake whose piers step up and down: the second star on the high pier, the second
# captive at its end ------------------------------------------------------------------------
L.deco(130, SIGN)
L.pool(132, 164, "StepLake")
for x0, x1, top in [(132, 139, TOP + 1), (142, 151, TOP + 2), (155, 161, TOP + 1)]:
    L.pier(x0, x1, top)
fish(140.5, "Fish6")
fish(153, "Fish7", right=True)
fish(162, "Fish8")
L.coin_line(133, 137.0, TOP + 1.6)
L.coin_arc(137.5, 143.5, TOP + 2.6, 1.8, 3)
L.obj("StarPickup", 145, TOP + 2.7, "Star2")
L.cage(149, TOP + 2, "Cage2")
L.coin_line(156, 160.0, TOP + 1.6)

# ---- a snake, the last captive, the third star over the last pool -----------------------
L.obj("CheckPoint", 167, TOP + 1.0, "CheckPoint3")
L.snake_path(172, 177, "Snake3")
L.coin_arc(168.5, 178.5, TOP + 1.2, 2.4, 6)
L.cage(184, TOP, "Cage3")
L.coin_arc(180.5, 187.5, TOP + 0.6, 2.6, 5)
L.pool(194, 210, "LastPool")
L.pier(194, 199, TOP + 1)
L.pier(204, 207, TOP + 1)
fish(203, "Fish9")
L.obj("StarPickup", 202.5, TOP + 3.5, "Star3")
L.coin_arc(198.0, 204.5, TOP + 1.6, 2.3, 5)
L.coin_line(214, 230.0, TOP + 0.6, 2)
for c, t in [(192, SIGN), (212, IRIS), (219, REEDS), (226, CATTAILS), (232, TUFT)]:
    L.deco(c, t)
L.obj("ExitDoor", 236, TOP + 1.25, "Exit")
L.write(__file__, emit)
