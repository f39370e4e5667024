#!/usr/bin/env python3
# Writes assets/levels/level20.tmj, the lake's bonus level ("LEVEL BONUS"; it cannot be
# replayed once passed, so it should feel like a gift). Its idea: a ride down the lake's
# river. The water flows to the right and carries the ball along its coin trails with no key
# held; mushrooms on the islands throw it high over the water through arcs of coins (two of
# them through stars), piers step over a lake (hop along them for the second star), and a
# mushroom on the shore throws it onto a high bank to slide down into the next river. No
# enemies, no pits, and the water drowns nobody here: its drowning line lies under the
# river's bed, so a fall in the water only means a swim.
#   python3 tools/gen/level20.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
from generated import emit
from levelkit import Ref, SIGN, prop
from levelkit.lake import LakeLevel, REEDS, CATTAILS, IRIS, SHELL, ROCK, TUFT, TOP, SURFACE

W = 280
L = LakeLevel(20, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)
NO_DROWNING = 0.4    # under the bed (y 1): the ball floats, so it never gets down there
CURRENT = 8.0        # the river's push to the right, per square unit under water


def river(x0, x1, name, current=CURRENT):
    """A pool whose water flows to the right: it carries a floating ball (and anything else
    floating) to the slope out at its right end, a coin trail along the surface. Its water
    comes in copies 8 wide: any other width would leave dry columns by the slope, where a
    ball would sit on the floor with no way out."""
    if (x1 - x0) % 8:
        raise SystemExit("level20.py: river %s is %d wide, not a multiple of 8" % (name, x1 - x0))
    L.pool(x0, x1, name, drown_line=NO_DROWNING)
    for o in L.objects:
        if o["type"] == "Water" and o["name"].startswith(name):
            o.setdefault("properties", []).append(prop("BuoyancyEffector.flowMagnitude", current))
    L.coin_line(x0 + 1, x1 - 2, SURFACE + 0.3)


def trampoline(x, name, aim=(1.5, 4.0), force=None):
    """A mushroom in a notch, its cap a little below the ground: a ball rolling off the
    notch's edge drops onto it and is thrown up and on, no jump needed."""
    L.flat(x - 2, x + 2, 2)
    target = L.obj("Marker", x + aim[0], 2.34 + aim[1], name + "Aim")
    props = {"Target": Ref(target)}
    if force:
        props["JumpForce"] = force
    return L.obj("MantarTrambolin", x + 0.3, 2.34, name, **props)


def throw_arc(x, n=10):
    """Coins along the arc a mushroom at x throws the ball through (apex 6 up, 6.8 on); an even
    number, so none lies under a star at the top."""
    L.coin_arc(x - 0.2, x + 13.6, TOP + 0.6, 6.0, n)


# ---- a high bank to start from and a slide down into the river ----------------------------
L.flat(2, 12, TOP + 3)
L.obj("StartPosition", 4, TOP + 3.65)
for c, t in [(5, IRIS), (8, TUFT), (10, SIGN)]:
    L.deco(c, t)
L.coin_line(5, 11, TOP + 3.6)
L.slope(12, TOP + 3, TOP)
L.coins([(12.5 + i, TOP + 3.1 - i) for i in range(3)])
river(18, 42, "River1")
L.obj("LilyPad", 24.5, SURFACE + 0.05)
L.obj("LilyPad", 35.0, SURFACE + 0.05)
for c, t in [(16, CATTAILS), (43, REEDS)]:
    L.deco(c, t)

# ---- the first mushroom throws the ball over a pool, the first star at the top -------------
trampoline(50, "Mushroom1")
throw_arc(50)
L.obj("StarPickup", 56.8, 10.6, "Star1")
river(54, 70, "Pool2")
L.obj("CheckPoint", 74, TOP + 1.0, "CheckPoint1")
L.deco(72, SHELL)

# ---- piers stepping up and down over a lake, hopped from one to the next, the second star
# over the last gap; a fall only means a swim under them ---------------------------------
L.deco(76, SIGN)
river(80, 112, "StepLake", current=CURRENT / 2)
for x0, x1, top in [(81, 90, TOP + 1), (93, 99, TOP + 2), (102, 108, TOP + 1)]:
    L.pier(x0, x1, top)
    L.coin_line(x0 + 1, x1 - 1, top + 0.6)
L.obj("PierPost", 80.6, TOP + 0.3)
# the hops' arcs: from the shore at x 77, from the first pier at 88.3, from the second at 97.6
L.coins([(78.7, 5.9), (80.3, 6.8), (81.8, 6.9), (83.3, 6.3)])
L.coins([(89.2, 6.5), (90.8, 7.6), (92.3, 7.9), (93.9, 7.5)])
L.coins([(98.5, 7.6), (99.6, 8.3), (103.4, 8.4), (104.6, 7.6)])
L.obj("StarPickup", 101.5, 8.7, "Star2")
L.obj("LilyPad", 91.5, SURFACE + 0.05)
L.obj("LilyPad", 109.5, SURFACE + 0.05)

# ---- a mushroom on the shore throws the ball up onto a high bank, and a long slide down
# into the next river --------------------------------------------------------------------
L.obj("CheckPoint", 116, TOP + 1.0, "CheckPoint2")
trampoline(122, "Mushroom2", aim=(1.0, 4.0), force=12.5)
L.coins([(123.8, 7.7), (125.3, 9.6), (126.7, 10.9), (128.2, 11.5), (129.6, 11.5), (131.1, 10.9)])
L.flat(130, 139, TOP + 5)
L.slope(139, TOP + 5, TOP)
L.coin_line(134, 138, TOP + 5.6)
L.coins([(140.3, 9.2), (141.5, 8.6), (142.7, 7.5), (143.8, 6.1)])   # where the ball flies off the top
L.deco(133, IRIS)

# ---- a long river ride and two mushrooms, the last star at the top of the second throw -----
river(146, 186, "River2")
L.obj("Boxes", 160.0, SURFACE + 0.3, "Raft1")   # floating boxes the river carries along
L.obj("Boxes", 174.0, SURFACE + 0.3, "Raft2")
L.obj("LilyPad", 158.5, SURFACE + 0.05)
L.obj("LilyPad", 172.0, SURFACE + 0.05)
L.obj("CheckPoint", 190, TOP + 1.0, "CheckPoint3")
trampoline(196, "Mushroom3")
throw_arc(196)
river(200, 216, "Pool3")
trampoline(222, "Mushroom4", aim=(1.5, 4.5), force=13)
L.coin_arc(222 - 0.2, 222 + 14.6, TOP + 0.6, 7.0, 10)
L.obj("StarPickup", 229.0, 11.6, "Star3")

# ---- a last hill and the shore to the exit ---------------------------------------------
end_up = L.slope(242, TOP, TOP + 3)
L.flat(end_up, end_up + 6, TOP + 3)
L.slope(end_up + 6, TOP + 3, TOP)
L.coins([(242.5 + i, TOP + 0.9 + i) for i in range(3)])
L.coin_line(end_up + 0.5, end_up + 5.5, TOP + 3.6)
L.coins([(end_up + 6.5 + i, TOP + 2.9 - i) for i in range(3)])
L.coin_line(256, 266, TOP + 0.6, 2)
for c, t in [(240, IRIS), (247, TUFT), (257, REEDS), (262, CATTAILS), (266, TUFT)]:
    L.deco(c, t)
L.obj("ExitDoor", 270, TOP + 1.25, "Exit")
L.write(__file__, emit)
