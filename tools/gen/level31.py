#!/usr/bin/env python3
# Writes assets/levels/level31.tmj, the fourth mountain level. Its idea: falling stones with
# warnings on the mountain paths. A yellow warning sign wakes over the path as the ball comes
# near; some four seconds later a stone crashes down through it and bursts on the ground.
# First one far ahead, where the ball only watches it fall; then two beyond a rock step, where
# a ball that hops up soon after it stops meets a stone and one that waits for both crashes
# goes safely; then rows of warnings that fall behind a ball that keeps rolling, over flat ground, up a
# climb with a hedgehog on top, and before a chasm seven wide; a captive waits in a cage.
#   python3 tools/gen/level31.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM
from levelkit.mountain import start, warned_pit
from levelkit import ground_on_layer8
from levelkit.mountain_paths import stone_warning

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT

# How near the ball must come for a warning to wake: within ROLL_ON the stone falls well
# behind a ball that keeps rolling. Beyond each rock step two warnings crash one after the
# other; their reaches are tuned (on the solution's run, the wake being checked every 20
# frames) so that a ball hopping up the step from 0.6 to 1.2 s after coming to rest against
# the first step, or 0.8 to 1.4 s at the second, meets a stone, and one that waits 1.5 s or
# more (the solution waits 2) goes safely.
ROLL_ON = 15
STEP1_REACH = (18.3, 16.4)
STEP2_REACH = (15.0, 13.1)

W = 350
L = Level(31, W)
start(L, [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED)])


def hedgehog(x, h, name):
    """A hedgehog waiting (isWalk false) on ground of height h until it sees the ball."""
    L.obj("HedgehogEnemy", x, h + 0.47, name, isWalk=False)


def first_stone(x):
    """A warning far ahead over open ground: the ball sees the stone crash and burst."""
    L.deco(x - 12, SIGN)
    stone_warning(L, x, 4, "FirstWarning", 30)
    L.coin_line(x - 8, x + 4, 4.6)
    L.deco(x + 3, BOULDER)


def step_wait(x, name, reaches, star=None):
    """A rock step one high that stops the rolling ball; two warnings just beyond it, 2 and
    4 units on, that crash one after the other. Hop up once both stones have burst.
    Returns the step's right end."""
    L.flat(x, x + 12, 5)
    L.slope(x + 12, 5, 4)
    stone_warning(L, x + 2.5, 5, name + "A", reaches[0])
    stone_warning(L, x + 4.5, 5, name + "B", reaches[1])
    L.coins([(x - 1.5, 4.6), (x - 0.5, 5.6), (x + 0.5, 6.2)])
    L.coin_line(x + 4, x + 10, 5.6)
    if star:
        L.obj("StarPickup", x + 1.3, 6.3, star)    # at the top of the hop up the step
    return x + 13


def rain(x, n, ground, prefix, gap=5):
    """A row of warnings over the path, each falling behind a ball that keeps rolling."""
    for i in range(n):
        stone_warning(L, x + i * gap, ground, "%s%d" % (prefix, i), ROLL_ON)
    L.coin_line(x - 1, x + (n - 1) * gap + 1, ground + 0.6)


def hedgehog_hill(x, rise, top, name, warnings=0):
    """A hill with a hedgehog waiting near the far end of its top; a row of warnings on the
    top falls behind the climbing ball, so hop the hedgehog without stopping."""
    t0 = L.slope(x, 4, 4 + rise)
    L.flat(t0, t0 + top, 4 + rise)
    L.slope(t0 + top, 4 + rise, 4)
    hedgehog(t0 + top - 3, 4 + rise, name)
    L.coin_line(t0 + 1, t0 + 4, 4.6 + rise)
    if warnings:
        rain(t0 + 2, warnings, 4 + rise, name + "Rain", gap=4)
    return t0 + top + rise


def cage(x, name):
    """A captive's cage on the path: the ball comes to rest against it; hop onto it."""
    L.obj("CaptiveCage", x, 4.85, name)
    L.coins([(x - 2, 4.6), (x - 1, 5.8), (x, 6.6), (x + 1, 5.8)])


first_stone(34)
end = step_wait(52, "StepWarning1", STEP1_REACH, star="Star1")
L.obj("CheckPoint", end + 8, 5.0, "CheckPoint1")
L.deco(end + 12, SIGN)
rain(end + 18, 4, 4, "Rain1")
end = hedgehog_hill(end + 40, 2, 16, "Hedgehog1")
warned_pit(L, end + 8, 4, star="Star2")
L.obj("Pine", end + 18, 5.5, "PineMid")
L.obj("CheckPoint", end + 24, 5.0, "CheckPoint2")
cage(end + 34, "Captive1")
L.obj("MineCart", end + 42, 4.75, "Cart")
end = hedgehog_hill(end + 50, 3, 20, "Hedgehog2", warnings=3)
L.obj("CheckPoint", end + 8, 5.0, "CheckPoint3")
end = step_wait(end + 16, "StepWarning2", STEP2_REACH, star="Star3")
rain(end + 6, 3, 4, "Rain2")
# The last chasm is seven wide, its far rim where an eight would end: the stones falling behind
# the ball leave no time to stop and look. Its hop wins some 19 frames; the solution's hop sits
# near their early end, so a hasty hop falls short while a late one still carries: the careless
# runs fall on one side only, and a clumsier thumb loses a few more of them, not all at once.
warned_pit(L, end + 23, 7)
L.obj("CheckPoint", end + 32, 5.0, "CheckPoint4")
end = hedgehog_hill(end + 34, 2, 14, "Hedgehog3")
for c, t in [(end + 4, PINE_SMALL), (end + 8, ICE), (end + 13, EDELWEISS), (end + 18, BOULDER)]:
    L.deco(c, t)
L.coin_line(end + 3, end + 19, 4.6, 2)
rain(end + 26, 3, 4, "Rain3")   # the last stones fall behind the ball rolling to the door
L.obj("MineCart", W - 14, 4.75, "CartEnd")
L.obj("ExitDoor", W - 8, 5.25, "Exit")
L.write(__file__, ground_on_layer8(emit), music="audio/music_mountain.wav", background="peaks", tileset="mountain")
