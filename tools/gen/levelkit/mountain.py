"""What every mountain path level (28, 29, 31, 32 and the evening ones) opens with and hops:
the map's walls, the start with its flowers, first coins and a pine; pits with a sign and a
coin arc over them."""
from . import SIGN

GROUND = 4


def start(L, flowers, coins_to=18):
    """The walls (12 high) at both ends of the map, the start, the decorations `flowers`
    [(column, tile)], coins from 7 to `coins_to` and the pine at 6.5."""
    L.flat(0, 2, 12)
    L.flat(L.W - 2, L.W, 12)
    L.obj("StartPosition", 3, GROUND + 0.65)
    for c, t in flowers:
        L.deco(c, t)
    L.coin_line(7, coins_to, GROUND + 0.6)
    L.obj("Pine", 6.5, GROUND + 1.5, "PineStart")


def warned_pit(L, x, n, star=None, h=GROUND):
    """A chasm n wide at x hopped from ground of height h, a sign before it and a coin arc
    over it; a star inside the hop's arc. Returns the column past the chasm."""
    L.deco(x - 3, SIGN)
    L.pit(x, x + n)
    L.coin_arc(x - 1, x + n + 1, h + 0.6, 2.4, 5)
    if star:
        L.obj("StarPickup", x + n / 2 - 0.3, h + 2.7, star)
    return x + n
