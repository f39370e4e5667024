#!/usr/bin/env python3
# Writes assets/levels/level09.tmj. Its idea: walkers that wake up. A mushroom sleeps until
# the ball comes within six units, then hops along; a hedgehog that sees the ball curls up
# and rolls at it. Stomp them or hop over them. First a sleeping mushroom, then a
# hedgehog on open ground, then each beyond a pit, then the two together.
#   python3 tools/gen/level09.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM

W = 214
L = Level(9, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, BUSH), (9, RED_FLOWER), (14, TUFT), (20, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 18, 4.6)


def mushroom(x, name):
    L.obj("MushroomEnemy", x, 4.62, name)


def hedgehog(x, name, **props):
    L.obj("HedgehogEnemy", x, 4.47, name, **props)


def first_mushroom(x):
    """A mushroom asleep on open ground: hop onto it; the first star is above the hop."""
    mushroom(x, "Mushroom1")
    L.coin_arc(x - 7, x, 4.6, 2.3, 5)
    L.obj("StarPickup", x - 3.3, 7.2, "Star1")


def first_hedgehog(x):
    """A hedgehog walking this way: it curls up and rolls at the ball; hop over it."""
    L.deco(x - 14, SIGN)
    hedgehog(x, "Hedgehog1")
    L.coin_arc(x - 12, x - 4, 4.6, 2.3, 5)


def pit_then_mushroom(x):
    """A pit with a sleeping mushroom beyond it."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 5)
    L.coin_arc(x - 1, x + 6, 4.6, 2.4, 5)
    mushroom(x + 16, "PitMushroom")
    L.coin_arc(x + 9, x + 16, 4.6, 2.3, 4)


def pit_then_hedgehog(x):
    """A pit with a hedgehog beyond it; the second star is over the pit."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 5)
    L.obj("StarPickup", x + 2.5, 7.2, "Star2")
    L.coin_arc(x - 1, x + 6, 4.6, 2.4, 5)
    hedgehog(x + 24, "PitHedgehog")


def together(x):
    """A sleeping mushroom and a hedgehog that waits for the ball: the third star crowns the
    hop onto the mushroom, then the hedgehog rolls in and is hopped."""
    mushroom(x, "LastMushroom")
    hedgehog(x + 12, "LastHedgehog", isWalk=False)  # waits here until it sees the ball
    L.obj("StarPickup", x - 3.2, 7.2, "Star3")
    L.coin_arc(x - 7, x - 4.2, 4.6, 1.8, 2)


first_mushroom(30)
first_hedgehog(60)
L.obj("CheckPoint", 74, 5.0, "CheckPoint1")
pit_then_mushroom(84)
pit_then_hedgehog(112)
L.obj("CheckPoint", 146, 5.0, "CheckPoint2")
together(160)
for c, t in [(185, MUSHROOM), (190, ROCK), (197, BUSH)]:
    L.deco(c, t)
L.coin_line(184, 200, 4.6, 2)
L.obj("ExitDoor", 206, 5.25, "Exit")
L.write(__file__, emit)
