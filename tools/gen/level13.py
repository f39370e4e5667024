#!/usr/bin/env python3
# Writes assets/levels/level13.tmj, the last forest level before the boss. It brings the
# world's ideas together, each met once more and now back to back: a trap-plank bridge, a
# falling platform, a mill wheel that carries the ball over a pit, a row of rising spikes,
# a cannon plant, a sleeping mushroom with a hedgehog waiting behind it, rising saws and a
# wheel turning against the ball. A falling platform never comes back, so it spans a spiked
# dip with a slope out rather than a bottomless pit: a ball that drops in climbs out.
#   python3 tools/gen/level13.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM, spiked_dip

W = 242
L = Level(13, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, BUSH), (10, ROCK), (15, TUFT), (20, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 18, 4.6)



def plank_bridge(x, n=8):
    """Trap planks over a spiked dip, its last two columns a slope out: a ball that stops on
    the planks drops in and climbs out, though the planks it touched are gone for good."""
    spiked_dip(L, x, n, "PlankSpike")
    for i in range(n - 2):
        L.obj("BridgeTrap", x + 0.5 + i, 3.85, "Plank%d" % i)
    L.coin_line(x + 1, x + n - 1, 4.6)


def falling_platform(x):
    L.deco(x - 3, SIGN)
    spiked_dip(L, x, 12, "DropSpike")
    L.obj("DropSinglePlatform", x + 7.8, 3.75, "Drop")
    L.coin_arc(x - 0.7, x + 7.3, 4.5, 2.3, 4)
    L.coin_arc(x + 7.9, x + 15.9, 4.5, 2.3, 4)


def carry_wheel(x, name):
    L.pit(x, x + 3)
    L.obj("DegirmenDondur", x + 1.5, 3.9, name, Aci=-360.0)
    L.coins([(x + 1.5, 5.8)])


def spike_row(x, n):
    for i in range(n):
        L.obj("InCikDiken", x + 0.5 + i, 4.15, "Spike%d" % i, DefaultDiken=False, KD3sn=True)
    L.coin_line(x + 1, x + n - 1, 4.6)


def plant(x):
    L.obj("CanonPlantEnemy", x, 4.0, "Plant")
    L.coin_arc(x - 6, x, 4.6, 2.5, 4)
    L.obj("StarPickup", x - 2.2, 7.2, "Star1")


def mushroom_and_hedgehog(x):
    L.obj("MushroomEnemy", x, 4.62, "Mushroom")
    L.coin_arc(x - 7, x, 4.6, 2.3, 4)
    L.obj("HedgehogEnemy", x + 12, 4.47, "Hedgehog", isWalk=False)  # waits until it sees the ball


def rising_saws(x):
    for i, sx in enumerate((x, x + 3)):
        hi = L.obj("Marker", sx, 7.7, "Saw%dTop" % i)
        lo = L.obj("Marker", sx, 4.7, "Saw%dBottom" % i)
        L.obj("RotationEnemy", sx, 7.7, "Saw%d" % i, points=[hi, lo], moveSpeed=1.5)
    L.coin_line(x - 1, x + 4, 4.6)
    L.obj("StarPickup", x + 1.5, 5.0, "Star2")


def against_wheel(x):
    L.deco(x - 6, SIGN)
    L.pit(x, x + 3)
    L.obj("DegirmenDondur", x + 1.5, 3.9, "AgainstWheel", Aci=360.0)
    L.coin_arc(x - 3.5, x + 4.5, 4.6, 2.4, 5)
    L.obj("StarPickup", x + 0.5, 7.2, "Star3")


plank_bridge(24)
falling_platform(40)
carry_wheel(62, "Wheel1")
spike_row(94, 8)          # the wheel sets the ball's beat: it meets the spikes while they are down
L.obj("CheckPoint", 108, 5.0, "CheckPoint1")
plant(122)
mushroom_and_hedgehog(142)
L.obj("CheckPoint", 164, 5.0, "CheckPoint2")
rising_saws(183)
against_wheel(200)
for c, t in [(212, MUSHROOM), (218, YELLOW_FLOWER), (224, BUSH)]:
    L.deco(c, t)
L.coin_line(210, 230, 4.6, 2)
L.obj("ExitDoor", 234, 5.25, "Exit")
L.write(__file__, emit)
