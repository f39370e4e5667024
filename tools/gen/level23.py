#!/usr/bin/env python3
# Writes assets/levels/level23.tmj, the third level of the temple caves. Its idea: the temple's
# turning stones. Four grey stones spin round a hub without rest. Hung high in a carved hall,
# their lowest stone passes over a rolling ball (roll on, do not jump into them); set low in a
# slot of the floor, they reach up past a rolling ball (jump them: their whole circle is
# cleared by a jump, whatever their angle). First a high wheel over open floor, then a low one,
# then a hall shut by a stone door whose lever lies before it, with a wheel inside and a
# captive past it, a low wheel in a pit, a second hall with high and low wheels, and last a
# long hall with two high wheels turning opposite ways and a low wheel waiting past its end.
#   python3 tools/gen/level23.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change); START_X=<x> moves the start (screenshots).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.

from generated import emit
from levelkit import Level, Ref
from levelkit.temple import TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, MOSS, SIGN, URN, start, finish

W, H = 278, 16
L = Level(23, W, H)
start(L)
WHEEL_HIGH = 6.5     # the hub of a wheel whose lowest stone (reach 1.21) passes over a rolling ball
WHEEL_LOW = 4.4      # the hub of a wheel in the floor: its top stone reaches 5.6, a jump clears it


def wheel(x, y, name, seconds=4.0, clockwise=True):
    """Four grey stones spinning round a hub, a full turn every `seconds`."""
    L.obj("RotationFixedEnemy", x, y, name, UcluKahverengiTas=False, DortluGriTas=True,
          Aci=-360.0 if clockwise else 360.0, DonmeHizi=seconds)


def hall_roof(x0, x1, bottom=8):
    """The carved roof of a hall; torches on its rock."""
    L.block(x0, x1, H, bottom)
    L.obj("TempleTorch", (x0 + x1) / 2, bottom + 1.9)


def high_wheel(x, name):
    """A wheel hung from a hall's roof: roll under it."""
    hall_roof(x - 4, x + 4)
    wheel(x, WHEEL_HIGH, name)
    L.coin_line(x - 3, x + 3, 4.6)
    L.deco(x - 6, TORCH)
    L.deco(x + 6, TEAL_CRYSTAL)


def low_wheel(x, name, star=None):
    """A wheel in a slot of the floor: jump it, about 6 units before; a star crowns the jump."""
    wheel(x, WHEEL_LOW, name, clockwise=False)
    L.coin_arc(x - 5, x + 4, 4.6, 2.4, 6)
    if star:
        L.obj("StarPickup", x - 0.5, 7.1, star)


def lever_door(x, name):
    """A lever the ball knocks over opens the stone door in the hanging wall ahead."""
    L.obj("KapiKol", x, 4.1, name + "Lever")
    door = L.obj("DoorLeaf", x + 5.5, 4.97, name + "Door")
    shut = L.obj("Marker", x + 5.5, 4.97)
    opened = L.obj("Marker", x + 5.5, 7.3)
    L.obj("PhysicsDoor", x + 0.6, 4.85, name + "DoorArea", PhysicsDoors=Ref(door), UpDownLimits=[opened, shut])
    L.block(x + 5, x + 6, H, 6)
    L.obj("GlowCrystal", x + 5.5, 8.8)
    L.coin_line(x - 4, x - 1, 4.6)
    L.deco(x - 2, TORCH)
    L.deco(x + 3, TORCH)


def long_hall_then_wheel(x, length, name, star):
    """A long low hall from x to x + length with a high wheel at each third; a low wheel turns
    8 units past its end, so the jump over it starts clear of the rock."""
    L.block(x, x + length, H, 8)
    for k in (1, 2):
        wheel(x + length * k / 3, WHEEL_HIGH, name + "High%d" % k, seconds=3.0, clockwise=k == 1)
    L.obj("TempleTorch", x + length / 2, 9.9)
    L.coin_line(x + 1, x + length - 1, 4.6)
    L.deco(x - 2, TORCH)
    low_wheel(x + length + 8, name + "Wheel", star)


def intro(x):
    for c, t in [(x + 5, TORCH), (x + 9, VIOLET_CRYSTAL), (x + 13, TORCH), (x + 16, MOSS), (x + 19, SIGN)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 18, 4.6)


def pit_wheel(x, name, star):
    """A wheel turning in a pit four wide: one jump clears the pit and the wheel; the star
    sits over the pit."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 4)
    wheel(x + 2, WHEEL_LOW, name, seconds=3.0)
    L.coin_arc(x - 4, x + 6, 4.6, 2.4, 6)
    L.obj("StarPickup", x + 1.5, 7.1, star)


def cage(x, name):
    """A captive: land on its cage, jumping about 6 units before it."""
    L.obj("CaptiveCage", x, 4.85, name)
    L.coin_arc(x - 6.2, x - 0.5, 4.6, 2.3, 4)
    L.deco(x + 3, GLOW_MUSHROOM)


intro(0)
high_wheel(30, "FirstHighWheel")
L.obj("CheckPoint", 44, 5.0, "CheckPoint1")
low_wheel(58, "FirstLowWheel", "Star1")
L.deco(66, URN)
lever_door(76, "First")
high_wheel(92, "HallWheel")
cage(106, "Captive1")
L.obj("CheckPoint", 116, 5.0, "CheckPoint2")
pit_wheel(128, "PitWheel", "Star2")
low_wheel(146, "SecondLowWheel")
L.obj("CheckPoint", 156, 5.0, "CheckPoint3")
lever_door(164, "Second")
high_wheel(180, "LastHighWheel")
low_wheel(194, "LastLowWheel")
L.coin_line(204, 214, 4.6, 2)
long_hall_then_wheel(218, 14, "LastHall", "Star3")
for c, t in [(214, VIOLET_CRYSTAL), (250, URN), (256, TORCH), (262, TEAL_CRYSTAL)]:
    L.deco(c, t)
L.coin_line(247, 262, 4.6, 3)
finish(L, __file__, emit)
