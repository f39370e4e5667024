#!/usr/bin/env python3
# Writes assets/levels/level11.tmj. Its idea: traps that move in the open. Saws that rise
# and fall across the way (go under while they are up), a saw running to and fro along
# the ground (hop it), crushers that pound down (pass while they are up) and stones
# spinning on a handle just above a rolling ball (keep low: a hop there meets them). Every trap keeps its own beat from the start of the level, so a
# ball can wait out of reach and go when the way is clear. First one of each where a hit
# costs a heart and nothing more, then over pits, then in rows.
#   python3 tools/gen/level11.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM

W = 218
L = Level(11, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, BUSH), (9, ROCK), (14, TUFT), (20, SIGN)]:
    L.deco(c, t)
L.coin_line(7, 18, 4.6)

SAW_LOW = 4.7    # a saw's centre when it touches the ground at y 4 (radius 0.66)


def rising_saw(x, name, top=7.7, leg=1.5):
    """A saw going up and down across the way, `leg` seconds each way, starting at the top."""
    hi = L.obj("Marker", x, top, name + "Top")
    lo = L.obj("Marker", x, SAW_LOW, name + "Bottom")
    L.obj("RotationEnemy", x, top, name, points=[hi, lo], moveSpeed=leg)


def running_saw(x0, x1, name, leg=2.0):
    """A saw running along the ground between x0 and x1, starting at x0."""
    a = L.obj("Marker", x0, SAW_LOW, name + "A")
    b = L.obj("Marker", x1, SAW_LOW, name + "B")
    L.obj("RotationEnemy", x0, SAW_LOW, name, points=[a, b], moveSpeed=leg)


def crusher(x, name, low=4.75, high=8.0, beat=1.2):
    """A spiked stone block that pounds down to the ground and rises again."""
    L.obj("UpAndDownFixedEnemy", x, high, name, OdunUfakAgizli=False, TasDikenli_Kahverengi=True,
          IlerlemeMesafesi=low - high, IlerlemeHizi=beat)  # the block's travel is local to where it hangs


rising_saw(30, "Saw1")
L.coins([(30, 4.6)])
running_saw(44, 52, "RunSaw1")
L.coin_arc(40, 48, 4.6, 2.4, 5)
L.obj("StarPickup", 44, 7.2, "Star1")
L.obj("CheckPoint", 60, 5.0, "CheckPoint1")
crusher(70, "Crusher1")
L.coins([(70, 4.6)])
L.pit(80, 85)
L.coin_arc(79, 86, 4.6, 2.4, 5)
rising_saw(102, "Saw2")
rising_saw(105, "Saw3")
L.coin_line(101, 106, 4.6)
L.obj("StarPickup", 103.5, 5.0, "Star2")
L.obj("CheckPoint", 114, 5.0, "CheckPoint2")
L.obj("RotationFixedEnemy", 126, 6.5, "Stones1")   # lowest stone 0.3 above a rolling ball
L.coin_line(124, 128, 4.6)
L.obj("CheckPoint", 150, 5.0, "CheckPoint3")
running_saw(160, 170, "RunSaw2")
L.coin_arc(156, 164, 4.6, 2.4, 5)
crusher(178, "Crusher3")
crusher(182, "Crusher4")
L.obj("StarPickup", 180, 5.0, "Star3")
L.coin_line(186, 206, 4.6, 2)
L.obj("ExitDoor", 210, 5.25, "Exit")
L.write(__file__, emit)
