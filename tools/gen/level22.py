#!/usr/bin/env python3
# Writes assets/levels/level22.tmj, the second level of the temple caves. Its idea: the cave's
# dwellers. Bats fly to and fro under low rock, turning at its walls: they fly over a rolling
# ball and go for one that jumps into their line, so roll under them. Centipedes strike up out
# of holes in the floor as the ball comes near: jump them. First a bat over open floor, then a
# centipede alone, then a pair, a long bat cave with a captive past it, and a last bat and
# centipede before the exit.
#   python3 tools/gen/level22.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change); START_X=<x> moves the start (screenshots).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.

from generated import emit
from levelkit import Level
from levelkit.temple import TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, MOSS, SIGN, URN, start, finish

W, H = 282, 16
L = Level(22, W, H)
start(L)
CEILING = 7                # the underside of a bat cave's rock; its end walls hang to y 6


def bat_cave(x, length, name, star=None):
    """Low rock from x to x + length with hanging walls at both ends; a bat flies under it."""
    L.block(x, x + length, H, CEILING)
    L.stone(x, 6)                       # carved stones close the cave's ends down to y 6:
    L.stone(x + length - 1, 6)          # the bat turns at them, the ball rolls under
    L.obj("BatEnemy", x + length / 2, 6.2, name)   # at its height its wall ray meets the end stones
    for k in range(1, length // 7 + 1):     # torches on the roof's rock, one every 7 units
        L.obj("TempleTorch", x + length * k / (length // 7 + 1), 8.9)
    L.coin_line(x + 1, x + length - 1, 4.6)
    L.deco(x - 2, TORCH)
    L.deco(x + length + 1, TORCH)


def centipede(x, name):
    """A centipede in a hole: it strikes up as the ball comes within 5 units, stays up a
    while, ducks and strikes again 3 s later."""
    L.obj("CentipedeEnemy", x, 4, name, attackDikey=True, isSeePlayerAttack=True)


def intro(x):
    for c, t in [(x + 5, TORCH), (x + 9, TEAL_CRYSTAL), (x + 13, TORCH), (x + 16, MOSS), (x + 19, SIGN)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 18, 4.6)


def lone_centipede(x, name, star):
    """A centipede alone on open floor: jump it; the star sits in the jump's arc."""
    centipede(x, name)
    L.coin_arc(x - 5, x + 4, 4.6, 2.3, 6)
    L.obj("StarPickup", x - 1.5, 7.1, star)


def cage_after_cave(x):
    """A captive just past a bat cave's far wall: land on its cage."""
    L.obj("CaptiveCage", x, 4.85, "Captive1")
    L.coin_arc(x - 6.2, x - 0.5, 4.6, 2.3, 4)
    L.deco(x + 3, GLOW_MUSHROOM)


intro(0)
bat_cave(24, 14, "FirstBat")
L.obj("CheckPoint", 44, 5.0, "CheckPoint1")
lone_centipede(56, "FirstCentipede", "Star1")
L.deco(64, URN)
centipede(72, "PairLeft")
L.coin_arc(67, 76, 4.6, 2.3, 6)
centipede(82, "PairRight")
L.coin_arc(77, 86, 4.6, 2.3, 6)
L.obj("CheckPoint", 92, 5.0, "CheckPoint2")
bat_cave(100, 20, "LongBat")
cage_after_cave(130)
L.obj("CheckPoint", 138, 5.0, "CheckPoint3")
bat_cave(146, 12, "LastBat")
lone_centipede(168, "LastCentipede", "Star2")
for c, t in [(180, TORCH), (188, VIOLET_CRYSTAL), (196, TEAL_CRYSTAL), (204, TORCH)]:
    L.deco(c, t)
L.flat(207, 210, 5)             # a step up and down, the last star over it
L.obj("StarPickup", 207.5, 7.3, "Star3")
L.coin_line(190, 204, 4.6, 2)
L.coin_arc(203.5, 207.5, 4.6, 2.3, 3)
L.coin_line(214, 262, 4.6, 3)
for c, t in [(222, TORCH), (236, URN), (248, TORCH), (258, VIOLET_CRYSTAL)]:
    L.deco(c, t)
finish(L, __file__, emit)
