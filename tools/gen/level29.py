#!/usr/bin/env python3
# Writes assets/levels/level29.tmj, the second mountain level. Its idea: rope bridges that
# give way, under crushers. Each plank of a bridge lets go once the ball has touched it, so
# a bridge is crossed in one roll and never twice (each spans a spiked dip with a slope out,
# so a ball that falls climbs out rather than being revived before a bridge that is gone);
# spiked stones pound down on the path on
# a steady beat. First planks over a shallow dip (a slow ball rolls out), then a bridge over
# a chasm, then a crusher over solid ground where its beat can be watched; then a crusher
# over the middle of a bridge, where the ball cannot wait; last two crushers over one long
# bridge, and a hop from a bridge's end island over a chasm onto the next bridge.
#   python3 tools/gen/level29.py [--check]   (--check: fail if the committed file differs)
# OUT=<path> writes elsewhere (for trying a change).
# Each part is laid out from its own left edge x, so parts can be moved as a whole.
from generated import emit
from levelkit import Level, SIGN, BUSH, RED_FLOWER, YELLOW_FLOWER, TUFT, ROCK, FENCE, MUSHROOM, spiked_dip
from levelkit.mountain import start, warned_pit

# The mountain sheet keeps the forest's indices: the forest's names stand for these.
PINE_SMALL, EDELWEISS, GENTIAN, ICE, BOULDER, FROSTED, RAILING = BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT, FENCE

W = 400
L = Level(29, W)
start(L, [(5, PINE_SMALL), (9, EDELWEISS), (13, FROSTED), (20, SIGN)])

# A crusher keeps its beat from the start of the level (down 1.2 s, up 1.2 s); a ball held
# right from the start is at x = 5.78 t - 1.95 - lag, where the lag (units) grows with each
# dip, bridge and hop behind it (measured on the solution's run). Each crusher stands where
# that ball passes under it at the top of its beat, so a player who comes later sees the
# beat and times the roll.
BEAT = 1.2
DROP = -3.25        # the block moves this far from where it hangs (y 8) down to the ground
OPEN_PHASE = 0.0    # seconds into a beat when the ball is under the block: it is right at the top


def crusher_near(x, name, lag):
    """A crusher near x where the held-right ball, `lag` units behind the flat-ground pace,
    meets it in its open phase. Returns the crusher's x."""
    best = None
    for tenth in range(int((x - 6) * 10), int((x + 6) * 10)):
        cx = tenth / 10
        phase = ((cx + 1.95 + lag) / 5.78) % (2 * BEAT)
        miss = min(abs(phase - OPEN_PHASE), 2 * BEAT - abs(phase - OPEN_PHASE))
        if best is None or miss < best[0] - 1e-9 or (abs(miss - best[0]) < 1e-9 and abs(cx - x) < abs(best[1] - x)):
            best = (miss, cx)
    cx = best[1]
    L.obj("UpAndDownFixedEnemy", cx, 8.0, name, OdunUfakAgizli=False, TasDikenli_Kahverengi=True,
          IlerlemeMesafesi=DROP, IlerlemeHizi=BEAT)
    return cx


def planks(x0, x1, prefix):
    """A rope bridge of trap planks over columns x0..x1, a post at each end."""
    for i in range(x1 - x0):
        L.obj("BridgeTrap", x0 + 0.5 + i, 3.85, "%s%d" % (prefix, i))
    L.obj("BridgePost", x0 - 0.5, 5.0, prefix + "PostA")
    L.obj("BridgePost", x1 + 0.5, 5.0, prefix + "PostB")


def plank_dip(x):
    """Trap planks over a shallow dip: they drop behind the ball; a slow ball rolls out."""
    L.flat(x, x + 8, 1)
    L.slope(x + 8, 1, 4)
    planks(x, x + 8, "DipPlank")
    L.coin_line(x + 1, x + 7, 4.6)



def dip_bridge(x, n, prefix):
    """Trap planks over a spiked dip, up to its slope out, a post at each end."""
    spiked_dip(L, x, n, prefix + "Spike")
    for i in range(n - 2):
        L.obj("BridgeTrap", x + 0.5 + i, 3.85, "%s%d" % (prefix, i))
    L.obj("BridgePost", x - 0.5, 5.0, prefix + "PostA")
    L.obj("BridgePost", x + n + 0.5, 5.0, prefix + "PostB")


def chasm_bridge(x, n, prefix):
    """A bridge of trap planks over a spiked dip too wide to jump: keep rolling."""
    L.deco(x - 3, SIGN)
    dip_bridge(x, n, prefix)
    L.coin_line(x + 1, x + n - 1, 4.6)


def crusher_on_ground(x, lag):
    """A crusher over solid ground, where its beat can be watched from a safe distance."""
    L.deco(x - 8, SIGN)
    cx = crusher_near(x, "Crusher1", lag)
    L.coins([(cx, 4.6)])
    L.deco(int(cx) + 5, BOULDER)


def crusher_over_bridge(x, n, prefix, crushers):
    """A bridge over a chasm with crushers over it: the ball cannot stop on the planks to
    wait, so the beat is judged before the first plank."""
    chasm_bridge(x, n, prefix)
    for k, (name, lag) in enumerate(crushers):
        crusher_near(x + n * (k + 1) / (len(crushers) + 1), name, lag)


def island_hop(x, star):
    """A bridge, an island, a chasm hopped from the island onto a second bridge; the star
    rides the hop. The slope out of the first bridge's dip throws the ball onto the island,
    so the island is long enough to land, roll and hop (a hop pressed a little early, while
    the ball is still in the air, is lost). The chasm's far side is ground as high as the
    island, the second bridge's near post on it: a ball that does not hop hits its face and
    falls, and is revived at the checkpoint before the first bridge, whose dip has a slope
    out onto the island, so the hop and its star are never lost."""
    chasm_bridge(x, 8, "IslandPlankA")
    edge = x + 18   # the island's far edge
    L.flat(x + 8, edge, 4)
    L.deco(x + 10, EDELWEISS)
    L.pit(edge, edge + 4)
    L.coin_arc(edge - 3, edge + 5, 4.6, 2.4, 5)
    L.obj("StarPickup", edge + 1.7, 6.7, star)
    dip_bridge(edge + 5, 8, "IslandPlankB")
    L.coin_line(edge + 6, edge + 12, 4.6)
    return edge + 13


plank_dip(24)
chasm_bridge(46, 10, "Plank")
L.obj("Pine", 62, 5.5, "PineBridge")
crusher_on_ground(80, lag=1.5)
warned_pit(L, 96, 4, star="Star1")
L.obj("CheckPoint", 112, 5.0, "CheckPoint1")
L.deco(116, FROSTED)
crusher_over_bridge(124, 12, "CrushPlank", [("Crusher2", 1.8)])
L.obj("MineCart", 146, 4.75, "Cart")
warned_pit(L, 156, 5)
chasm_bridge(172, 9, "LongPlank")
L.obj("CheckPoint", 192, 5.0, "CheckPoint2")
L.deco(196, GENTIAN)
crusher_over_bridge(204, 16, "TwinPlank", [("Crusher3", 2.25), ("Crusher4", 2.7)])
L.obj("Scaffold", 228, 7.0, "ScaffoldMid")
warned_pit(L, 238, 5, star="Star2")
L.obj("CheckPoint", 256, 5.0, "CheckPoint3")
end = island_hop(264, "Star3")
cx = crusher_near(end + 10, "Crusher5", lag=3.5)
L.coins([(cx, 4.6)])
chasm_bridge(end + 22, 10, "LastPlank")
L.obj("CheckPoint", end + 40, 5.0, "CheckPoint4")
for c, t in [(end + 44, PINE_SMALL), (end + 48, ICE), (end + 54, EDELWEISS), (end + 60, BOULDER)]:
    L.deco(c, t)
L.coin_line(end + 43, end + 66, 4.6, 2)
L.obj("MineCart", W - 14, 4.75, "CartEnd")
L.obj("ExitDoor", W - 8, 5.25, "Exit")
L.write(__file__, emit, music="audio/music_mountain.wav", background="peaks", tileset="mountain")
