"""What the forest level generators (tools/gen/levelNN.py) share: a map of ground heights
turned into forest tiles, objects placed in world units, coin trails, and the map's file
with its pit walls, handed to generated.emit by the level's script.

World units: x to the right from the map's left edge, y up from its bottom; one tile is
one unit. A column's ground height is the y of its grass top; None is a pit.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from generated import script_name  # noqa: E402
from pit_walls import with_pit_walls  # noqa: E402

# Forest tile indices (docs/art.md, forest tiles).
GRASS_LEFT, GRASS, GRASS_RIGHT, GRASS_SINGLE = 0, 1, 2, 3
SLOPE_UP, SLOPE_DOWN, UNDER_UP, UNDER_DOWN = 4, 5, 6, 7
DIRT_LEFT, DIRT, DIRT_RIGHT, DIRT_SINGLE = 8, 9, 10, 11
DIRT_BOTTOM_LEFT, DIRT_BOTTOM, DIRT_BOTTOM_RIGHT, DIRT_BOTTOM_SINGLE = 12, 13, 14, 15
HALF_LEFT, HALF, HALF_RIGHT, HALF_SINGLE = 16, 17, 18, 19
STONE, MOSSY_STONE = 21, 22
BUSH, RED_FLOWER, YELLOW_FLOWER, MUSHROOM, ROCK, TUFT, SIGN, FENCE = range(24, 32)


class Level:
    def __init__(self, number, width, height=16, ground=4):
        self.number, self.W, self.H = number, width, height
        self.heights = [ground] * width
        self.slopes = {}            # column -> SLOPE_UP or SLOPE_DOWN (the column's top tile)
        self.blocks = []            # floating ground: (x0, x1, top, bottom), columns [x0, x1)
        self.stones = []            # stone cells (column, y of the cell's bottom)
        self.decor = {}             # column -> decoration tile on the ground
        self.objects = []
        self.next_id = 1
        self.props = {}

    # ---- ground ---------------------------------------------------------------------------
    def flat(self, x0, x1, h):
        for c in range(x0, x1):
            self.heights[c] = h
            self.slopes.pop(c, None)

    def pit(self, x0, x1):
        self.flat(x0, x1, None)

    def slope(self, x0, h0, h1):
        """A 45-degree slope from ground height h0 at column x0 to h1, one unit a column."""
        step = 1 if h1 > h0 else -1
        for i in range(abs(h1 - h0)):
            c = x0 + i
            self.heights[c] = h0 + (i + 1 if step > 0 else -i)
            self.slopes[c] = SLOPE_UP if step > 0 else SLOPE_DOWN
        return x0 + abs(h1 - h0)

    def block(self, x0, x1, top, bottom):
        self.blocks.append((x0, x1, top, bottom))

    def stone(self, c, y):
        self.stones.append((c, y))

    def deco(self, c, tile):
        self.decor[c] = tile

    # ---- objects ----------------------------------------------------------------------------
    def obj(self, cls, x, y, name="", **props):
        o = {"id": self.next_id, "name": name, "type": cls, "x": round(x * 64.0, 2),
             "y": round((self.H - y) * 64.0, 2), "width": 0, "height": 0, "rotation": 0,
             "visible": True, "point": True}
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        self.objects.append(o)
        self.next_id += 1
        return o["id"]

    def coins(self, points):
        for x, y in points:
            self.obj("Coin", x, y)

    def coin_line(self, x0, x1, y, step=1.0):
        n = int(round((x1 - x0) / step))
        self.coins([(x0 + i * step, y) for i in range(n + 1)])

    def coin_arc(self, x0, x1, y, rise, n=5):
        """Coins on a jump's arc from (x0, y) to (x1, y), `rise` above it at the middle."""
        pts = []
        for i in range(n):
            u = (i + 1) / (n + 1)
            pts.append((x0 + (x1 - x0) * u, y + 4 * rise * u * (1 - u)))
        self.coins(pts)

    # ---- the file ---------------------------------------------------------------------------
    def tiles(self):
        W, H = self.W, self.H
        data = [0] * (W * H)

        def put(c, y, idx):  # the cell whose bottom is at world y
            r = H - 1 - y
            if 0 <= r < H and 0 <= c < W:
                data[r * W + c] = idx + 1

        def solid(c):
            return 0 <= c < W and self.heights[c] is not None

        def height(c):  # 0 for a pit or the map's edge
            return self.heights[c] if solid(c) else 0

        for c in range(W):
            h = self.heights[c]
            if h is None:
                continue
            if c in self.slopes:
                put(c, h - 1, self.slopes[c])
                put(c, h - 2, UNDER_UP if self.slopes[c] == SLOPE_UP else UNDER_DOWN)
                for y in range(0, h - 2):
                    put(c, y, DIRT)
                continue
            left_open, right_open = height(c - 1) < h, height(c + 1) < h
            put(c, h - 1, GRASS_SINGLE if left_open and right_open else GRASS_LEFT if left_open else
                GRASS_RIGHT if right_open else GRASS)
            for y in range(0, h - 1):  # a side shows as dirt wall where it stands above its neighbour
                lo, ro = height(c - 1) <= y, height(c + 1) <= y
                put(c, y, DIRT_SINGLE if lo and ro else DIRT_LEFT if lo else DIRT_RIGHT if ro else DIRT)
        for x0, x1, top, bottom in self.blocks:
            for c in range(x0, x1):
                single = x1 - x0 == 1
                put(c, top - 1, GRASS_SINGLE if single else GRASS_LEFT if c == x0 else
                    GRASS_RIGHT if c == x1 - 1 else GRASS)
                for y in range(bottom, top - 1):
                    edge = DIRT_BOTTOM if y == bottom else DIRT
                    if single:
                        edge = DIRT_BOTTOM_SINGLE if y == bottom else DIRT_SINGLE
                    elif c == x0:
                        edge = DIRT_BOTTOM_LEFT if y == bottom else DIRT_LEFT
                    elif c == x1 - 1:
                        edge = DIRT_BOTTOM_RIGHT if y == bottom else DIRT_RIGHT
                    put(c, y, edge)
        for c, y in self.stones:
            put(c, y, STONE)
        return data

    def decor_data(self):
        data = [0] * (self.W * self.H)
        for c, idx in self.decor.items():
            h = self.heights[c]
            if h is not None and c not in self.slopes:
                data[(self.H - 1 - h) * self.W + c] = idx + 1
        return data

    def write(self, script_file, emit, music="audio/music_level.wav", background="forest", tileset="forest"):
        """Writes the map with `emit` (generated.emit: --check compares instead), or to $OUT."""
        W, H = self.W, self.H
        m = {"compressionlevel": -1, "width": W, "height": H, "infinite": False, "orientation": "orthogonal",
             "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
             "tilewidth": 64, "tileheight": 64, "nextlayerid": 4, "nextobjectid": self.next_id,
             "properties": [prop("generatedBy", script_name(script_file)), prop("level", self.number),
                            prop("LeftBoundary", 0.0), prop("RightBoundary", float(W)),
                            prop("BottomBoundary", 0.0), prop("TopBoundary", float(H)),
                            prop("music", music), prop("background", background)],
             "tilesets": [{"firstgid": 1, "source": "tilesets/%s.tsj" % tileset}],
             "layers": [
                 {"id": 1, "name": "Zemin", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                  "opacity": 1, "visible": True, "data": self.tiles(), "properties": [prop("tag", "Zemin")]},
                 {"id": 2, "name": "Decor", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                  "opacity": 1, "visible": True, "data": self.decor_data(), "properties": [prop("sortingOrder", 5)]},
                 {"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
                  "opacity": 1, "visible": True, "objects": self.objects}]}
        text = json.dumps(with_pit_walls(m), indent=1) + "\n"
        if os.environ.get("OUT"):
            with open(os.environ["OUT"], "w") as f:
                f.write(text)
        else:
            emit("assets/levels/level%02d.tmj" % self.number, text, script_file)


def prop(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, Ref):
        return {"name": name, "type": "object", "value": value.id}
    if isinstance(value, (list, tuple)):
        return {"name": name, "type": "string", "value": json.dumps([{"ref": "#%d" % i} for i in value])}
    return {"name": name, "type": "string", "value": value}


class Ref:
    """An object property that points at another object of the map."""
    def __init__(self, object_id):
        self.id = object_id


DIP_FLOOR = 2      # a spiked dip's floor: in sight below a ball on the ground at 4


def spiked_dip(L, x, n, name, h=4):
    """A dip n wide whose floor (h - 2) bristles with spikes on a 2 s beat, with a slope out on
    the far side: a ball that drops in is hurt and climbs out. Planks and falling platforms
    never come back, so over a bottomless pit a ball that fell was revived at the checkpoint
    before it with no way left across; over a dip it climbs out and goes on."""
    floor = h - 2
    L.flat(x, x + n - 2, floor)
    L.slope(x + n - 2, floor, h)
    for i in range(n - 2):
        L.obj("InCikDiken", x + 0.5 + i, floor + 0.15, "%s%d" % (name, i), DefaultDiken=False, KD1sn=True)


def ground_on_layer8(emit):
    """An emit that first puts the ground layer on physics layer 8 (where stone shots, seeds
    and falling stones burst)."""
    def on_layer8(relpath, text, script_file):
        m = json.loads(text)
        for layer in m["layers"]:
            if layer["name"] == "Zemin":
                layer["properties"].append({"name": "layer", "type": "int", "value": 8})
        emit(relpath, json.dumps(m, indent=1) + "\n", script_file)
    return on_layer8
