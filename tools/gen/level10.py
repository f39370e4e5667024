#!/usr/bin/env python3
# Writes assets/levels/level10.tmj, the bonus level ("LEVEL BONUS"; it cannot be replayed
# once passed, so it should feel like a gift): no enemies and no pits, coins everywhere,
# long slopes to roll down, mushroom trampolines that throw the ball high through arcs of
# coins, and a lift up to a ledge.
#   python3 tools/gen/level10.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, Ref, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM

W = 214
L = Level(10, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, YELLOW_FLOWER), (8, RED_FLOWER), (11, YELLOW_FLOWER), (14, TUFT)]:
    L.deco(c, t)
L.coin_line(6, 15, 4.6)


def hill(x, top, width):
    """A long hill: up at 45 degrees, a flat top, and down again, coins all along."""
    end_up = L.slope(x, 4, top)
    L.flat(end_up, end_up + width, top)
    L.slope(end_up + width, top, 4)
    L.coins([(x + i + 0.5, 4.9 + i) for i in range(top - 4)])
    L.coin_line(end_up + 0.5, end_up + width - 0.5, top + 0.6)
    L.coins([(end_up + width + i + 0.5, top - 0.1 - i) for i in range(top - 4)])


def trampoline(x, name, aim=(1.5, 4.0)):
    """A mushroom in a notch, its cap a little below the ground: a ball rolling off the
    notch's edge drops onto it and is thrown up and on, no jump needed."""
    L.flat(x - 2, x + 2, 2)
    target = L.obj("Marker", x + aim[0], 2.34 + aim[1], name + "Aim")
    return L.obj("MantarTrambolin", x + 0.3, 2.34, name, Target=Ref(target))


def throw_arc(x, n=11):
    """Coins along the arc a trampoline at x throws the ball through (apex 6 up, 6.8 on)."""
    L.coin_arc(x - 0.2, x + 13.6, 4.6, 6.0, n)


def lift(x):
    """A lift in a shaft beside a high ledge: roll on at the bottom, ride it up against the
    ledge and roll off at the top; a ball that misses it waits in the shallow shaft."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 3, 2)
    L.flat(x + 3, x + 14, 8)
    bottom = L.obj("Marker", x + 1.5, 3.72, "LiftBottom")
    top = L.obj("Marker", x + 1.5, 7.72, "LiftTop")
    L.obj("MovingPlatform", x + 1.5, 3.72, "Lift", points=[bottom, top], moveSpeed=3.0)
    L.coins([(x + 1.5, 5.4), (x + 1.5, 6.6), (x + 1.5, 7.8)])
    L.coin_line(x + 4, x + 10, 8.6)
    L.obj("StarPickup", x + 11.5, 9.0, "Star2")
    L.slope(x + 14, 8, 4)


hill(18, 8, 8)
trampoline(44, "Mushroom1")
throw_arc(44)
L.obj("StarPickup", 50.8, 10.6, "Star1")
L.deco(58, BUSH)
L.obj("CheckPoint", 61, 5.0, "CheckPoint1")
lift(66)
hill(92, 7, 4)
trampoline(112, "Mushroom2")
throw_arc(112)
trampoline(130, "Mushroom3")
throw_arc(130)
L.obj("StarPickup", 136.8, 10.6, "Star3")
L.obj("CheckPoint", 142, 5.0, "CheckPoint2")
hill(146, 9, 12)
for c, t in [(180, MUSHROOM), (186, YELLOW_FLOWER), (192, RED_FLOWER), (198, BUSH)]:
    L.deco(c, t)
L.coin_line(178, 200, 4.6)
L.obj("ExitDoor", 206, 5.25, "Exit")
L.write(__file__, emit)
