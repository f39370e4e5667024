#!/usr/bin/env python3
# Writes assets/levels/level26.tmj, the last level of the temple caves before the spider's
# lair. Its idea: the temple falls in. Its floor crumbles (a cracked stone drops away the
# moment the ball lands on it: land and jump again at once), spiked blocks pound down from
# the roof of its halls, and its roof gives way (a warning mark shows where a stone will
# fall; the stone lies on the floor a while: hop it).
# First a crumbling stone over a shallow dip, then over a spiked dip too wide to jump, then
# a spiked block pounding open floor, a crusher hall under a head that fires down it (roll,
# do not jump), a captive, a gallery whose roof falls in, a bat cave, a pillar and a raised
# floor with the second captive, and last a spiked dip crossed by a crumbling stone into a
# crusher's hall. A crumbling stone does not come back, so each lies over a dip a ball that
# misses it climbs out of, never over a pit it would be shut out by.
#   python3 tools/gen/level26.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change); START_X=<x> moves the start (screenshots).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.

from generated import emit
from levelkit import Level
from levelkit.temple import TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, RUBBLE, MOSS, SIGN, URN, start, finish

W, H = 304, 16
L = Level(26, W, H)
start(L)
HEAD_HIGH = 6.15           # a head's centre where its shots pass over a rolling ball

# A crusher keeps its beat from the start of the level (down 1.2 s, up 1.2 s); a ball held
# right from the start is at x = 5.78 t - 1.95 - lag, where the lag (units) grows with each
# dip, hop and cage behind it (measured on the solution's run). Each crusher stands where
# that ball passes under it at the top of its beat, so a player who comes later sees the
# beat and times the roll.
BEAT = 1.2
HANG = 8.0          # where a crusher hangs under its hall's roof (the roof's underside at 9)
DROP = -3.25        # the block moves this far from where it hangs down to the floor


def crusher_near(x, name, lag, at=0.0):
    """A crusher near x where the held-right ball, `lag` units behind the flat-ground pace,
    meets it `at` seconds from the top of its beat (negative: while it still rises; within
    0.4 s of the top its block stays 1.5 above a rolling ball). Returns the crusher's x."""
    best = None
    for tenth in range(int((x - 6) * 10), int((x + 6) * 10)):
        cx = tenth / 10
        phase = ((cx + 1.95 + lag) / 5.78 - at) % (2 * BEAT)
        miss = min(phase, 2 * BEAT - phase)
        if best is None or miss < best[0] - 1e-9 or (abs(miss - best[0]) < 1e-9 and abs(cx - x) < abs(best[1] - x)):
            best = (miss, cx)
    cx = best[1]
    L.obj("UpAndDownFixedEnemy", cx, HANG, name, OdunUfakAgizli=False, TasDikenli_Cool=True,
          IlerlemeMesafesi=DROP, IlerlemeHizi=BEAT)
    return cx


def falling_stone(x, seconds, name):
    """A warning mark on the floor at x from the start of the level; the roof's stone falls on
    it `seconds` after the start (the mark grows 0.5 s, waits, pulses 0.5 s, shrinks 0.3 s)."""
    L.obj("AttentionStone", x, 5.2, name, lifeSecond=round(seconds - 1.3, 2))


def crumbling_stone(x, y, name):
    """A cracked stone that drops away as soon as the ball lands on it (a falling platform in
    the temple's stone, tools/gen/temple_crumbling_stone.py)."""
    L.obj("DropSinglePlatform", x, y - 0.25, name, sprite="art/props/temple/crumbling_stone.svg")


def intro(x):
    for c, t in [(x + 5, TORCH), (x + 9, VIOLET_CRYSTAL), (x + 13, TORCH), (x + 16, RUBBLE), (x + 19, MOSS)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 18, 4.6)


def crumble_dip(x, star):
    """A crumbling stone over a shallow dip: land on it and jump again at once; the star over
    the far side is in reach of that second jump only. A ball that drops rolls out up the slope."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 12, 1)
    L.slope(x + 12, 1, 4)
    crumbling_stone(x + 7.8, 4.0, "DipStone")
    L.coin_arc(x - 0.5, x + 7.3, 4.5, 2.3, 5)
    L.coins([(x + 9.5, 5.9), (x + 10.6, 6.6)])
    L.obj("StarPickup", x + 11.6, 7.1, star)


DIP_FLOOR = 2      # a spiked dip's floor: in sight below a ball on the ground at 4


def spiked_floor(x0, x1, name):
    """Spikes across a dip's floor, rising and sinking on a 2 s beat: a ball that drops in is
    hurt and rolls out up the slope, never shut in (the crumbling stone is gone)."""
    for i in range(x1 - x0):
        L.obj("InCikDiken", x0 + 0.5 + i, DIP_FLOOR + 0.15, "%s%d" % (name, i), DefaultDiken=False, KD1sn=True)


def crumble_pit(x, n, name):
    """A spiked dip, too wide to jump, crossed by way of a crumbling stone in its middle; a ball
    that drops in climbs out up the slope on the far side."""
    L.deco(x - 2, SIGN)
    L.flat(x, x + n - 2, DIP_FLOOR)
    L.slope(x + n - 2, DIP_FLOOR, 4)
    spiked_floor(x, x + n - 2, name + "Spike")
    mid = x + n * 0.65
    crumbling_stone(mid, 4.0, name)
    L.coin_arc(x - 0.7, mid - 0.5, 4.5, 2.3, 4)
    L.coin_arc(mid + 0.1, x + n + 3.9, 4.5, 2.3, 4)


def lone_crusher(x, lag):
    """A spiked block pounding open floor under a short roof, where its beat can be watched
    from a safe distance: it is up as a ball held right from the start comes by."""
    L.deco(x - 8, SIGN)
    L.block(x - 3, x + 3, H, 9)
    cx = crusher_near(x, "FirstCrusher", lag)
    L.obj("TempleTorch", x, 10.0)
    L.coins([(cx, 4.6)])
    L.deco(x + 6, RUBBLE)


def crusher_hall(x, length, crushers):
    """A hall under a low roof where spiked blocks pound the floor; a head at its far end fires
    down it over a rolling ball: roll through, do not jump."""
    L.block(x, x + length, H, 9)
    for name, cx, lag, at in crushers:
        crusher_near(x + cx, name, lag, at)
    L.obj("TempleTorch", x + 2.5, 10.0)
    L.obj("TempleTorch", x + length - 2.5, 10.0)
    L.block(x + length, x + length + 4, H, 7)       # the hanging wall the head hangs under
    L.obj("TempleShootingEnemy", x + length + 0.6, HEAD_HIGH, "HallHead")
    L.coin_line(x + 1, x + length + 5, 4.6)
    L.deco(x - 2, TORCH)
    L.deco(x + length + 6, VIOLET_CRYSTAL)


def cage(x, y, name):
    """A captive: land on its cage, jumping about 6 units before it."""
    L.obj("CaptiveCage", x, y + 0.85, name)
    L.coin_arc(x - 6.2, x - 0.5, y + 0.6, 2.3, 4)
    L.deco(x + 3, GLOW_MUSHROOM)


def fallen_gallery(x, stones):
    """An open gallery whose roof falls in: each stone falls on its mark a while before the
    held-right ball comes by and lies there a few seconds; hop it."""
    L.deco(x - 3, SIGN)
    for i, (sx, t) in enumerate(stones):
        falling_stone(x + sx, t, "RoofStone%d" % (i + 1))
        L.coin_arc(x + sx - 4.5, x + sx + 3.5, 4.6, 2.3, 5)
        L.deco(x + int(sx) + 2, RUBBLE)


def bat_cave(x, length, name):
    """Low rock with hanging walls at both ends; a bat flies under it over a rolling ball. It
    looks for walls straight ahead at its own height: at 6.2 it meets the carved end stones
    (their undersides at 5.93) and turns; at 5.5 it would fly out under them."""
    L.block(x, x + length, H, 7)
    L.stone(x, 6)
    L.stone(x + length - 1, 6)
    L.obj("BatEnemy", x + length / 2, 6.2, name)
    L.obj("TempleTorch", x + length / 2, 8.9)
    L.coin_line(x + 1, x + length - 1, 4.6)
    L.deco(x - 2, TORCH)


def raised_captive(x, star):
    """A stone pillar, then a raised floor: hop onto the pillar and on up; the second captive
    waits up there, the second star over the jump up. A ball that drops between them hops
    onto the pillar again; a step under the floor's far end is the way back up for a ball that
    jumped over the cage and rolled off that end (without it the captive stayed caged for good)."""
    L.deco(x - 4, SIGN)
    L.flat(x + 2, x + 5, 6)
    L.flat(x + 8, x + 26, 8)
    L.flat(x + 26, x + 28, 6)
    L.coin_arc(x - 2.8, x + 2.5, 4.6, 2.4, 3)
    L.coins([(x + 5.5, 7.6), (x + 7.0, 8.2)])
    L.obj("StarPickup", x + 6.3, 8.9, star)
    L.obj("CaptiveCage", x + 19, 8.85, "Captive2")
    L.coin_arc(x + 12.8, x + 18.5, 8.6, 2.3, 4)
    L.coin_line(x + 21, x + 25, 8.6)
    L.deco(x + 10, TORCH)
    L.deco(x + 23, URN)


def last_pit(x, star, lag):
    """The last spiked dip, crossed by way of a crumbling stone, lands the ball in a hall where
    a spiked block pounds the floor; the third star rides the jump off the stone (a jump from
    the far side reaches it too)."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 10, DIP_FLOOR)
    L.slope(x + 10, DIP_FLOOR, 4)
    spiked_floor(x, x + 10, "LastSpike")
    crumbling_stone(x + 7.8, 4.0, "LastStone")
    L.coin_arc(x - 0.7, x + 7.3, 4.5, 2.3, 4)
    L.obj("StarPickup", x + 11.5, 7.2, star)
    L.coins([(x + 9.6, 6.4), (x + 13.4, 6.4)])
    L.block(x + 15, x + 25, H, 9)
    crusher_near(x + 20, "LastCrusher", lag)
    L.obj("TempleTorch", x + 20, 10.0)
    L.coin_line(x + 16, x + 24, 4.6)


intro(0)
crumble_dip(24, "Star1")
L.obj("CheckPoint", 44, 5.0, "CheckPoint1")
crumble_pit(52, 12, "PitStone")
L.deco(70, TORCH)
lone_crusher(82, -0.3)
L.obj("CheckPoint", 94, 5.0, "CheckPoint2")
crusher_hall(100, 24, [("HallCrusher1", 5, -0.35, 0.0), ("HallCrusher2", 19, -0.35, -0.3)])
cage(136, 4, "Captive1")
L.obj("CheckPoint", 144, 5.0, "CheckPoint3")
fallen_gallery(152, [(4, 24.6), (14, 26.35), (24, 28.05)])
bat_cave(184, 14, "Bat")
L.obj("CheckPoint", 202, 5.0, "CheckPoint4")
raised_captive(208, "Star2")
last_pit(242, "Star3", -0.5)
for c, t in [(270, TORCH), (276, TEAL_CRYSTAL), (282, URN), (288, TORCH)]:
    L.deco(c, t)
L.coin_line(268, 290, 4.6, 2)
finish(L, __file__, emit)
