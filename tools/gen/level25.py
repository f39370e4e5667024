#!/usr/bin/env python3
# Writes assets/levels/level25.tmj, the fifth level of the temple caves. Its idea: the temple's
# swinging stones. A stone bar hung under the rock swings down across the way and up again on
# a steady beat: lying flat it passes over a rolling ball, standing it blocks the way (roll
# under it while it is up, or wait out of its reach). A bar set low in a slot of the floor
# turns without rest (jump it), and saws roll to and fro along the floor (jump them). Then the
# stones together with the cave's centipedes and a stone head: a hall of two swinging bars, a
# captive, a low bar turning in a pit, a saw under a head's line of fire, two saws out of step,
# and a last low hall with a swinging bar and a centipede's hole under its roof.
#   python3 tools/gen/level25.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change); START_X=<x> moves the start (screenshots).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
import json
import os

from generated import emit
from levelkit import Level
from levelkit.temple import TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, MOSS, SIGN, URN, start, finish

W, H = 292, 16
L = Level(25, W, H)
start(L)
BAR_HUB = 6.3              # a hung bar: flat, its underside (5.99) passes over a rolling ball
LOW_HUB = 4.0              # a bar turning in a slot: its ends reach 5.4, a jump clears them


def swinging_bar(x, name, seconds):
    """A stone bar hung at x that swings from flat to upright and back, `seconds` each way,
    from the start of the level: it blocks a rolling ball only while it stands near upright."""
    L.obj("RotationFixedEnemy", x, BAR_HUB, name, UcluKahverengiTas=False, GriSilindir=True,
          SurekliDonsun=False, Aci=90.0, DonmeHizi=seconds, DonmeModu="InOutSine")


def turning_bar(x, name, seconds=3.0):
    """A stone bar turning without rest about a hub at floor height, a turn every `seconds`."""
    L.obj("RotationFixedEnemy", x, LOW_HUB, name, UcluKahverengiTas=False, GriSilindir=True,
          SurekliDonsun=True, Aci=-360.0, DonmeHizi=seconds, DonmeModu="Linear")


def hung_bar(x, name, seconds):
    """A swinging bar under a block of rock that holds it; coins under it show the way on."""
    L.block(x - 1, x + 2, H, 8)
    L.obj("TempleTorch", x + 0.5, 9.9)
    swinging_bar(x + 0.5, name, seconds)
    L.coin_line(x - 3, x + 4, 4.6)


def slot_bar(x, name, star=None):
    """A bar turning in a slot three wide and two deep: jump it, the star crowns the jump."""
    L.flat(x, x + 3, 2)
    turning_bar(x + 1.5, name)
    L.coin_arc(x - 4, x + 7, 4.6, 2.4, 6)
    if star:
        L.obj("StarPickup", x + 1.5, 7.2, star)


def saw(x0, x1, name, seconds=2.5):
    """A saw rolling to and fro along the floor between x0 and x1: jump it."""
    a = L.obj("Marker", x0, 4.66)
    b = L.obj("Marker", x1, 4.66)
    L.obj("RotationEnemy", x0, 4.66, name, points=[a, b], moveSpeed=seconds)


def centipede(x, name):
    """A centipede in a hole: it strikes up as the ball comes within 5 units: jump it."""
    L.obj("CentipedeEnemy", x, 4, name, attackDikey=True, isSeePlayerAttack=True)
    L.coin_arc(x - 5, x + 4, 4.6, 2.3, 5)


def intro(x):
    for c, t in [(x + 5, TORCH), (x + 9, VIOLET_CRYSTAL), (x + 13, TORCH), (x + 16, MOSS), (x + 19, SIGN)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 18, 4.6)


def bar_hall(x, length, bars, name):
    """A low hall from x to x + length (roof at y 8) with swinging bars at the given offsets."""
    L.block(x, x + length, H, 8)
    for i, (dx, seconds) in enumerate(bars):
        swinging_bar(x + dx, "%s%d" % (name, i + 1), seconds)
    for k in range(1, length // 8 + 1):
        L.obj("TempleTorch", x + length * k / (length // 8 + 1), 9.9)
    L.coin_line(x + 1, x + length - 1, 4.6, 1.5)
    L.deco(x - 2, TORCH)
    L.deco(x + length + 1, TORCH)


def pit_bar(x, name, star):
    """A pit four wide with a bar turning over its middle: one jump clears both."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 4)
    turning_bar(x + 2, name)
    L.coin_arc(x - 4, x + 7, 4.6, 2.4, 6)
    L.obj("StarPickup", x + 1.8, 7.2, star)


def saw_under_head(x, name):
    """A head under a hanging wall fires over the floor; a saw rolls to and fro under its line
    of fire: jump the saw between two of its shots."""
    L.block(x + 14, x + 18, H, 7)
    L.obj("TempleTorch", x + 16, 9.6)
    L.obj("TempleShootingEnemy", x + 13.6, 6.15, name + "Head")
    saw(x + 3, x + 9, name + "Saw")
    L.coin_line(x + 10, x + 18, 4.6)
    L.deco(x - 1, TORCH)


def cage(x, name):
    """A captive: land on its cage, jumping about 6 units before it."""
    L.obj("CaptiveCage", x, 4.85, name)
    L.coin_arc(x - 6.2, x - 0.5, 4.6, 2.3, 4)
    L.deco(x + 3, GLOW_MUSHROOM)


def two_saws(x, name):
    """Two saws rolling to and fro one after the other, out of step: jump each in turn."""
    saw(x + 2, x + 8, name + "1", 2.5)
    saw(x + 16, x + 10, name + "2", 2.0)
    L.coin_arc(x - 1, x + 6, 4.6, 2.3, 4)
    L.coin_arc(x + 8, x + 15, 4.6, 2.3, 4)
    L.deco(x + 9, TORCH)


def bar_over_centipede(x, name, beat, star):
    """A hall with a low roof: a swinging bar near its start, a centipede's hole further in.
    Roll under the bar while it lies flat, then jump the centipede under the roof (a jump
    into the bar would meet it); the star sits in that jump's arc."""
    L.block(x, x + 22, H, 8)
    swinging_bar(x + 4, name + "Bar", beat)
    L.obj("CentipedeEnemy", x + 16, 4, name + "Centipede", attackDikey=True, isSeePlayerAttack=True)
    L.coin_line(x + 1, x + 9, 4.6)
    L.coin_arc(x + 11, x + 20, 4.6, 2.0, 5)
    L.obj("StarPickup", x + 15.5, 6.7, star)
    for k in (1, 2):
        L.obj("TempleTorch", x + 22 * k / 3, 9.9)
    L.deco(x - 2, TORCH)
    L.deco(x + 23, TORCH)


# The swinging bars' beats (seconds each way) are chosen so that a ball rolling on at full
# speed meets each of them flat; a player who comes later sees the beat and waits.
BEATS = json.loads(os.environ.get("BEATS", "null")) or {
    "FirstBar": 2.635, "Hall1": 2.226, "Hall2": 2.42, "LastHall": 2.27}

intro(0)
hung_bar(28, "FirstBar", BEATS["FirstBar"])
L.obj("CheckPoint", 40, 5.0, "CheckPoint1")
slot_bar(48, "FirstLowBar", "Star1")
L.deco(56, URN)
saw(62, 70, "FirstSaw")
L.coin_arc(58, 67, 4.6, 2.3, 5)
centipede(80, "FirstCentipede")
L.obj("CheckPoint", 88, 5.0, "CheckPoint2")
bar_hall(96, 20, [(5, BEATS["Hall1"]), (14, BEATS["Hall2"])], "Hall")
centipede(124, "HallCentipede")
cage(136, "Captive1")
L.obj("CheckPoint", 144, 5.0, "CheckPoint3")
pit_bar(154, "PitBar", "Star2")
saw_under_head(166, "Lane")
slot_bar(190, "SecondLowBar")
two_saws(200, "PairSaw")
L.obj("CheckPoint", 224, 5.0, "CheckPoint4")
bar_over_centipede(232, "LastHall", BEATS["LastHall"], "Star3")
for c, t in [(258, TORCH), (264, VIOLET_CRYSTAL), (270, TEAL_CRYSTAL), (276, URN)]:
    L.deco(c, t)
L.coin_line(258, 276, 4.6, 3)
finish(L, __file__, emit)
