#!/usr/bin/env python3
# Writes assets/levels/level35.tmj, a mountain level. Its idea: scaffolds and lifts on
# cliffs. Lifts the ball starts with a lever carry it up the cliff faces from one scaffold
# ledge to the next; on the ledges snails pace their pens and turtles wait, spiked stones pound
# down on a beat, a falling platform holds a star over a drop, the last scaffold ends over a
# chasm, and a tipping bridge throws the ball down the last dip. Two climbs up, then the long
# way down.
#   python3 tools/gen/level35.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN
from levelkit.mountain_lakes import PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED
from levelkit.mountain_mine import lever_lift, crusher, pen, mountain_lift_look, mine_start

W, TOP = 299, 4
L = Level(35, W)
L.flat(0, 2, 14)
L.flat(W - 2, W, 14)

# Each stone's beat puts the top of its stroke where the solution's ball passes under it
# (the time it passes, measured on that run: the ball leaves a cage at rest just before).
CRUSHERS = {"Crusher1": 1.1375, "Crusher2": 1.2386, "Crusher3": 1.1843, "Crusher4": 1.21}


def start(x):
    mine_start(L, x, TOP, [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED), (18, SIGN)])


def climb(x, ground, rise, name):
    """A lever and the lift it starts, up a cliff face `rise` high; a coin column shows it."""
    L.deco(x - 3, SIGN)
    cliff = lever_lift(L, x, ground, rise, name)
    mountain_lift_look(L, name)          # the mine lift floor, not the forest platform
    L.coins([(x + 3.5, ground + 1.0 + i) for i in range(rise)])
    return cliff


def first_ledge(x, top):
    """The first scaffold ledge: a snail paces its pen (the first star over the hop across
    it), a captive, then a stone pounding the ledge."""
    L.obj("Scaffold", x + 3, top + 3.0, "ScaffoldLow")
    pen(L, x + 8, x + 14, top, "SnailEnemy", "Snail1")
    L.coin_arc(x + 5, x + 17, top + 1.2, 2.6, 6)
    L.obj("StarPickup", x + 11.5, top + 3.3, "Star1")
    L.obj("CaptiveCage", x + 23, top + 0.85, "Cage1")
    L.coin_arc(x + 19.5, x + 26.5, top + 0.6, 2.6, 5)
    crusher(L, x + 32, top, "Crusher1", CRUSHERS["Crusher1"])
    L.coins([(x + 32, top + 0.6)])


def falling_star(x, top):
    """A falling platform high over the ledge with the second star above its right end: hop
    onto it and straight off again; it drops a moment after the ball lands, onto the ledge
    below. The star lies in the middle of every hop off it, early or late (1.5 units on, a
    hasty hop from a ball still bouncing on the platform passed over it), and low enough for
    a jump from the ledge once the platform has gone."""
    L.obj("DropSinglePlatform", x, top + 1.73, "StarPlatform")
    L.obj("StarPickup", x + 1.0, top + 3.65, "Star2")
    L.coin_arc(x - 6, x, top + 0.6, 2.9, 4)


def high_ledge(x, top):
    """The high scaffold: a turtle waits on it (hop it), a captive, a second pounding stone,
    and the third star over the jump off its end."""
    L.obj("Scaffold", x + 4, top + 3.0, "ScaffoldHigh")
    L.obj("TurtleEnemy", x + 10, top + 0.56, "Turtle1", isWait=True)
    L.coin_arc(x + 6, x + 14, top + 0.6, 2.4, 5)
    L.obj("CaptiveCage", x + 21, top + 0.85, "Cage2")
    L.coin_arc(x + 17.5, x + 24.5, top + 0.6, 2.6, 5)
    crusher(L, x + 30, top, "Crusher2", CRUSHERS["Crusher2"])
    L.coins([(x + 30, top + 0.6)])


def last_ledge(x, top):
    """The last scaffold, both things at once: a snail's pen, then two stones pounding one
    after the other, and the scaffold's end over a chasm."""
    L.obj("Scaffold", x + 2, top + 3.0, "ScaffoldLast")
    pen(L, x + 7, x + 13, top, "SnailEnemy", "Snail2")
    L.coin_arc(x + 4, x + 16, top + 1.2, 2.6, 6)
    L.obj("CheckPoint", x + 17, top + 1.0, "CheckPoint4")   # before the stones and the chasm
    crusher(L, x + 22, top, "Crusher3", CRUSHERS["Crusher3"])
    crusher(L, x + 28, top, "Crusher4", CRUSHERS["Crusher4"])
    L.coin_line(x + 20, x + 30, top + 0.6, 2)


def scaffold_gap(x, top):
    """The last scaffold ends over a chasm 8 wide to a rock ledge as high: the hardest jump of
    the level, taken at full speed from the last unit before the edge (its window is about 10
    frames, and the hops before it shift when the ball gets there). The far ledge is long
    enough for a ball stopped on it to roll back and jump the chasm the other way (a slope
    straight after the edge throws a ball rolling up it over the chasm before it can jump).
    Returns the column past the far ledge."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 8)
    L.flat(x + 8, x + 17, top)
    L.coin_arc(x - 1, x + 9, top + 0.6, 2.4, 5)
    return x + 17


start(0)
cliff = climb(24, TOP, 4, "Lift1")                 # up to the first ledge, top 8
L.flat(cliff, cliff + 40, TOP + 4)
first_ledge(cliff, TOP + 4)
L.obj("CheckPoint", cliff + 37, TOP + 5.0, "CheckPoint1")
x = cliff + 40
L.flat(x, x + 20, TOP + 4)
falling_star(x + 7.5, TOP + 4)                      # the hop onto it lands well clear of its left end
cliff = climb(x + 18, TOP + 4, 4, "Lift2")         # up to the high ledge, top 12
L.flat(cliff, cliff + 38, TOP + 8)
high_ledge(cliff, TOP + 8)
L.obj("CheckPoint", cliff + 36, TOP + 9.0, "CheckPoint2")
x = L.slope(cliff + 38, TOP + 8, TOP)              # the long way down
L.obj("StarPickup", cliff + 41, TOP + 10.2, "Star3")
L.flat(x, x + 14, TOP)
L.obj("CaptiveCage", x + 10, TOP + 0.85, "Cage3")
L.coin_arc(x + 6.5, x + 13.5, TOP + 0.6, 2.6, 5)
L.obj("CheckPoint", x + 16, TOP + 1.0, "CheckPoint3")
L.obj("Scaffold", x + 22, TOP + 3.0, "ScaffoldFoot")
L.obj("TurtleEnemy", x + 28, TOP + 0.56, "Turtle2", isWait=True)   # at the cliffs' foot: a turtle, a pen
L.coin_arc(x + 24, x + 32, TOP + 0.6, 2.4, 5)
pen(L, x + 40, x + 46, TOP, "SnailEnemy", "Snail3")
L.coin_arc(x + 37, x + 49, TOP + 1.2, 2.6, 6)
cliff = climb(x + 58, TOP, 4, "Lift3")             # up once more, top 8
L.flat(cliff, cliff + 36, TOP + 4)
last_ledge(cliff, TOP + 4)
x = scaffold_gap(cliff + 36, TOP + 4)
x = L.slope(x, TOP + 4, TOP)
L.flat(x, x + 4, TOP)
L.deco(x + 2, SIGN)
L.flat(x + 4, x + 6, TOP - 1)                      # a shallow dip under the tipping bridge
L.obj("HareketliUfakKopru", x + 4, TOP - 0.15, "TippingBridge")
L.coin_line(x + 8, x + 28, TOP + 0.6, 2)
for c, t in [(x + 10, ICE), (x + 18, GENTIAN), (x + 24, BOULDER), (x + 28, PINE_SMALL)]:
    L.deco(c, t)
L.obj("MineCart", x + 30, TOP + 0.75, "CartEnd")
L.obj("ExitDoor", x + 36, TOP + 1.25, "Exit")
assert x + 40 <= W, x
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
