"""The start every mountain path level (28, 29, 31, 32 and the evening ones) opens with: the
map's walls, the start, its flowers, first coins and a pine by the start."""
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
