#!/usr/bin/env python3
# Writes assets/levels/level36.tmj, the first of the mountain's evening levels. Its idea:
# mushrooms throw the ball up onto high shelves where hedgehogs wait. A mushroom sunk in a
# notch throws a rolling ball six units up and on; the ball lands on a shelf it could never
# jump to, and a hedgehog further along curls up and rolls at it: hop over it. First a shelf
# over solid ground, then a mushroom before a chasm (a late hop sends the ball back towards
# the drop), then two throws in a row up to a higher shelf, a hill of the first mountain
# level, and last one long shelf over a chasm with two hedgehogs on it, which breaks off over
# a second chasm eight wide: the level's hardest jump. Two captives wait in cages on open
# ground between the parts.
#   python3 tools/gen/level36.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import SIGN
from levelkit.mountain_evening import EveningLevel, GROUND, THROW_RUN, EDELWEISS, GENTIAN, BOULDER, FROSTED, ICE

W = 415
L = EveningLevel(36, W)
L.start()

# A shelf begins 5 columns after its mushroom; the ball lands on a shelf 3 up about 11.7
# units after the mushroom, and a hedgehog waits 14 units beyond that, so the ball is
# rolling again when it comes.
SHELF_GAP, LANDING, HOG_AFTER_LANDING = 5, 11.7, 14


def shelf(x0, top, length, hogs, name, gap=None):
    """Ground at height `top` over columns [x0, x0+length) with hedgehogs at the given
    offsets, sloping back down at its end; with `gap` the shelf breaks off there over a chasm
    that wide and goes on as high for nine columns beyond it before the slope, room for a ball
    stopped there to roll back and jump the chasm the other way. Returns the column where the
    slope ends."""
    L.flat(x0, x0 + length, top)
    for k, off in enumerate(hogs):
        L.hedgehog(x0 + off, top, "%sHedgehog%d" % (name, k + 1))
    L.coin_line(x0 + length - 4, x0 + length - 1, top + 0.6)
    if gap:
        L.deco(x0 + length - 3, SIGN)
        L.pit(x0 + length, x0 + length + gap)
        L.coin_arc(x0 + length - 1, x0 + length + gap + 1, top + 0.6, 2.4, 5)
        x0 += gap + 9
        L.flat(x0 + length - 9, x0 + length, top)
    return L.slope(x0 + length, top, GROUND)


def thrown_onto_shelf(x, name, length=28, hogs=None, chasm=False, gap=None):
    """A mushroom at x throws the ball onto a shelf three up; with `chasm` a pit lies
    between the mushroom and the shelf, so the shelf's left edge is a drop."""
    L.deco(x - 5, SIGN)
    L.mushroom(x, name + "Mushroom")
    x0 = x + SHELF_GAP
    if chasm:
        L.pit(x + 3, x0)
    first_hog = round(LANDING + HOG_AFTER_LANDING) - SHELF_GAP
    return shelf(x0, GROUND + 3, length, hogs or [first_hog], name, gap)


def two_throws(x, name, star):
    """A mushroom throws the ball onto a shelf three up, a second one sunk in that shelf
    throws it onto one three higher with a hedgehog; the star crowns the second throw."""
    L.deco(x - 5, SIGN)
    L.mushroom(x, name + "MushroomLow")
    x0 = x + SHELF_GAP
    x2 = x + 18                          # the second mushroom, in the lower shelf
    L.flat(x0, x2 + 3, GROUND + 3)
    L.mushroom(x2, name + "MushroomHigh", h=GROUND + 3)
    L.obj("StarPickup", x2 + THROW_RUN, GROUND + 3 + 6.6, star)
    L.deco(x0 + 3, EDELWEISS)
    return shelf(x2 + SHELF_GAP, GROUND + 6, 28, [round(LANDING + HOG_AFTER_LANDING) - SHELF_GAP], name)


def hill_over_pit(x, name):
    """A pit, then straight up a hill with a hedgehog on top, as on the first mountain level."""
    L.warned_pit(x, 4)
    t0 = L.slope(x + 8, GROUND, GROUND + 3)
    L.flat(t0, t0 + 18, GROUND + 3)
    L.hedgehog(t0 + 14, GROUND + 3, name)
    L.coin_line(t0 + 1, t0 + 4, GROUND + 3.6)
    return L.slope(t0 + 18, GROUND + 3, GROUND)


end = thrown_onto_shelf(30, "Shelf1")
L.obj("Pine", end + 3, GROUND + 1.5, "PineShelf")
L.cage(end + 9, GROUND, "Cage1")
L.warned_pit(end + 23, 4, star="Star1")      # far enough past the cage for the ball to be fast again
L.obj("CheckPoint", end + 35, GROUND + 1.0, "CheckPoint1")
end = thrown_onto_shelf(end + 43, "Shelf2", chasm=True)
L.deco(end + 3, FROSTED)
L.obj("MineCart", end + 8, GROUND + 0.75, "Cart")
end = two_throws(end + 16, "Shelf3", star="Star2")
L.obj("CheckPoint", end + 5, GROUND + 1.0, "CheckPoint2")
L.deco(end + 8, GENTIAN)
end = hill_over_pit(end + 12, "Hedgehog4")
L.obj("Scaffold", end + 4, GROUND + 1.0, "Scaffold")
L.obj("CheckPoint", end + 1, GROUND + 1.0, "CheckPointShelf4")   # before the long shelf and its chasm
# the long shelf breaks off over a chasm eight wide, jumped at full speed from its last unit
end = thrown_onto_shelf(end + 12, "Shelf4", length=40, hogs=[16, 26], chasm=True, gap=8)
L.obj("CheckPoint", end + 5, GROUND + 1.0, "CheckPoint3")
L.deco(end + 9, ICE)
L.cage(end + 13, GROUND, "Cage2")
pit_end = L.warned_pit(end + 27, 5, star="Star3")
L.deco(pit_end + 5, BOULDER)
L.finish(pit_end + 7)
assert pit_end + 7 + 26 <= W - 10, pit_end
L.write_evening(__file__, emit)
