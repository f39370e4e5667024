#!/usr/bin/env python3
# Writes assets/levels/level06.tmj. Its idea: ground that gives way. Trap planks drop
# behind the rolling ball and a cracked platform falls a moment after the ball lands on it
# (land and jump again at once); each is met first over a shallow dip with a slope out,
# then over spiked dips too wide to jump, then as a step up to a star. A falling platform
# or a dropped plank never comes back, so none spans a bottomless pit: a ball revived at the
# checkpoint before it would find no way across. At the end a small tipping bridge
# flips up under the ball and throws it on (how far depends on how it meets the ball, so
# it comes last, over a dip, with nothing to aim at after it).
#   python3 tools/gen/level06.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM, spiked_dip

W = 232
L = Level(6, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, BUSH), (9, YELLOW_FLOWER), (14, TUFT), (19, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 18, 4.6)


def plank_dip(x):
    """Trap planks over a shallow dip: they drop behind the ball; a slow ball rolls out."""
    L.flat(x, x + 8, 1)
    L.slope(x + 8, 1, 4)
    for i in range(8):
        L.obj("BridgeTrap", x + 0.5 + i, 3.85, "DipPlank%d" % i)
    L.coin_line(x + 1, x + 7, 4.6)


def drop_dip(x):
    """A falling platform over a shallow dip. Land on it and jump again at once: the star
    above the far side is only in reach of that second jump."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 12, 1)
    L.slope(x + 12, 1, 4)
    L.obj("DropSinglePlatform", x + 7.8, 3.75, "DipDrop")
    L.coin_arc(x - 0.5, x + 7.3, 4.5, 2.3, 5)
    L.coins([(x + 9.5, 5.9), (x + 10.6, 6.6)])
    L.obj("StarPickup", x + 11.6, 6.6, "Star1")



def two_drops(x):
    """Two spiked dips too wide to jump, each crossed by way of a falling platform in its middle."""
    L.deco(x - 2, SIGN)
    for i, px in enumerate((x, x + 20)):
        spiked_dip(L, px, 12, "Drop%dSpike" % (i + 1))
        L.obj("DropSinglePlatform", px + 7.8, 3.75, "Drop%d" % (i + 1))
        L.coin_arc(px - 0.7, px + 7.3, 4.5, 2.3, 4)
        L.coin_arc(px + 7.9, px + 15.9, 4.5, 2.3, 4)


def plank_bridge(x):
    """A long bridge of trap planks over a spiked dip: keep rolling."""
    L.deco(x - 3, SIGN)
    spiked_dip(L, x, 11, "PlankSpike")
    for i in range(9):
        L.obj("BridgeTrap", x + 0.5 + i, 3.85, "Plank%d" % i)
    L.coin_line(x + 1, x + 10, 4.6)
    L.deco(x + 12, FENCE)
    kerb(x + 15)


def kerb(x):
    """A kerb one high: the rolling ball comes to rest against it and hops over, so what
    follows starts from a known place however the dips before it delayed the ball."""
    L.block(x, x + 1, 5, 4)


def drop_stairs(x):
    """A falling platform as a step up: hop onto it and on up to the ledge with the second
    star. The falling step never comes back and the door opens only with every star, so a
    ball that misses it (or leaves it without the hop up) meets a stone step under the
    ledge's near end instead: a hop onto it, a hop onto the ledge."""
    L.deco(x - 4, SIGN)
    L.obj("DropSinglePlatform", x + 3.4, 5.25, "Step")
    L.coin_arc(x - 2.8, x + 3.0, 4.6, 2.0, 3)
    L.block(x + 8, x + 14, 8, 6)
    L.block(x + 6, x + 8, 6, 4)           # the slow way up: clear of the hop off the step
    L.coins([(x + 5.5, 7.6), (x + 7.0, 8.2)])
    L.coin_line(x + 9, x + 11, 8.6)
    L.obj("StarPickup", x + 12.5, 8.8, "Star2")
    L.coins([(x + 7, 6.6)])                # on the stone step; the ground line starts past it
    L.coin_line(x + 9, x + 17, 4.6, 2)


def finale(x):
    """A falling platform over the last spiked dip with the third star above its far side, then a
    tipping bridge over a dip that flips up under the ball and throws it on."""
    L.deco(x - 6, SIGN)
    spiked_dip(L, x, 8, "Drop3Spike")
    L.obj("DropSinglePlatform", x + 4.5, 3.75, "Drop3")
    L.coin_arc(x - 3.5, x + 4, 4.5, 2.3, 4)
    L.obj("StarPickup", x + 8.5, 6.6, "Star3")
    L.coins([(x + 6.3, 6.5), (x + 10.7, 6.5)])
    L.deco(x + 15, SIGN)
    L.flat(x + 18, x + 21, 1)
    L.slope(x + 21, 1, 4)
    L.obj("HareketliUfakKopru", x + 18, 3.85, "Tip")
    for c, t in [(x + 12, TUFT), (x + 30, MUSHROOM), (x + 36, ROCK)]:
        L.deco(c, t)


plank_dip(22)
drop_dip(42)
L.obj("CheckPoint", 68, 5.0, "CheckPoint1")
L.deco(70, BUSH)
two_drops(77)
L.obj("CheckPoint", 113, 5.0, "CheckPoint2")
plank_bridge(119)
drop_stairs(146)
L.obj("CheckPoint", 166, 5.0, "CheckPoint3")
kerb(168)
finale(180)
L.coin_line(210, 218, 4.6)
L.deco(221, BUSH)
L.obj("ExitDoor", 224, 5.25, "Exit")
L.write(__file__, emit)
