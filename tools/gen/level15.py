#!/usr/bin/env python3
# Writes assets/levels/level15.tmj, the first lake level. Its idea: water that carries the
# ball. A ball in the water floats and swims but cannot jump, so every pool's far side is a
# slope it rolls out by; boxes dropped into a pool float, and a ball standing on a floating
# box can jump again. Shown first in a small pool with nothing to lose, then with a raft of
# boxes to jump from for a star (missed, it is taken by a hop back from the far shore), then
# as a long pier over deep water where a fall only costs the star on the pier, and last as a high pier over a pool, a jump from the shore for the third
# star (a miss drops the ball in the water, which carries it on). Three
# captives wait in cages along the shore; the exit opens once they are freed.
#   python3 tools/gen/level15.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
from generated import emit
from levelkit import SIGN
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 250
L = LakeLevel(15, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
pool, cage = L.pool, L.cage


# ---- the first shore and a small pool to swim -------------------------------------------
L.obj("StartPosition", 3, TOP + 0.65)
for c, t in [(5, IRIS), (8, TUFT), (12, CATTAILS), (15, SIGN)]:
    L.deco(c, t)
L.coin_line(6, 14, TOP + 0.6)
pool(18, 26, "FirstPool")
L.coin_line(19, 24, SURFACE + 0.3)
L.obj("LilyPad", 22.5, SURFACE + 0.05)

# ---- the first captive ------------------------------------------------------------------
cage(35.5, TOP, "Cage1")
L.coin_arc(32.0, 39.0, TOP + 0.6, 2.6, 5)
for c, t in [(29, REEDS), (40, SHELL)]:
    L.deco(c, t)

# ---- a pool with a raft of three boxes: jump from it for the first star -------------------
# The ball lands on the raft's middle box: a ball that lands on a raft's last box has a few
# frames to jump before it rolls off. The star is also in reach of a hop to the left from the
# far shore, the way back for a ball that dropped into the pool without it.
L.deco(41, SIGN)
pool(46, 62, "BoxPool")
L.obj("Boxes", 51.4, TOP + 1.0, "BoxA")
L.obj("Boxes", 52.4, TOP + 1.0, "BoxA2")
L.obj("Boxes", 53.4, TOP + 1.0, "BoxA3")
L.obj("Boxes", 57.5, TOP + 1.0, "BoxB")
L.coin_arc(43.5, 52.0, TOP + 0.9, 2.4, 5)
L.obj("StarPickup", 56.5, TOP + 2.4, "Star1")
L.coin_line(57, 60, SURFACE + 0.3)
L.obj("LilyPad", 59.0, SURFACE + 0.05)
L.obj("CheckPoint", 65, TOP + 1.0, "CheckPoint1")
L.deco(67, ROCK)

# ---- a long pier over deep water --------------------------------------------------------
L.deco(69, SIGN)
pool(72, 104, "PierLake")
L.pier(72, 78, TOP + 1)
L.pier(83, 89, TOP + 1)
L.pier(94, 102, TOP + 1)
L.obj("PierPost", 71.6, TOP + 0.3)
L.coin_arc(68.0, 74.0, TOP + 0.6, 2.2, 3)
L.coin_line(75, 77, TOP + 1.6)
L.coin_arc(77.5, 84.5, TOP + 1.6, 2.3, 4)
L.coin_line(85, 87, TOP + 1.6)
L.coins([(89.6, TOP + 3.2)])
L.obj("StarPickup", 91.6, TOP + 3.7, "Star2")
cage(97.5, TOP + 1, "Cage2")
L.coin_line(99.5, 101.5, TOP + 1.6)
L.obj("CheckPoint", 108, TOP + 1.0, "CheckPoint2")
for c, t in [(106, CATTAILS), (111, TUFT)]:
    L.deco(c, t)

# ---- a high pier for the third star -----------------------------------------------------
L.deco(115, SIGN)
pool(118, 134, "StarPool")
L.pier(121, 126, TOP + 2)
L.obj("PierPost", 126.4, TOP + 0.9)
L.coin_arc(117.0, 122.0, TOP + 0.9, 1.9, 3)
L.coin_line(122.5, 123.5, TOP + 2.6)
L.obj("StarPickup", 124.8, TOP + 2.7, "Star3")
L.obj("Boxes", 130.0, TOP + 1.0, "BoxC")
L.coin_line(135, 142, TOP + 0.6)

# ---- the last captive and the exit ------------------------------------------------------
cage(148, TOP, "Cage3")
L.coin_arc(144.5, 151.5, TOP + 0.6, 2.6, 5)
L.obj("CheckPoint", 155, TOP + 1.0, "CheckPoint3")
pool(160, 176, "LastPool")
L.coin_line(161, 174, SURFACE + 0.3, 2)
L.obj("LilyPad", 168.5, SURFACE + 0.05)

# ---- piers stepping up over the last lake, the way the coins go; a ball that falls in
# swims under them to the far shore -------------------------------------------------------
L.deco(181, SIGN)
pool(184, 216, "StepLake")
for x0, x1, top in [(186, 191, TOP + 1), (194, 199, TOP + 2), (202, 208, TOP + 3), (211, 214, TOP + 2)]:
    L.pier(x0, x1, top)
    L.coin_line(x0 + 1, x1 - 1, top + 0.6)
L.obj("PierPost", 185.6, TOP + 0.3)
L.obj("LilyPad", 200.5, SURFACE + 0.05)
L.obj("LilyPad", 208.5, SURFACE + 0.05)
L.coin_line(220, 238, TOP + 0.6, 2)
for c, t in [(179, IRIS), (218, REEDS), (226, SHELL), (232, CATTAILS), (238, TUFT)]:
    L.deco(c, t)
L.obj("ExitDoor", 242, TOP + 1.25, "Exit")
L.write(__file__, emit)
