#!/usr/bin/env python3
# Writes assets/levels/level21.tmj, the first level of the temple caves. Its idea: the temple's
# stone heads guard its halls. A head fires two stakes from its eyes and a seed from its mouth
# every 2.5 s straight ahead: set high in a wall, it fires over a rolling ball (roll on, do not
# jump); standing low on the floor, it fires at the ball's height (hop the shots, then the head).
# Levers open the stone doors of the halls, and captive balls wait in cages to be freed by a
# landing on top. First a high head over open floor, then a low one, then a lever and its door,
# the cages, and last a low head across a pit behind a second door.
#   python3 tools/gen/level21.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change); START_X=<x> moves the start (screenshots).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.

from generated import emit
from levelkit import Level, Ref
from levelkit.temple import TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, MOSS, SIGN, URN, start, finish

W, H = 276, 16
L = Level(21, W, H)
start(L)
HEAD_HIGH = 6.15           # a head's centre where its shots pass over a rolling ball
HEAD_LOW = 4.8             # a head standing on the floor: its shots meet a rolling ball


def head(x, y, name):
    """A stone head facing left (the way the ball comes from)."""
    L.obj("TempleShootingEnemy", x, y, name)


def hanging_wall(x0, x1, bottom):
    """Rock hanging from the roof down to `bottom`: the ball passes under it."""
    L.block(x0, x1, H, bottom)


def intro(x):
    for c, t in [(x + 5, TORCH), (x + 9, VIOLET_CRYSTAL), (x + 13, TORCH), (x + 16, MOSS), (x + 19, SIGN)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 18, 4.6)


def high_head(x):
    """A head under the lip of a hanging wall fires over the floor: roll under its shots. The
    wall reaches over the head, which hangs from it rather than beside it."""
    hanging_wall(x + 9, x + 14, 7)
    L.obj("TempleTorch", x + 12, 9.6)
    head(x + 9.6, HEAD_HIGH, "HighHead")
    L.coin_line(x + 1, x + 16, 4.6)
    for c, t in [(x + 3, TORCH), (x + 17, TEAL_CRYSTAL)]:
        L.deco(c, t)


def jump_arc(x0, y0, n=6):
    """Coins along the flight of a ball leaving a ledge at (x0, y0) at full speed."""
    L.coins([(x0 + 5.78 * t, y0 + 7.0 * t - 4.9 * t * t) for t in [0.2 + 0.22 * i for i in range(n)]])


def low_head(x):
    """A head standing on the floor fires at the ball's height. A stone pillar in front of it
    takes its shots: climb the pillar, then jump over the shots and the head from its top.
    The first star crowns that jump."""
    L.deco(x - 4, SIGN)
    L.flat(x + 1, x + 5, 6)
    L.coin_arc(x - 2.5, x + 1.5, 4.6, 2.8, 4)
    head(x + 8.5, HEAD_LOW, "LowHead")
    jump_arc(x + 4.6, 6.6)
    L.obj("StarPickup", x + 8.5, 8.9, "Star1")
    for c, t in [(x, TORCH), (x + 16, VIOLET_CRYSTAL)]:
        L.deco(c, t)


def lever_door(x, name):
    """A lever the ball knocks over opens the stone door in the hanging wall ahead."""
    L.obj("KapiKol", x, 4.1, name + "Lever")
    door = L.obj("DoorLeaf", x + 5.5, 4.97, name + "Door")
    shut = L.obj("Marker", x + 5.5, 4.97)
    opened = L.obj("Marker", x + 5.5, 7.3)
    L.obj("PhysicsDoor", x + 0.6, 4.85, name + "DoorArea", PhysicsDoors=Ref(door), UpDownLimits=[opened, shut])
    hanging_wall(x + 5, x + 6, 6)
    L.obj("GlowCrystal", x + 5.5, 8.8)
    L.coin_line(x - 4, x - 1, 4.6)
    L.deco(x - 2, TORCH)
    L.deco(x + 3, TORCH)


def cages(x):
    """Two captives: land on a cage to break it. One on the floor, one up on a raised floor
    with the second star over the jump that lands on it."""
    L.obj("CaptiveCage", x + 4, 4.85, "Captive1")
    L.coin_arc(x - 2.2, x + 3.2, 4.6, 2.3, 4)
    L.flat(x + 10, x + 12, 5)
    L.flat(x + 12, x + 28, 6)
    L.coin_line(x + 8, x + 10, 4.6)
    L.coins([(x + 12, 7.0), (x + 13, 7.6), (x + 15, 7.6), (x + 16, 7.0)])
    L.obj("CaptiveCage", x + 25, 6.85, "Captive2")
    L.coins([(x + 20, 8.4), (x + 21, 8.8), (x + 23, 8.8), (x + 24, 8.4)])
    L.obj("StarPickup", x + 22, 9.1, "Star2")
    for c, t in [(x + 1, GLOW_MUSHROOM), (x + 8, URN), (x + 14, TORCH), (x + 20, TEAL_CRYSTAL)]:
        L.deco(c, t)


def pit_head(x):
    """Behind the second door a low head fires across a pit from its far side: from the
    pillar on the near side jump the pit and the head. The third star sits over the pit."""
    L.deco(x - 2, SIGN)
    L.flat(x, x + 4, 6)
    L.coin_arc(x - 3.5, x + 0.5, 4.6, 2.8, 4)
    L.pit(x + 4, x + 8)
    L.obj("StarPickup", x + 7.5, 8.9, "Star3")
    head(x + 9.5, HEAD_LOW, "PitHead")
    jump_arc(x + 3.6, 6.6)
    L.deco(x + 17, TORCH)


intro(0)
high_head(22)
L.obj("CheckPoint", 44, 5.0, "CheckPoint1")
low_head(50)
lever_door(80, "First")
L.obj("CheckPoint", 96, 5.0, "CheckPoint2")
cages(104)
high_head(138)
L.obj("CheckPoint", 156, 5.0, "CheckPoint3")
lever_door(164, "Second")
pit_head(180)
high_head(202)
for c, t in [(229, TORCH), (236, VIOLET_CRYSTAL), (243, TEAL_CRYSTAL), (250, TORCH), (256, URN)]:
    L.deco(c, t)
L.coin_line(230, 256, 4.6, 2)
finish(L, __file__, emit)
