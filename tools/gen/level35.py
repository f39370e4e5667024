#!/usr/bin/env python3
# Writes assets/levels/level35.tmj, a mountain level. Its idea: scaffolds and lifts on the
# cliffs. A lift shuttles up a cliff face on a steady beat, from the path to the cliff top
# and back; a post at the well's rim stops the ball, which waits there for the lift to come
# down, hops on, rests against the rock as it rides up and rolls off at the top. Cradles
# shuttle across chasms between scaffolds in the same way (wait at the post, hop on, ride
# against the crate, hop off). Every lift and cradle keeps one 6 s beat and the crushers
# over the scaffold decks pound on a 3 s one, so a ball that has waited for a lift always
# comes to the crusher after it at the same moment of its beat, however long it waited.
# Shown first over a shallow hollow (a miss rolls back out), then over a chasm; between
# them a turtle waits on a deck, a snail crawls on another, a falling platform hangs in a
# chasm (land and jump at once) and a tipping bridge spans the last dip. Two captives.
#   python3 tools/gen/level35.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, Ref, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, MUSHROOM

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT

GROUND, CLIFF = 4, 10
SINK = 0.07                 # the level manager lowers the ground this much
LIFT_TOP = 0.297            # a platform's deck above its centre
LEG = 3.0                   # seconds a lift or a cradle takes one way: a 6 s beat
CRADLE_HALF = 2.0 + 0.05    # half the cradle's width and a hair of room at either end

W = 265
L = Level(35, W, height=18)
L.flat(0, 2, 14)
L.flat(W - 2, W, 14)


def deck(h):
    """Where a platform's centre sits to lie flush with ground of height h."""
    return h - SINK - LIFT_TOP


def post(x, h, name):
    """The post at a well's or a chasm's rim (column x) where the ball waits."""
    L.obj("MooringPost", x - 0.25, h - SINK + 0.45, name)


def lift(x, name, hollow=False, up_first=True):
    """A lift in a well three columns wide from column x, from the path (GROUND) up to the
    cliff top (CLIFF) that starts at column x + 3. Over a hollow two deep (the rim a slope
    down, so a ball that misses rolls back out) or over a chasm. A coin column shows the
    ride. Returns the column where the cliff starts."""
    post(x, GROUND, name + "Post")
    if hollow:
        L.slope(x, GROUND, GROUND - 2)
        L.flat(x + 2, x + 5, GROUND - 2)
        well = x + 2
    else:
        L.pit(x, x + 3)
        well = x
    cliff = well + 3
    bottom = L.obj("Marker", well + 1.5, deck(GROUND), name + "Bottom")
    top = L.obj("Marker", well + 1.5, deck(CLIFF), name + "Top")
    start, points = ((deck(GROUND), [bottom, top]) if up_first else (deck(CLIFF), [top, bottom]))
    L.obj("MovingPlatform", well + 1.5, start, name, points=points, moveSpeed=LEG)
    L.coins([(well + 2.4, y) for y in (6.0, 7.5, 9.0)])
    return cliff


def cradle(a1, b0, h, name, start_left=True):
    """A cradle shuttling across the chasm between ground ending at column a1 and ground
    starting at b0 (both of height h), docking flush against either; a post at a1."""
    x0, x1 = a1 + CRADLE_HALF, b0 - CRADLE_HALF
    a = L.obj("Marker", x0, deck(h), name + "Left")
    b = L.obj("Marker", x1, deck(h), name + "Right")
    start, points = (x0, [a, b]) if start_left else (x1, [b, a])
    L.obj("Raft", start, deck(h), name, points=points, moveSpeed=LEG)
    post(a1, h, name + "Post")
    L.pit(a1, b0)
    L.coins([(a1 + 2, h + 2.6), (b0 - 2, h + 2.6)])


def star_over_post(x, h, name):
    """A star high over the hop from the post at x onto a lift or a cradle."""
    L.obj("StarPickup", x - 0.3, h + 3.1, name)
    L.coins([(x - 1.9, h + 2.7), (x + 1.3, h + 2.7)])


def crusher(x, h, name, beat=1.5):
    """A spiked stone hung 4 above a deck of height h, pounding down onto it and back on a
    3 s beat (half the lifts' beat), keeping time from the start of the level."""
    L.obj("UpAndDownFixedEnemy", x, h + 4.0, name, OdunUfakAgizli=False, TasDikenli_Kahverengi=True,
          IlerlemeMesafesi=-3.25, IlerlemeHizi=beat)


def scaffold(x, h, name):
    L.obj("Scaffold", x, h + 1.0, name)


def cage(x, h, name):
    L.obj("CaptiveCage", x, h + 0.85, name)
    L.coin_arc(x - 3.5, x + 3.5, h + 0.6, 2.6, 5)


# ---- the start, and the first lift over a hollow: a miss rolls back out ------------------
L.obj("StartPosition", 3, GROUND + 0.65)
for c, t in [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED), (18, SIGN)]:
    L.deco(c, t)
L.obj("Pine", 6.5, GROUND + 1.5, "PineStart")
L.coin_line(6, 19, GROUND + 0.6)
x = 22
cliff = lift(x, "Lift1", hollow=True)
star_over_post(x, GROUND, "Star1")

# ---- the first cliff top: a turtle waits on the scaffold deck, then a cradle ------------
L.flat(cliff, cliff + 60, CLIFF)
L.obj("CheckPoint", cliff + 3, CLIFF + 1.0, "CheckPoint1")
scaffold(cliff + 6, CLIFF, "ScaffoldA")
L.coin_line(cliff + 5, cliff + 11, CLIFF + 0.6)
L.obj("TurtleEnemy", cliff + 17, CLIFF + 0.56, "Turtle1", isWait=True)
L.coin_arc(cliff + 13, cliff + 20, CLIFF + 0.6, 2.4, 5)
L.deco(cliff + 22, GENTIAN)
a1 = cliff + 27
L.deco(a1 - 4, SIGN)
cradle(a1, a1 + 9, CLIFF, "Cradle1", start_left=False)
x = a1 + 9

# ---- the far scaffolds: the first captive, and down to the path ------------------------
L.coin_line(x + 1, x + 6, CLIFF + 0.6)
cage(x + 12, CLIFF, "Cage1")
scaffold(x + 16, CLIFF, "ScaffoldB")
L.obj("CheckPoint", x + 19, CLIFF + 1.0, "CheckPoint2")
L.deco(x + 22, EDELWEISS)
L.deco(x + 14, BOULDER)
down = L.slope(x + 24, CLIFF, GROUND)
L.coin_line(down + 1, down + 3, GROUND + 0.6)

# ---- the second lift, over a chasm, at the foot of the slope ---------------------------
x = down + 5
L.deco(x - 2, SIGN)
cliff = lift(x, "Lift2", up_first=False)

# ---- the second cliff top: a crusher over the deck, a snail, a falling platform ---------
L.flat(cliff, cliff + 44, CLIFF)
L.obj("CheckPoint", cliff + 3, CLIFF + 1.0, "CheckPoint3")
crusher(cliff + 18, CLIFF, "Crusher1")
scaffold(cliff + 14, CLIFF, "ScaffoldC")
L.coin_line(cliff + 6, cliff + 21, CLIFF + 0.6)
for c in (cliff + 24, cliff + 30):       # the snail's pen: hop it whole
    L.heights[c] = CLIFF + 1
    L.stone(c, CLIFF)
L.obj("SnailEnemy", cliff + 27.5, CLIFF + 0.5, "Snail1")
L.coin_arc(cliff + 21, cliff + 32, CLIFF + 1.2, 2.4, 6)
rim = cliff + 44
L.obj("CheckPoint", rim - 6, CLIFF + 1.0, "CheckPointChasm")
L.deco(rim - 3, SIGN)
L.pit(rim, rim + 10)
for i, c in enumerate((rim + 4, rim + 6)):   # two falling slabs side by side: room to land
    L.obj("DropSinglePlatform", c, CLIFF - SINK - 0.27, "DropPlatform%d" % (i + 1))
L.coin_arc(rim - 2, rim + 5, CLIFF + 0.6, 2.2, 4)
L.obj("StarPickup", rim + 8.3, CLIFF + 2.2, "Star2")
x = rim + 10

# ---- the last cradle, the second captive, a tipping bridge and the exit -----------------
L.flat(x, W - 2, CLIFF)
L.obj("CheckPoint", x + 3, CLIFF + 1.0, "CheckPoint4")
a1 = x + 10
L.deco(a1 - 4, SIGN)
cradle(a1, a1 + 9, CLIFF, "Cradle2")
star_over_post(a1, CLIFF, "Star3")
x = a1 + 9
cage(x + 12, CLIFF, "Cage2")
scaffold(x + 17, CLIFF, "ScaffoldD")
down = L.slope(x + 20, CLIFF, GROUND)
L.flat(down, W - 2, GROUND)
L.coin_line(down + 1, down + 6, GROUND + 0.6)
L.obj("CheckPoint", down + 8, GROUND + 1.0, "CheckPoint5")

# ---- the last lift, over a chasm, up to the high scaffolds; a tipping bridge, the exit --
x = down + 16
L.deco(x - 3, SIGN)
cliff = lift(x, "Lift3", up_first=False)
L.flat(cliff, W - 2, CLIFF)
L.coin_line(cliff + 1, cliff + 6, CLIFF + 0.6)
dip = cliff + 10      # last, with open ground after it: it tips under a fast ball and throws it
L.flat(dip, dip + 2, CLIFF - 1)
L.obj("HareketliUfakKopru", dip, CLIFF - SINK - 0.14, "TippingBridge")
scaffold(dip + 6, CLIFF, "ScaffoldE")
for c, t in [(dip + 4, ICE), (dip + 11, EDELWEISS), (dip + 16, PINE_SMALL)]:
    L.deco(c, t)
L.coin_line(dip + 4, W - 10, CLIFF + 0.6, 2)
L.obj("MineCart", W - 12, CLIFF + 0.75, "CartEnd")
L.obj("ExitDoor", W - 6, CLIFF + 1.25, "Exit")
assert W - 12 > dip + 20, (W, dip)
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
