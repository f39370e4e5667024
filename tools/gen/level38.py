#!/usr/bin/env python3
# Writes assets/levels/level38.tmj, the third evening level. Its idea: the mountain's
# gauntlet, everything it has met in one run: rope bridges that give way, mushrooms that throw
# the ball up onto hedgehogs' shelves, mountain lakes (the floating ball cannot jump: it swims
# to the slope out) and crushers on a beat, first each alone, then in pairs: a crusher over a
# bridge, a mushroom over a chasm, a lake straight onto a bridge under a crusher. Two
# captives in cages on open ground, each followed by a long chasm where a careless thumb loses.
#   python3 tools/gen/level38.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import SIGN
from levelkit.mountain_evening import EveningLevel, GROUND, THROW_RUN, EDELWEISS, GENTIAN, BOULDER, FROSTED
from levelkit.mountain_lakes import mountain_water_look

W = 356
L = EveningLevel(38, W)
L.start()
TOP = GROUND + 3

# Each crusher hangs where the solution's held-right ball passes under it at the top of its
# beat (measured with tools/ball_passes.py: the ball is slowed by every lake, bridge and hop
# before it, so no formula gives the time); a player arriving later sees the beat and waits.
CRUSHERS = {"Crusher1": (134.0, 1.2), "Crusher2": (175.2, 1.2), "Crusher3": (259.0, 1.0)}   # x, beat


def bridge(x, n, prefix):
    """Trap planks over a spiked dip n wide with a slope out: keep rolling."""
    L.deco(x - 3, SIGN)
    L.dip_planks(x, n, prefix)
    L.coin_line(x + 1, x + n - 1, GROUND + 0.6)


def shelf(x, name, chasm=False, star=None):
    """A mushroom throws the ball onto a shelf with a hedgehog on it (over a chasm with `chasm`)."""
    L.deco(x - 5, SIGN)
    L.mushroom(x, name + "Mushroom")
    x0 = x + 5
    if chasm:
        L.pit(x + 3, x0)
    if star:
        L.obj("StarPickup", x + THROW_RUN, TOP + 3.6, star)
    L.flat(x0, x0 + 30, TOP)
    L.hedgehog(x0 + 21, TOP, name + "Hedgehog")
    L.deco(x0 + 3, EDELWEISS)
    L.coin_line(x0 + 26, x0 + 29, TOP + 0.6)
    return L.slope(x0 + 30, TOP, GROUND)


bridge(26, 10, "Plank")
end = shelf(46, "Shelf1")
L.obj("CheckPoint", end + 6, GROUND + 1.0, "CheckPoint1")
L.deco(end + 9, FROSTED)
L.deco(end + 11, SIGN)
L.lake(end + 14, end + 30, "Lake1")
L.cage(end + 42, GROUND, "Cage1")
L.crusher(CRUSHERS["Crusher1"][0], "Crusher1", beat=CRUSHERS["Crusher1"][1])
L.coins([(CRUSHERS["Crusher1"][0], GROUND + 0.6)])
L.warned_pit(end + 62, 7, star="Star1")   # seven wide, its takeoff column falling into it:
L.slope(end + 61, GROUND, GROUND - 1)      # the hop is taken from the last stride before the slope
L.obj("CheckPoint", end + 74, GROUND + 1.0, "CheckPoint2")
bridge(end + 80, 12, "CrushPlank")
L.crusher(CRUSHERS["Crusher2"][0], "Crusher2", beat=CRUSHERS["Crusher2"][1])
end = shelf(end + 102, "Shelf2", chasm=True, star="Star2")
L.obj("CheckPoint", end + 6, GROUND + 1.0, "CheckPoint3")
L.deco(end + 9, GENTIAN)
L.deco(end + 12, SIGN)
L.lake(end + 15, end + 31, "Lake2")
bridge(end + 33, 12, "LakePlank")
L.crusher(CRUSHERS["Crusher3"][0], "Crusher3", beat=CRUSHERS["Crusher3"][1])
L.obj("Pine", end + 49, GROUND + 1.5, "PineLake")
L.cage(end + 58, GROUND, "Cage2")
L.warned_pit(end + 76, 8, star="Star3")   # eight wide, 18 columns on from the cage: the ball is
L.deco(end + 85, BOULDER)                  # back on the ground and at full speed before it
L.finish(end + 86)
assert end + 86 + 26 <= W - 10, end
mountain_water_look(L, evening=True)
L.write_evening(__file__, emit)
