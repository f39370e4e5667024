#!/usr/bin/env python3
# Writes assets/levels/level08.tmj. Its idea: the first cannon plants. A plant spits a
# seed every two seconds along the ground at the height of a hop: a rolling ball passes
# under the seeds, a jumping one can meet them. A plant stands in the way until it is
# stomped (250 coins). First one plant on flat ground, then a plant shooting across a pit
# (jump between two seeds), then one whose stomp bounce reaches a star, and a last one
# across a pit.
#   python3 tools/gen/level08.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM

W = 212
L = Level(8, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, BUSH), (9, YELLOW_FLOWER), (15, TUFT), (22, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 20, 4.6)


def plant(x, name, ground=4, **props):
    L.obj("CanonPlantEnemy", x, ground, name, **props)


def first_plant(x):
    """One plant on flat ground: roll under its seeds, then hop onto it; the first star
    crowns the hop."""
    plant(x, "Plant1")
    L.coin_arc(x - 6, x, 4.6, 2.5, 5)
    L.obj("StarPickup", x - 2.2, 7.2, "Star1")


def pit_plant(x):
    """A plant beyond a pit shoots across it: jump the pit between two seeds."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 5)
    L.coin_arc(x - 1, x + 6, 4.6, 2.4, 5)
    plant(x + 16, "PitPlant")
    L.coin_arc(x + 9.8, x + 16, 4.6, 2.5, 4)


def bounce_plant(x):
    """A stomp throws the ball up high: the second star is at the top of that bounce."""
    L.deco(x - 8, SIGN)
    plant(x, "BouncePlant")
    L.coin_arc(x - 6, x, 4.6, 2.5, 4)
    L.coins([(x + 1.2, 7.0), (x + 2.3, 7.7)])
    L.obj("StarPickup", x + 3.4, 7.9, "Star2")
    L.coin_arc(x + 3.4, x + 8.6, 4.6, 3.3, 3)


def finale(x):
    """A last plant across a pit, the third star above the pit's middle."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 6)
    L.obj("StarPickup", x + 3, 7.0, "Star3")
    L.coin_arc(x - 1, x + 7, 4.6, 2.4, 5)
    plant(x + 16, "LastPlant")
    L.coin_arc(x + 9.8, x + 16, 4.6, 2.5, 4)


first_plant(34)
L.obj("CheckPoint", 44, 5.0, "CheckPoint1")
pit_plant(54)
L.obj("CheckPoint", 110, 5.0, "CheckPoint2")
bounce_plant(122)
L.obj("CheckPoint", 140, 5.0, "CheckPoint3")
finale(150)
for c, t in [(175, MUSHROOM), (182, ROCK), (190, BUSH)]:
    L.deco(c, t)
L.coin_line(176, 196, 4.6, 2)
L.obj("ExitDoor", 204, 5.25, "Exit")
L.write(__file__, emit)
