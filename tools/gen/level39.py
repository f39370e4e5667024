#!/usr/bin/env python3
# Writes assets/levels/level39.tmj, the last level before the digger's arena and the hardest
# of the mountain. Its idea: the climb to the digger's mine, everything the mountain has
# taught in its hardest forms, one after another with a checkpoint before each: a lever
# gate with a captive behind it; a rope bridge (over a spiked dip, as both are) under a crusher; a mushroom over a chasm onto
# a shelf with two hedgehogs whose lever opens the gate at its foot; a lake straight onto a
# bridge under a crusher; two throws up to the highest shelf, a row of falling stones, a captive and a
# chasm eight wide; and last a long shelf over a chasm with two hedgehogs, its gate, a lake, the last
# captive and the longest chasm of the mountain. The two chasms are where a careless thumb loses.
#   python3 tools/gen/level39.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import SIGN
from levelkit.mountain_evening import EveningLevel, GROUND, THROW_RUN, GENTIAN, BOULDER, FROSTED
from levelkit import ground_on_layer8
from levelkit.mountain_paths import stone_warning
from levelkit.mountain_lakes import mountain_water_look

W = 468
L = EveningLevel(39, W)
L.start()
TOP = GROUND + 3
ROLL_ON = 15              # a stone warning woken this near falls behind a ball held right (level 31)
HOG_ON_SHELF = 21         # a hedgehog this far along a shelf meets a ball rolling again after its landing

# Each crusher hangs where the solution's held-right ball passes under it at the top of its
# beat (x, beat), from the times tools/ball_passes.py measured on that run.
CRUSHERS = {"Crusher1": (60.6, 1.1), "Crusher2": (178.7, 1.0)}   # x, beat


def bridge(x, n, prefix):
    """Trap planks over a spiked dip n wide with a slope out: keep rolling."""
    L.deco(x - 3, SIGN)
    L.dip_planks(x, n, prefix)
    L.coin_line(x + 1, x + n - 1, GROUND + 0.6)
    return x + n


def gate_with_captive(x, name, cage):
    """A lever, its gate 8 on, a captive behind it."""
    L.lever(x, L.rock_gate(x + 8, name), name)
    L.cage(x + 19, GROUND, cage)
    L.coin_line(x - 4, x - 1, GROUND + 0.6)
    return x + 19


def two_throws(x, name, star):
    """A mushroom throws the ball onto a shelf three up, a second one sunk in that shelf
    throws it onto one three higher with a hedgehog; the star crowns the second throw."""
    L.deco(x - 5, SIGN)
    L.mushroom(x, name + "MushroomLow")
    x0, x2 = x + 5, x + 18
    L.flat(x0, x2 + 3, TOP)
    L.mushroom(x2, name + "MushroomHigh", h=TOP)
    L.obj("StarPickup", x2 + THROW_RUN, TOP + 6.6, star)
    x1 = x2 + 5
    L.flat(x1, x1 + 28, TOP + 3)
    L.hedgehog(x1 + HOG_ON_SHELF, TOP + 3, name + "Hedgehog")
    L.coin_line(x1 + 24, x1 + 27, TOP + 3.6)
    return L.slope(x1 + 28, TOP + 3, GROUND)


def last_chasm(x):
    """The longest hop of the mountain, the last hard part: nine columns of chasm whose far
    rim is a slope rising out of it, taken from the last stride before the edge (a window of
    about six frames; one column narrower it is eighteen, one wider it cannot be cleared)."""
    L.warned_pit(x, 10)
    L.slope(x + 9, GROUND - 1, GROUND)
    return x + 10


end = gate_with_captive(24, "Gate1", "Cage1")
L.obj("CheckPoint", end + 6, GROUND + 1.0, "CheckPoint1")
end = bridge(end + 14, 12, "CrushPlank")
end = L.lever_on_shelf(end + 12, "Gate2", [HOG_ON_SHELF, HOG_ON_SHELF + 14], chasm=True)
L.obj("CheckPoint", end + 5, GROUND + 1.0, "CheckPoint2")
L.deco(end + 8, FROSTED)
L.deco(end + 10, SIGN)
L.lake(end + 13, end + 29, "Lake1")
end = bridge(end + 31, 12, "LakePlank")
L.obj("Pine", end + 3, GROUND + 1.5, "PineLake")
L.obj("CheckPoint", end + 8, GROUND + 1.0, "CheckPoint3")
end = two_throws(end + 16, "Climb", star="Star1")
L.obj("CheckPoint", end + 5, GROUND + 1.0, "CheckPoint4")
L.deco(end + 8, GENTIAN)
for k in range(3):   # a row of falling stones that crash behind a ball that keeps rolling
    stone_warning(L, end + 9 + 4 * k, GROUND, "Stone%d" % (k + 1), ROLL_ON)
L.cage(end + 24, GROUND, "Cage2")
L.warned_pit(end + 36, 8, star="Star2")   # eight wide: hopped only from the last stride before its edge
L.obj("CheckPoint", end + 48, GROUND + 1.0, "CheckPoint5")
gate = L.lever_on_shelf(end + 56, "Gate3", [HOG_ON_SHELF, HOG_ON_SHELF + 14], chasm=True, star="Star3")
L.deco(gate + 3, SIGN)
L.lake(gate + 6, gate + 22, "Lake2")
L.cage(gate + 34, GROUND, "Cage3")
last_chasm(gate + 46)
L.deco(gate + 58, BOULDER)
L.finish(gate + 56)
for name, (x, beat) in CRUSHERS.items():
    L.crusher(x, name, beat=beat)
    L.coins([(x, GROUND + 0.6)])
assert gate + 56 + 26 <= W - 10, gate
mountain_water_look(L, evening=True)
L.write_evening(__file__, ground_on_layer8(emit))   # on layer 8 the stones burst on the ground
