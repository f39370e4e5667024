#!/usr/bin/env python3
# Writes assets/levels/level19.tmj, the fifth lake level. Its idea: spiked stones pounding
# on the lake's walkways. Stones hung over the shore and the pier decks pound down, each on
# its own steady beat (a stroke down and one up, 1.36 to 1.66 s each, from the start of the
# level); the ball rolls under one while it is up, and a player who comes at another time
# waits out of reach and watches the beat. Shown first over the shore (a miss costs a heart, nothing more), then over piers
# above piranha water with a hop over a gap between them, then over a snake's pen (the hop
# over the pen goes under the raised stone), then round a turtle waiting between two
# stones, and last twice over one long pier before the last captive. Three captives wait
# in cages; a star over the first gap, one over the pen, one over the last gap.
#   python3 tools/gen/level19.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each stone's beat is chosen so that the solution's ball passes under it at the top:
# `python3 tools/crusher_phases.py build/rollivan 19 assets/levels/solutions/level19.txt`
# prints, for every stone, when the ball passes and the stroke that puts the top there;
# NO_STONES=1 OUT=<path> writes the map without them, to find the hops first.
import os

from generated import emit
from levelkit import SIGN
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 258
L = LakeLevel(19, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
FISH_Y = SURFACE - 0.55     # just under the surface, where it meets a ball that falls in
BEAT = 1.5                  # seconds of a stroke, down or up
HANG = 4.0                  # a stone hangs this far above the ground or deck under it
DROP = -3.25                # and pounds down this far: its spikes reach the ground
SNAKE_CLEARANCE = 0.85      # a stone over a snake's pen stops this far over its floor


def fish(x, name, right=False):
    """A piranha swimming to and fro along its pool, turning at the pool's walls."""
    L.obj("PiranaFishEnemy", x, FISH_Y, name, contraSwimming=True, flipX=right)


def stone(x, ground, name, hang=HANG, beat=BEAT, stop_above=0.0):
    """A spiked stone hung over ground (or a deck) whose top is at `ground`, pounding down
    onto it (`beat` seconds a stroke), or to `stop_above` over it; a coin under it shows the
    line the ball rolls."""
    if os.environ.get("NO_STONES"):
        return
    L.obj("UpAndDownFixedEnemy", x, ground + hang, name, OdunUfakAgizli=False, TasDikenli_Cool=True,
          IlerlemeMesafesi=DROP - (hang - HANG) + stop_above, IlerlemeHizi=beat)
    L.coins([(x, ground + 0.6)])


def pier_lake(x0, name, piers, fishes):
    """A pool from x0 with decks at TOP + 1 over the column ranges `piers` (from x0), the
    last one ending two columns before the pool's slope out; piranhas at `fishes`. The
    pool's width is a multiple of 8, the width of a Water copy."""
    width = piers[-1][1] + 2
    assert width % 8 == 0, "%s: a pool %d wide has dry columns" % (name, width)
    L.pool(x0, x0 + width, name)
    for a, b in piers:
        L.pier(x0 + a, x0 + b, TOP + 1)
    for i, f in enumerate(fishes):
        fish(x0 + f, "%sFish%d" % (name, i + 1), right=i % 2 == 1)
    return x0 + width


# ---- the start and the first stone, over the shore: a miss costs a heart ----------------
L.obj("StartPosition", 3, TOP + 0.65)
for c, t in [(5, IRIS), (8, TUFT), (11, SIGN)]:
    L.deco(c, t)
L.coin_line(5, 10, TOP + 0.6)
stone(15.3, TOP, "Stone1")
L.coin_line(20, 30, TOP + 0.6, 2)
L.cage(36, TOP, "Cage1")
L.coin_arc(32.5, 39.5, TOP + 0.6, 2.6, 5)
L.deco(41, SHELL)
L.obj("CheckPoint", 43, TOP + 1.0, "CheckPoint1")

# ---- piers over piranha water, a stone over each, a hop over the gap between them -------
L.bank(48, 50)
L.deco(45, SIGN)
end = pier_lake(50, "PierLake", [(0, 14), (18, 30)], fishes=(8, 16, 25))
L.coin_line(51, 56, TOP + 1.6)
stone(59.5, TOP + 1, "Stone2", beat=1.358)
L.obj("StarPickup", 66.0, TOP + 3.7, "Star1")       # over the gap, at the top of the hop
L.coin_arc(61.5, 70.5, TOP + 1.6, 2.2, 4)
L.coin_line(71, 76, TOP + 1.6)
stone(78.3, TOP + 1, "Stone3", beat=1.41)

# ---- a snake's pen under a stone hung high: the hop over the pen goes under it ----------
x = end + 10
L.obj("CheckPoint", x - 5, TOP + 1.0, "CheckPoint2")
L.deco(x - 7, ROCK)
L.snake_path(x, x + 5, "Snake1")
# The stone stops 0.85 over the pen's floor, above the snake (its top at 0.7) but low enough
# to meet a ball (0.92): pounding to the floor it pressed the snake down through the ground.
stone(x + 3.7, TOP, "Stone4", hang=5.5, beat=1.425, stop_above=SNAKE_CLEARANCE)
L.obj("StarPickup", x + 2.5, TOP + 2.9, "Star2")
L.coin_arc(x - 3.5, x + 1.0, TOP + 1.2, 1.6, 3)
L.coin_arc(x + 4.0, x + 8.5, TOP + 1.2, 1.6, 3)
L.cage(x + 16, TOP, "Cage2")
L.coin_arc(x + 12.5, x + 19.5, TOP + 0.6, 2.6, 5)
L.deco(x + 21, REEDS)
L.obj("CheckPoint", x + 23, TOP + 1.0, "CheckPoint3")

# ---- a turtle waiting between two stones --------------------------------------------------
x = x + 28
L.deco(x - 2, SIGN)
stone(x + 1.5, TOP, "Stone5", beat=1.554)
L.obj("TurtleEnemy", x + 9, TOP + 0.56, "Turtle1", isWait=True)
L.coin_arc(x + 4.5, x + 12.8, TOP + 0.6, 2.4, 5)
stone(x + 18.9, TOP, "Stone6", beat=1.548)
L.deco(x + 15, CATTAILS)
L.obj("CheckPoint", x + 22, TOP + 1.0, "CheckPoint4")

# ---- the last lake: a hop over a gap, two stones over the long pier, the last captive ----
x = x + 26
L.bank(x - 2, x)
L.deco(x - 4, SIGN)
end = pier_lake(x, "LastLake", [(0, 9), (13, 38)], fishes=(5, 12, 20, 31))
L.coin_line(x + 1, x + 5, TOP + 1.6)
L.obj("StarPickup", x + 11.0, TOP + 3.7, "Star3")
L.coin_arc(x + 6.5, x + 15.5, TOP + 1.6, 2.2, 4)
stone(x + 21.5, TOP + 1, "Stone7", beat=1.655)
stone(x + 27.1, TOP + 1, "Stone8", beat=1.537)
L.cage(x + 34, TOP + 1, "Cage3")
L.coin_line(end + 1, W - 12, TOP + 0.6, 2)
for c, t in [(end + 2, IRIS), (end + 8, REEDS), (W - 14, TUFT), (W - 9, IRIS)]:
    L.deco(c, t)
L.obj("ExitDoor", W - 6, TOP + 1.25, "Exit")
L.write(__file__, emit)
