#!/usr/bin/env python3
# Writes assets/levels/level32.tmj, the fifth mountain level. Its idea: mushrooms over
# chasms. A mushroom trampoline in a notch at a chasm's edge throws the rolling ball across;
# where the ball comes down the ground does not always hold (rope planks that drop behind
# it, stone slabs that sink and rise) and sleeping mushrooms wake as it comes near: stomp
# them or hop over them. First a throw over a shallow dip and a mushroom on open ground, then
# a throw over a chasm; planks with a mushroom beyond; sinking slabs; a captive; a throw onto
# planks over a second chasm; last slabs, two mushrooms either side of a chasm seven wide and a throw to the door.
#   python3 tools/gen/level32.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, Ref, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM, spiked_dip
from levelkit.mountain import start, warned_pit

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT

W = 380
L = Level(32, W)
start(L, [(5, PINE_SMALL), (9, GENTIAN), (13, FROSTED)])


def sleeper(x, name, h=4):
    """A mushroom asleep on ground of height h: it wakes when the ball is 6 units away and
    hops at it a second later."""
    L.obj("MushroomEnemy", x, h + 0.62, name)


def trampoline(x, name):
    """A mushroom in a notch, its cap a little below the ground: a ball rolling off the
    notch's edge drops onto it and is thrown up and some 13 units on, no jump needed; coins
    along the throw. The notch's right rim is column x + 2."""
    L.flat(x - 2, x + 2, 2)
    target = L.obj("Marker", x + 1.5, 6.34, name + "Aim")
    L.obj("MantarTrambolin", x + 0.3, 2.34, name, Target=Ref(target))
    L.coin_arc(x - 0.2, x + 13.6, 4.6, 6.0, 9)


def throw_over(x, n, name, star=None, dip=False):
    """A trampoline at x and, beyond the notch's rim, a chasm n wide (a shallow dip with a
    slope out where `dip`) that the throw carries the ball over; a star at the throw's top."""
    L.deco(x - 5, SIGN)
    trampoline(x, name)
    if dip:
        L.flat(x + 3, x + 3 + n, 2)
        L.slope(x + 3 + n, 2, 4)
    else:
        L.pit(x + 3, x + 3 + n)
    if star:
        L.obj("StarPickup", x + 6.8, 10.6, star)
    return x + 3 + n


def planks(x0, x1, prefix, post_b=None):
    """A rope bridge of trap planks over columns x0..x1, a post at each end (the far one at
    post_b if given)."""
    for i in range(x1 - x0):
        L.obj("BridgeTrap", x0 + 0.5 + i, 3.85, "%s%d" % (prefix, i))
    L.obj("BridgePost", x0 - 0.5, 5.0, prefix + "PostA")
    L.obj("BridgePost", x1 + 0.5 if post_b is None else post_b, 5.0, prefix + "PostB")



def plank_chasm(x, n, prefix):
    """Trap planks over a spiked dip, up to its slope out: they drop behind the rolling
    ball; keep rolling."""
    spiked_dip(L, x, n, prefix + "Spike")
    planks(x, x + n - 2, prefix, post_b=x + n + 0.5)   # the far post on the ground past the slope
    L.coin_line(x + 1, x + n - 1, 4.6)
    return x + n


def slab_chasm(x, prefix):
    """Stone slabs that sink and rise together over a chasm; the far side is a step lower,
    so a ball on a sunk slab still rolls off it. Returns the far side's right end."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 6)
    for i in range(3):
        L.obj("TasZemin", x + 1 + 2 * i, 3.72, "%s%d" % (prefix, i))
    L.coin_line(x + 1, x + 5, 4.6)
    L.flat(x + 6, x + 14, 3)
    L.slope(x + 14, 3, 4)
    L.coin_line(x + 7, x + 13, 3.6)
    return x + 15


def cage(x, name):
    """A captive's cage on the path: the ball comes to rest against it; hop onto it."""
    L.obj("CaptiveCage", x, 4.85, name)
    L.coins([(x - 2, 4.6), (x - 1, 5.8), (x, 6.6), (x + 1, 5.8)])


# A throw over a shallow dip, where a short throw costs nothing; a mushroom on open ground.
end = throw_over(28, 6, "Mushroom1", dip=True)
sleeper(end + 14, "Sleeper1")
L.obj("StarPickup", end + 12, 7.0, "Star1")   # over the hop onto the sleeping mushroom
L.coin_line(end + 4, end + 9, 4.6)
L.obj("CheckPoint", end + 22, 5.0, "CheckPoint1")
# A throw over a real chasm; then planks with a mushroom waiting beyond them.
end = throw_over(end + 30, 7, "Mushroom2")
L.obj("Pine", end + 8, 5.5, "PineThrow")
L.deco(end + 14, SIGN)
end = plank_chasm(end + 18, 9, "Plank")
sleeper(end + 7, "Sleeper2")
L.obj("CheckPoint", end + 16, 5.0, "CheckPoint2")
# Sinking slabs, then a captive.
end = slab_chasm(end + 24, "Slab")
cage(end + 12, "Captive1")
L.obj("MineCart", end + 20, 4.75, "Cart")
L.obj("CheckPoint", end + 26, 5.0, "CheckPoint3")
# A throw over a chasm onto planks over a second chasm: land rolling and keep rolling.
end = throw_over(end + 34, 7, "Mushroom3", star="Star2")
L.flat(end, end + 4, 4)
end = plank_chasm(end + 4, 8, "ThrowPlank")
L.obj("Scaffold", end + 6, 6.0, "ScaffoldMid")
L.obj("CheckPoint", end + 12, 5.0, "CheckPoint4")
# All together: slabs, two mushrooms between chasms, a last throw with the third star.
end = slab_chasm(end + 20, "LastSlab")
sleeper(end + 14, "Sleeper3")
# The one chasm with no mushroom to throw the ball is seven wide, its far rim where an eight
# would end; the solution hops it 1.7 before its edge, near the early end of a window of at least 15
# frames, so a hasty hop after the slabs and the first mushroom falls short and a late one carries.
end = warned_pit(L, end + 25, 7)
sleeper(end + 10, "Sleeper4")
L.obj("CheckPoint", end + 15, 5.0, "CheckPoint5")
end = throw_over(end + 22, 8, "Mushroom4", star="Star3")
L.deco(end + 4, SIGN)
end = plank_chasm(end + 8, 10, "LastPlank")
sleeper(end + 8, "Sleeper5")
for c, t in [(end + 6, PINE_SMALL), (end + 10, ICE), (end + 15, EDELWEISS), (end + 20, BOULDER)]:
    L.deco(c, t)
L.coin_line(end + 4, end + 22, 4.6, 2)
L.obj("MineCart", W - 14, 4.75, "CartEnd")
L.obj("ExitDoor", W - 8, 5.25, "Exit")
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
