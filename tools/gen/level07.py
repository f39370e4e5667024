#!/usr/bin/env python3
# Writes assets/levels/level07.tmj. Its idea: ground that keeps time. Spikes rise and sink
# on a beat (out for half of it), stone slabs sink and rise, and stone lifts go up and
# down for ever. A single spike to hop comes first, then a short row to hop or to roll
# over while it is down, then a row too long to hop that the ball must meet while it is
# down; the slabs first over a shallow dip, then over a pit; a lift up to a star.
#   python3 tools/gen/level07.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM

W = 214
L = Level(7, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, BUSH), (8, RED_FLOWER), (13, TUFT)]:
    L.deco(c, t)
L.coin_line(6, 14, 4.6)

SPIKE_Y = 4.15   # a spike's centre on ground at y 4: sunk 0.45, its top is clear of a ball rolling by


def spikes(x0, n, pace, name):
    """n spikes side by side from column x0, all on one beat: KD1sn (2 s), KD2sn (4 s), KD3sn (6 s)."""
    for i in range(n):
        L.obj("InCikDiken", x0 + 0.5 + i, SPIKE_Y, "%s%d" % (name, i), DefaultDiken=False, **{pace: True})


def one_spike(x):
    """A single spike on a slow beat: hop it; the coins show the hop."""
    L.deco(x - 4, SIGN)
    spikes(x, 1, "KD3sn", "FirstSpike")
    L.coin_arc(x - 3, x + 4, 4.6, 2.2, 5)


def short_row(x):
    """Four spikes: hop them (the first star crowns the hop) or roll over them while down."""
    spikes(x, 4, "KD2sn", "ShortRow")
    L.coin_arc(x - 2, x + 6, 4.6, 2.3, 5)
    L.obj("StarPickup", x + 2, 7.3, "Star1")


def slab_dip(x):
    """Sinking stone slabs over a shallow dip: they sink and rise together; ride them."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 8, 1)
    L.slope(x + 8, 1, 4)
    for i in range(4):
        L.obj("TasZemin", x + 1 + 2 * i, 3.72, "DipSlab%d" % i)
    L.coin_line(x + 1, x + 7, 4.6)


def long_row(x):
    """Ten spikes, too many to hop: roll over them while they are down (out for three
    seconds of every six); the second star lies among them."""
    L.deco(x - 6, SIGN)
    spikes(x, 10, "KD3sn", "LongRow")
    L.coin_line(x + 1, x + 9, 4.6)
    L.obj("StarPickup", x + 5, 5.0, "Star2")


def slab_bridge(x):
    """A bridge of sinking slabs over a real pit. The far side is a step lower, so a ball
    on a sunk slab still rolls off it."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 6)
    for i in range(3):
        L.obj("TasZemin", x + 1 + 2 * i, 3.72, "Slab%d" % i)
    L.coin_line(x + 1, x + 5, 4.6)
    L.flat(x + 6, x + 14, 3)
    L.slope(x + 14, 3, 4)
    L.coin_line(x + 7, x + 13, 3.6)


def lift(x):
    """A stone lift in a shaft beside a high ledge: roll onto it at the bottom and it
    carries the ball up; the third star is on the ledge, the way on beyond it."""
    L.deco(x - 4, SIGN)
    L.flat(x, x + 2, 2)                       # the shaft: a ball that drops in can hop out
    L.flat(x + 2, x + 12, 8)                  # the high ledge
    L.obj("PhysicsInCik", x + 1, 3.72, "Lift", IlerlemeMesafesi=7.72, IlerlemeHizi=2.0)
    L.coins([(x + 1, 5.5), (x + 1, 6.7), (x + 1, 7.9)])
    L.coin_line(x + 3, x + 7, 8.6)
    L.obj("StarPickup", x + 9, 9.0, "Star3")
    L.slope(x + 12, 8, 4)


def finale(x):
    """Spikes before the door: two short rows on different beats."""
    spikes(x, 3, "KD1sn", "EndRowA")
    L.coin_arc(x - 2, x + 5, 4.6, 2.2, 4)
    spikes(x + 12, 3, "KD2sn", "EndRowB")
    L.coin_arc(x + 10, x + 17, 4.6, 2.2, 4)


one_spike(22)
short_row(36)
L.obj("CheckPoint", 56, 5.0, "CheckPoint1")
long_row(66)
slab_dip(84)
L.obj("CheckPoint", 100, 5.0, "CheckPoint2")
slab_bridge(106)
lift(137)
L.obj("CheckPoint", 160, 5.0, "CheckPoint3")
finale(166)
for c, t in [(182, MUSHROOM), (188, ROCK), (196, YELLOW_FLOWER)]:
    L.deco(c, t)
L.coin_line(185, 200, 4.6)
L.obj("ExitDoor", 206, 5.25, "Exit")
L.write(__file__, emit)
