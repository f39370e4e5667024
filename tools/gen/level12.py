#!/usr/bin/env python3
# Writes assets/levels/level12.tmj. Its idea: mill wheels. A wheel turning the ball's way
# (clockwise) sits in a gap and carries a ball that rolls onto it over to the far side,
# whatever its paddles' angle (sometimes after a short wait); a wheel turning against the
# ball pushes it back and drags it down, so it is hopped. Each first over a shallow dip
# with a slope out, then over pits, then one after another.
#   python3 tools/gen/level12.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM

W = 214
L = Level(12, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)
L.obj("StartPosition", 3, 4.65)
L.obj("Sun", 0, 5.5, "Sun")     # the sky's light and, now and then, rain over the mill stream
L.obj("Rain", 0, 5.5, "Rain")
for c, t in [(5, BUSH), (9, YELLOW_FLOWER), (14, TUFT), (20, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 18, 4.6)

WITH, AGAINST = -360.0, 360.0   # degrees every 8 s: clockwise carries a ball to the right


def wheel(x, name, turn):
    """A mill wheel whose hub is just below the ground in a three-wide gap from x."""
    L.obj("DegirmenDondur", x + 1.5, 3.9, name, Aci=turn)


def carry_dip(x):
    """A wheel turning the ball's way over a shallow dip: roll on and it carries you over;
    a ball that drops in rolls out up the slope."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 3, 1)
    L.slope(x + 3, 1, 4)
    wheel(x, "DipWheel", WITH)
    L.coins([(x + 0.5, 5.2), (x + 1.5, 5.8), (x + 2.5, 5.8)])


def hop_dip(x):
    """A wheel turning against the ball over a shallow dip: hop it (the first star crowns the
    hop); a ball it drags down rolls out up the slope."""
    L.deco(x - 6, SIGN)
    L.flat(x, x + 3, 1)
    L.slope(x + 3, 1, 4)
    wheel(x, "AgainstDipWheel", AGAINST)
    L.coin_arc(x - 3.5, x + 4.5, 4.6, 2.4, 5)
    L.obj("StarPickup", x + 0.5, 7.2, "Star1")


def carry_pit(x):
    """A wheel turning the ball's way over a real pit; the second star rides across on it."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 3)
    wheel(x, "PitWheel", WITH)
    L.obj("StarPickup", x + 1.5, 5.9, "Star2")


def two_carries(x):
    """Two wheels turning the ball's way, a short island between them."""
    for i, px in enumerate((x, x + 7)):
        L.pit(px, px + 3)
        wheel(px, "PairWheel%d" % i, WITH)
        L.coins([(px + 1.5, 5.8)])
    L.coin_line(x + 4, x + 6, 4.6)


def hop_pit(x):
    """A wheel turning against the ball over a real pit: hop it; the third star is above."""
    L.deco(x - 6, SIGN)
    L.pit(x, x + 3)
    wheel(x, "AgainstPitWheel", AGAINST)
    L.coin_arc(x - 3.5, x + 4.5, 4.6, 2.4, 5)
    L.obj("StarPickup", x + 0.5, 7.2, "Star3")


carry_dip(30)
hop_dip(46)
L.obj("CheckPoint", 60, 5.0, "CheckPoint1")
carry_pit(70)
two_carries(90)
L.obj("CheckPoint", 112, 5.0, "CheckPoint2")
hop_pit(124)
L.obj("CheckPoint", 140, 5.0, "CheckPoint3")
carry_pit_2 = 150
L.pit(carry_pit_2, carry_pit_2 + 3)
wheel(carry_pit_2, "LastWheel", WITH)
L.coins([(carry_pit_2 + 1.5, 5.8)])
for c, t in [(170, MUSHROOM), (178, ROCK), (188, BUSH)]:
    L.deco(c, t)
L.coin_line(166, 200, 4.6, 2)
L.obj("ExitDoor", 206, 5.25, "Exit")
L.write(__file__, emit)
