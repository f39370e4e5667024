#!/usr/bin/env python3
# Writes assets/levels/level37.tmj, the second evening level. Its idea: captives behind rock
# gates. Rock hangs from the sky down to two units above the path, and a door closes the gap
# under it; a lever before the gate opens it, and behind each gate a captive waits in its
# cage. The levers are guarded: first one on open ground (knock it over, roll through),
# then one at the far end of a high shelf that a mushroom throws the ball up to, past a
# hedgehog; then a hill with a hedgehog between a lever and its gate, and a pit behind the
# gate; last two gates in a row, the second one's lever on a long shelf over a chasm past two
# hedgehogs. The pit behind the third gate is eight wide and a last chasm follows the last
# captive: there a careless thumb loses.
#   python3 tools/gen/level37.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit.mountain_evening import EveningLevel, GROUND, GENTIAN, BOULDER, FROSTED

W = 368
L = EveningLevel(37, W)
L.start()
TOP = GROUND + 3          # the shelves' height
HOG_ON_SHELF = 21         # a hedgehog this far along a shelf meets a ball rolling again after its landing


def gate_on_open_ground(x, name, cage):
    """A lever, its gate 8 on, a captive behind it."""
    L.lever(x, L.rock_gate(x + 8, name), name)
    L.obj("Pine", x + 2.5, GROUND + 1.5, name + "Pine")
    L.cage(x + 19, GROUND, cage)
    L.coin_line(x - 4, x - 1, GROUND + 0.6)
    return x + 19


def hill_before_gate(x, name, star):
    """A lever, then a hill with a hedgehog on its long top, then the gate and a pit behind it."""
    gate_x = x + 34
    L.lever(x, L.rock_gate(gate_x, name), name)
    t0 = L.slope(x + 4, GROUND, GROUND + 3)
    L.flat(t0, t0 + 18, GROUND + 3)
    L.hedgehog(t0 + 14, GROUND + 3, name + "Hedgehog")
    L.coin_line(t0 + 1, t0 + 4, GROUND + 3.6)
    L.slope(t0 + 18, GROUND + 3, GROUND)
    L.warned_pit(gate_x + 8, 8, star=star)   # eight wide: hopped only from the last stride before it
    return gate_x + 12


end = gate_on_open_ground(28, "Gate1", "Cage1")
L.warned_pit(end + 12, 4, star="Star1")
L.obj("CheckPoint", end + 24, GROUND + 1.0, "CheckPoint1")
gate = L.lever_on_shelf(end + 32, "Gate2", [HOG_ON_SHELF])
L.cage(gate + 10, GROUND, "Cage2")
L.obj("CheckPoint", gate + 19, GROUND + 1.0, "CheckPoint2")
L.deco(gate + 22, GENTIAN)
end = hill_before_gate(gate + 27, "Gate3", "Star2")
L.obj("CheckPoint", end + 6, GROUND + 1.0, "CheckPoint3")
L.deco(end + 9, FROSTED)
gate4 = end + 22
L.lever(end + 14, L.rock_gate(gate4, "Gate4"), "Gate4")
L.obj("MineCart", gate4 + 4, GROUND + 0.75, "Cart")
gate = L.lever_on_shelf(gate4 + 12, "Gate5", [HOG_ON_SHELF, HOG_ON_SHELF + 14], chasm=True, star="Star3")
L.cage(gate + 10, GROUND, "Cage3")
L.deco(gate + 16, BOULDER)
L.warned_pit(gate + 28, 7)   # seven wide, 18 columns past the cage (the ball at full speed again),
L.slope(gate + 27, GROUND, GROUND - 1)   # its takeoff column falling into it
L.finish(gate + 38)
assert gate + 38 + 26 <= W - 10, gate
L.write_evening(__file__, emit)
