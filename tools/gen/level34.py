#!/usr/bin/env python3
# Writes assets/levels/level34.tmj, a mountain level. Its idea: levers and doors in a longer
# puzzle, in a mine. A lever knocked over opens a door or starts a lift; a floor button holds
# a gate open while a box rests on it. First a lever and its door with a captive behind it,
# then a box on a ledge pushed down onto the button of the gate ahead; then the order to work
# out: a lever starts the lift up the cliff, the box at the end of the gallery up there
# drops onto the button below, and the gate opens; last a lever on a rock shelf opens a door
# back under it, where a captive waits: drop off the shelf, roll back to the door, free the
# captive and come out again; past the last captive an open mine shaft is jumped.
#   python3 tools/gen/level34.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN
from levelkit.mountain_lakes import PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED
from levelkit.mountain_mine import lever_door, box_pocket, box, lever_lift, mountain_lift_look, mine_start

W, TOP = 230, 4
L = Level(34, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)


def start(x):
    mine_start(L, x, TOP, [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED), (18, SIGN)])


def first_door(x):
    """A lever, the door it opens just ahead, a captive behind the door."""
    lever_door(L, x + 2, TOP, x + 7, TOP, "First")
    L.coin_line(x - 2, x + 1, TOP + 0.6)
    L.obj("CaptiveCage", x + 12.5, TOP + 0.85, "Cage1")
    L.coin_arc(x + 9, x + 16, TOP + 0.6, 2.6, 5)


def box_ledge(x):
    """A box on the floor: the rolling ball pushes it into the pocket ahead, onto the button
    of the gate beyond the step; the first star over the ledge after the gate."""
    L.deco(x - 3, SIGN)
    box(L, x + 2.5, TOP, "FloorBox")
    L.coin_line(x, x + 1, TOP + 0.6)
    step = box_pocket(L, x + 6, TOP, x + 14, "Pocket")
    L.flat(step, x + 18, TOP + 1)
    L.coin_line(step + 1, step + 4, TOP + 1.6)
    c = L.slope(x + 18, TOP + 1, TOP + 3)
    L.flat(c, c + 8, TOP + 3)
    L.coin_line(c + 1, c + 3, TOP + 3.6)
    L.obj("StarPickup", c + 8.5, TOP + 5.3, "Star1")
    L.coins([(c + 6.5, TOP + 4.9), (c + 10.5, TOP + 4.6)])
    c += 8
    return L.slope(c, TOP + 3, TOP)


def mine_lift(x):
    """The order to work out: the gate below the gallery's end opens only with the box up on
    the gallery dropped onto its button, and the gallery is reached by the lift the lever
    starts. The second star on the gallery."""
    L.deco(x - 4, SIGN)
    cliff = lever_lift(L, x, TOP, 4, "Lift")
    mountain_lift_look(L, "Lift")
    L.flat(cliff, cliff + 21, TOP + 4)
    L.coin_line(x + 3.5, x + 3.5, TOP + 1.0)
    L.coins([(x + 3.5, TOP + 2.0), (x + 3.5, TOP + 3.0), (x + 3.5, TOP + 4.0)])
    L.coin_line(cliff + 1, cliff + 8, TOP + 4.6)
    L.obj("Scaffold", cliff + 6, TOP + 7.0, "ScaffoldGallery")
    L.obj("StarPickup", cliff + 13, TOP + 6.6, "Star2")
    L.coins([(cliff + 11.5, TOP + 6.0), (cliff + 14.5, TOP + 6.0)])
    box(L, cliff + 17.5, TOP + 4, "GalleryBox")
    step = box_pocket(L, cliff + 21, TOP + 4, cliff + 29, "Gallery")
    L.flat(step, cliff + 33, TOP + 5)
    L.obj("MineCart", cliff + 31, TOP + 5.75, "CartGallery")
    return L.slope(cliff + 33, TOP + 5, TOP)


def shelf_door(x):
    """A rock shelf over a captive's alcove: up the slope onto the shelf, knock its lever,
    which opens the alcove's door behind and below; drop off the shelf's end, roll back under
    it, free the captive and come out. The third star over the drop."""
    L.deco(x - 3, SIGN)
    c = L.slope(x, TOP, TOP + 5)
    L.flat(c, c + 2, TOP + 5)
    shelf0, shelf1 = c + 2, c + 24
    L.block(shelf0, shelf1, TOP + 5, TOP + 4)   # the alcove is four high: room to jump onto the cage
    alcove_door = shelf0 + 12
    lever_door(L, shelf0 + 6, TOP + 5, alcove_door, TOP, "Alcove", rock_top=TOP + 4, rock_width=1)
    L.obj("CaptiveCage", shelf0 + 4.5, TOP + 0.85, "Cage2")
    L.coin_line(c + 1, shelf1 - 1, TOP + 5.6, 2)
    L.coin_line(shelf0 + 7, shelf1, TOP + 0.6, 2)
    L.obj("StarPickup", shelf1 + 1.8, TOP + 7.2, "Star3")
    return shelf1


def mine_shaft(x):
    """An open mine shaft across the way to the exit, seven wide: the level's one jump, taken
    by a ball still gathering speed from its hop off the last cage (the cage's hop shifts its
    window). The solution jumps near the early end of the window: a hasty jump falls short,
    a late one still carries. Returns the column past it."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + 7)
    L.coin_arc(x - 1, x + 8, TOP + 0.6, 2.4, 5)
    return x + 7


start(0)
first_door(20)
L.obj("CheckPoint", 42, TOP + 1.0, "CheckPoint1")
end = box_ledge(48)
L.obj("CheckPoint", end + 4, TOP + 1.0, "CheckPoint2")
end = mine_lift(end + 12)
L.obj("CheckPoint", end + 3, TOP + 1.0, "CheckPoint3")
end = shelf_door(end + 8)
L.obj("CheckPoint", end + 5, TOP + 1.0, "CheckPoint4")     # before the last cage and the shaft
L.obj("CaptiveCage", end + 12, TOP + 0.85, "Cage3")
L.coin_arc(end + 8.5, end + 15.5, TOP + 0.6, 2.6, 5)
end = mine_shaft(end + 21)
for c, t in [(end + 4, ICE), (end + 10, GENTIAN), (end + 15, BOULDER)]:
    L.deco(c, t)
L.coin_line(end + 3, end + 17, TOP + 0.6, 2)
L.obj("MineCart", end + 20, TOP + 0.75, "CartEnd")
L.obj("ExitDoor", end + 26, TOP + 1.25, "Exit")
assert end + 30 <= W, end
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
