#!/usr/bin/env python3
# Writes assets/levels/level33.tmj, a mountain level. Its idea: cold tarns to swim and float
# across. A ball in the water floats and swims but cannot jump, so every tarn's far side is a
# slope it rolls out by; a box dropped in floats, and a ball on a floating box can jump again.
# Shown first in a small tarn with nothing to lose, then with boxes to jump from for a star;
# then piranhas: first under a pier that spans the whole tarn, then under piers with gaps
# (a fall is bitten and thrown out), last under piers stepping up to the third star.
# Hedgehogs wait on the shores between the tarns; three captives wait on the shores, one
# right after the boxes, where the ball comes to rest again.
#   python3 tools/gen/level33.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import SIGN
from levelkit.mountain_lakes import (TarnLevel, TOP, SURFACE, PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER,
                                     FROSTED, mountain_water_look)

W = 340
L = TarnLevel(33, W)
L.flat(0, 2, 10)
L.flat(W - 2, W, 10)


GAP_TARN = 40   # the tarn of the gap piers: three piers and two gaps of seven


def start(x):
    L.obj("StartPosition", x + 3, TOP + 0.65)
    for c, t in [(x + 5, PINE_SMALL), (x + 9, EDELWEISS), (x + 13, FROSTED), (x + 17, SIGN)]:
        L.deco(c, t)
    L.coin_line(x + 6, x + 16, TOP + 0.6)
    L.obj("Pine", x + 7.5, TOP + 1.5, "PineStart")


def first_tarn(x):
    """A small tarn to swim: nothing in it, the slope out in sight."""
    L.tarn(x, x + 8, "FirstTarn")
    L.coin_line(x + 1, x + 6, SURFACE + 0.3)


def shore_cage(x, name):
    """A captive on the shore: land on the cage to break it (a coin arc shows the jump)."""
    L.cage(x + 3.5, TOP, name)
    L.coin_arc(x, x + 7, TOP + 0.6, 2.6, 5)


def shore_hedgehog(x, name, rise=2, top=16):
    """A low hill on the shore, a hedgehog waiting near its far end: hop it as it rolls in."""
    t0, t1 = L.hill(x, rise, top)
    L.hedgehog(t1 - 3, TOP + rise, name)
    L.coin_line(t0 + 1, t0 + 4, TOP + rise + 0.6)
    L.deco(t0 + 6, FROSTED)
    return t1 + rise


def box_tarn(x):
    """A tarn with floating boxes: jump from the shore onto the first, straight off it for
    the first star, down onto the last one and out."""
    L.deco(x - 5, SIGN)
    L.tarn(x, x + 16, "BoxTarn")
    for i in range(4):   # a raft of four: room to land and to jump again
        L.obj("Boxes", x + 4.9 + i, TOP + 1.0, "BoxA%d" % i)
    L.obj("Boxes", x + 12.5, TOP + 1.0, "BoxB")
    L.coin_arc(x - 2.5, x + 6.0, TOP + 0.9, 2.4, 5)
    L.obj("StarPickup", x + 10.0, TOP + 1.9, "Star1")
    L.coin_line(x + 11, x + 14, SURFACE + 0.3)


def pier_over_fish(x):
    """A bank up to a pier that spans a whole tarn: two piranhas swim below, nothing to fall
    through."""
    L.deco(x - 6, SIGN)
    L.slope(x - 4, TOP, TOP + 1)
    L.flat(x - 3, x, TOP + 1)
    L.tarn(x, x + 24, "PierTarn")
    L.pier(x, x + 23, TOP + 1)
    L.coin_line(x - 2, x + 22, TOP + 1.6, 2)
    L.fish(x + 6, "Fish1")
    L.fish(x + 16, "Fish2", right=True)
    L.obj("PierPost", x + 11.5, TOP - 0.1)


def gap_piers(x):
    """Piers with gaps over piranha water: hop each gap; the second star above the second.
    Each gap is seven wide (a ball that falls in is bitten until it has lost its hearts); the
    solution hops the second one near the early end of its window, so a hasty hop falls in
    while a late one still carries. Returns the tarn's right end."""
    L.deco(x - 4, SIGN)
    L.tarn(x, x + GAP_TARN, "GapTarn")
    for x0, x1 in [(x, x + 7), (x + 14, x + 22), (x + 29, x + 39)]:
        L.pier(x0, x1, TOP + 1)
        L.coin_line(x0 + 1, x1 - 1, TOP + 1.6)
    L.coin_arc(x - 3.5, x + 2.5, TOP + 0.6, 2.2, 3)
    L.fish(x + 10.5, "Fish3")
    L.fish(x + 25, "Fish4", right=True)
    L.obj("StarPickup", x + 25, TOP + 3.7, "Star2")
    L.coins([(x + 23.3, TOP + 3.1), (x + 26.7, TOP + 3.1)])
    L.obj("PierPost", x - 0.4, TOP + 0.3)
    return x + GAP_TARN


def step_piers(x):
    """Piers stepping up over a tarn with piranhas, the third star on the high one; a ball
    that falls in is bitten out of the water and swims on."""
    L.deco(x - 3, SIGN)
    L.tarn(x, x + 32, "StepTarn")
    for x0, x1, top in [(x + 2, x + 7, TOP + 1), (x + 10, x + 15, TOP + 2), (x + 18, x + 24, TOP + 3),
                        (x + 27, x + 31, TOP + 2)]:
        L.pier(x0, x1, top)
        L.coin_line(x0 + 1, x1 - 1, top + 0.6)
    L.obj("PierPost", x + 1.6, TOP + 0.3)
    L.fish(x + 8.5, "Fish6")
    L.fish(x + 16.5, "Fish7", right=True)
    L.fish(x + 25.5, "Fish8")
    L.obj("StarPickup", x + 22.5, TOP + 4.0, "Star3")


def last_tarn(x):
    """A last tarn to float across, coins on the water."""
    L.tarn(x, x + 16, "LastTarn")
    L.coin_line(x + 1, x + 14, SURFACE + 0.3, 2)


start(0)
first_tarn(20)
shore_cage(30, "Cage1")
L.deco(41, BOULDER)
end = shore_hedgehog(46, "Hedgehog1")             # 46..66
L.obj("CheckPoint", end + 3, TOP + 1.0, "CheckPoint1")
box_tarn(end + 10)                                 # 76..92
shore_cage(end + 28, "Cage2")                      # the ball comes to rest here after the boxes
L.deco(end + 37, GENTIAN)
pier_over_fish(end + 44)                           # 110..134
end = shore_hedgehog(end + 70, "Hedgehog2")        # 136..156
L.obj("CheckPoint", end + 3, TOP + 1.0, "CheckPoint2")
end = gap_piers(end + 10)                          # 166..206
L.obj("Pine", end + 3, TOP + 1.5, "PineShore")
end = shore_hedgehog(end + 6, "Hedgehog3", rise=3, top=14)    # 212..232
L.obj("CheckPoint", end + 3, TOP + 1.0, "CheckPoint3")
step_piers(end + 9)                                # 241..273
shore_cage(end + 44, "Cage3")
last_tarn(end + 56)                                # 288..304
for c, t in [(end + 75, ICE), (end + 80, EDELWEISS), (end + 86, BOULDER)]:
    L.deco(c, t)
L.coin_line(end + 74, end + 88, TOP + 0.6, 2)
L.obj("MineCart", end + 90, TOP + 0.75, "CartEnd")
L.obj("ExitDoor", end + 96, TOP + 1.25, "Exit")
assert end + 100 <= W, end
mountain_water_look(L)
L.write(__file__, emit)
