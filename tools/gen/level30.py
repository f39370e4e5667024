#!/usr/bin/env python3
# Writes assets/levels/level30.tmj, the mountain's bonus level ("LEVEL BONUS": it cannot be
# replayed once passed, so it should feel like a gift): no enemies, no pits, nothing that
# hurts, coins everywhere. Its idea: the sledge run. A mushroom and a lift carry the ball up
# to the summit, where the mine carts stand at the railing; from there the ball races down
# long snowy slopes, over a field of snow bumps that toss it through their coins, and is
# thrown high by mushrooms in notches before a last climb and a run down to the door.
#   python3 tools/gen/level30.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, Ref, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM
from levelkit.mountain_mine import LIFT_SPRITE

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED, RAILING = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT, FENCE

W = 372
L = Level(30, W)
L.flat(0, 2, 12)
L.flat(W - 2, W, 12)
L.obj("StartPosition", 3, 4.65)
for c, t in [(5, GENTIAN), (8, EDELWEISS), (11, FROSTED), (14, PINE_SMALL)]:
    L.deco(c, t)
L.coin_line(6, 15, 4.6)
L.obj("Pine", 9.5, 5.5, "PineStart")


def hill(x, top, width):
    """A long hill: up at 45 degrees, a flat top, and down again, coins all along."""
    end_up = L.slope(x, 4, top)
    L.flat(end_up, end_up + width, top)
    L.slope(end_up + width, top, 4)
    L.coins([(x + i + 0.5, 4.9 + i) for i in range(top - 4)])
    L.coin_line(end_up + 0.5, end_up + width - 0.5, top + 0.6)
    L.coins(flight(end_up + width, top))
    return end_up + width + top - 4


def flight(edge, top):
    """Coins along the flight of a ball that leaves a hill's top at full speed: it falls
    clear of the 45-degree slope and comes down at its foot, so the trail does too."""
    pts, u = [], 0.5
    while True:
        t = u / 5.78
        y = top + 0.5 - 0.5 * 9.81 * t * t
        if y < 4.6 or y < top - u + 0.6:
            break
        pts.append((edge + u, round(y, 2)))
        u += 1.0
    return pts


def trampoline(x, name, aim=(1.5, 4.0)):
    """A mushroom in a notch, its cap a little below the ground: a ball rolling off the
    notch's edge drops onto it and is thrown up and on, no jump needed."""
    L.flat(x - 2, x + 2, 2)
    target = L.obj("Marker", x + aim[0], 2.34 + aim[1], name + "Aim")
    return L.obj("MantarTrambolin", x + 0.3, 2.34, name, Target=Ref(target))


def throw_arc(x, star=None, n=11):
    """Coins along the arc a trampoline at x throws the ball through (apex 6 up, 6.8 on);
    a star at the top of the throw."""
    L.coin_arc(x - 0.2, x + 13.6, 4.6, 6.0, n)
    if star:
        L.obj("StarPickup", x + 6.8, 10.6, star)


def lift_to_summit(x, summit_end):
    """A lift in a shallow shaft beside a ledge: roll on at the bottom, ride it up and roll
    off at the top; from the ledge a slope climbs on to the summit, where the mine carts
    stand at the railing. Returns the summit's right end."""
    L.deco(x - 3, SIGN)
    L.flat(x, x + 3, 2)
    L.flat(x + 3, x + 14, 8)
    bottom = L.obj("Marker", x + 1.5, 3.72, "LiftBottom")
    top = L.obj("Marker", x + 1.5, 7.72, "LiftTop")
    L.obj("MovingPlatform", x + 1.5, 3.72, "Lift", points=[bottom, top], moveSpeed=3.0, sprite=LIFT_SPRITE)
    L.coins([(x + 2.4, 5.4), (x + 2.4, 6.6), (x + 2.4, 7.8)])   # where the ball rides, against the ledge
    L.coin_line(x + 4, x + 10, 8.6)
    L.obj("StarPickup", x + 11.5, 9.0, "Star2")
    s0 = L.slope(x + 14, 8, 11)
    L.flat(s0, summit_end, 11)
    L.coins([(x + 14 + i + 0.5, 8.9 + i) for i in range(3)])
    L.coin_line(s0 + 1, summit_end - 1, 11.6)
    for c in range(s0 + 2, summit_end - 2, 3):
        L.deco(c, RAILING)
    L.obj("MineCart", s0 + 5, 11.75, "SummitCart1")
    L.obj("MineCart", s0 + 8, 11.75, "SummitCart2")
    L.deco(summit_end - 2, ICE)
    return summit_end


def sledge_run(x, h0, steps):
    """Down the mountain in long 45-degree runs with flat landings between; coins just over
    each slope. `steps` is a list of (drop, landing width). Returns the run's right end."""
    c, h = x, h0
    for drop, landing in steps:
        L.coins([(c + i + 0.5, h + 0.4 - i) for i in range(drop)])
        c = L.slope(c, h, h - drop)
        h -= drop
        L.flat(c, c + landing, h)
        L.coin_line(c + 1, c + landing - 1, h + 0.6)
        c += landing
    return c


def bumps(x, n, gap=3):
    """A field of snow bumps (one up, one down): a fast ball is tossed over each through a
    small arc of coins. Returns the field's right end."""
    c = x
    for _ in range(n):
        L.slope(c, 4, 5)
        L.slope(c + 1, 5, 4)
        L.coin_arc(c - 0.5, c + gap + 1.5, 5.0, 1.4, 3)
        c += 2 + gap
    return c


hill(18, 7, 8)                       # 18..32
trampoline(40, "Mushroom1")
throw_arc(40, star="Star1")
L.deco(57, PINE_SMALL)
L.obj("CheckPoint", 60, 5.0, "CheckPoint1")
summit = lift_to_summit(66, 100)     # the ledge 69..80, the summit 83..100
end = sledge_run(summit, 11, [(3, 6), (4, 14)])   # down to 4
L.obj("Pine", end - 4, 5.5, "PineRun")
end = bumps(end + 4, 5)
L.obj("CheckPoint", end + 3, 5.0, "CheckPoint2")
trampoline(end + 10, "Mushroom2")
throw_arc(end + 10)
trampoline(end + 28, "Mushroom3")
throw_arc(end + 28, star="Star3")
end = hill(end + 46, 9, 12)
L.obj("Scaffold", end - 10, 10.0, "ScaffoldHill")
end = sledge_run(end + 6, 4, [])
L.obj("CheckPoint", end + 4, 5.0, "CheckPoint3")
end = hill(end + 10, 8, 6)
end = bumps(end + 4, 3)
end = hill(end + 6, 10, 6)
trampoline(end + 8, "Mushroom4")
throw_arc(end + 8)
end += 24
for c, t in [(end + 4, PINE_SMALL), (end + 9, EDELWEISS), (end + 14, GENTIAN), (end + 19, FROSTED)]:
    L.deco(c, t)
L.coin_line(end + 2, W - 12, 4.6)
L.obj("MineCart", W - 13, 4.75, "CartEnd")
L.obj("ExitDoor", W - 8, 5.25, "Exit")
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
