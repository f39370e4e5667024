"""What the sandbox map generators in tools/gen share: a flat forest floor with pits, a row
of decorations, point objects numbered as Tiled numbers them, their typed properties, and
the map file around the layers (the level's boundaries, music and background). Each
sandbox only says where its ground and its objects go."""
import json
import os

from generated import emit, script_name

TILE = 64.0  # pixels per tile in the map file
# Forest tiles (indices into tilesets/forest.tsj; gids are one more).
WALL = 9
GRASS_LEFT, GRASS, GRASS_RIGHT, GRASS_SINGLE = 0, 1, 2, 3
DIRT_LEFT, DIRT, DIRT_RIGHT = 8, 9, 10


def flat_ground(width, height, ground_row, pits):
    """The Zemin layer's data: solid walls two columns thick at both ends and a floor whose
    grass is row `ground_row` (counted from the top), with dirt beneath it, except over the
    [from, to) column ranges in `pits`. The floor's edges get their rounded tiles."""
    data = [0] * (width * height)

    def is_pit(c):
        return any(a <= c < b for a, b in pits)

    def put(c, r, idx):
        data[r * width + c] = idx + 1

    for c in range(width):
        if c < 2 or c >= width - 2:
            for r in range(0, height): put(c, r, WALL)
            continue
        if is_pit(c): continue
        left, right = is_pit(c - 1) or c == 2, is_pit(c + 1) or c == width - 3
        put(c, ground_row, GRASS_LEFT if left and not right else GRASS_RIGHT if right and not left
            else GRASS_SINGLE if left and right else GRASS)
        for r in range(ground_row + 1, height):
            put(c, r, DIRT_LEFT if left and not right else DIRT_RIGHT if right and not left else DIRT)
    return data


def decor_row(width, height, row, placements):
    """A decoration layer's data: tile `idx` at column `c` of `row` for each (c, idx)."""
    decor = [0] * (width * height)
    for c, idx in placements:
        decor[row * width + c] = idx + 1
    return decor


class MapObjects:
    """The point objects of a map `height` tiles high, numbered from 1 in placing order.
    Positions are in tiles from the lower left; the file counts pixels from the top."""

    def __init__(self, height):
        self.height = height
        self.objects = []

    def add(self, cls, x, y, name="", props=None):
        o = {"id": len(self.objects) + 1, "name": name, "type": cls, "x": x * TILE, "y": (self.height - y) * TILE,
             "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
        if props: o["properties"] = props
        self.objects.append(o)
        return o["id"]

    def next_id(self):
        return len(self.objects) + 1


# Typed object properties.
def integer(name, v): return {"name": name, "type": "int", "value": v}
def string(name, v): return {"name": name, "type": "string", "value": v}
def num(name, v): return {"name": name, "type": "float", "value": v}
def flag(name, v): return {"name": name, "type": "bool", "value": v}
def ref(name, i): return {"name": name, "type": "object", "value": i}
def refs(*ids): return json.dumps([{"ref": "#%d" % i} for i in ids])


def tile_layer(layer_id, name, width, height, data, properties):
    return {"id": layer_id, "name": name, "type": "tilelayer", "width": width, "height": height, "x": 0, "y": 0,
            "opacity": 1, "visible": True, "data": data, "properties": properties}


def ground_layer(layer_id, width, height, data):
    """The tile layer the ball rolls on (tagged Zemin, as the level's ground)."""
    return tile_layer(layer_id, "Zemin", width, height, data, [string("tag", "Zemin")])


def object_layer(layer_id, objects):
    return {"id": layer_id, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
            "opacity": 1, "visible": True, "objects": objects.objects}


def forest_map(width, height, layers, objects, script_file):
    """A forest level map of `width` x `height` tiles holding `layers`, with the level's
    music and its camera held inside the map."""
    return {"compressionlevel": -1, "width": width, "height": height, "infinite": False, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
            "tilewidth": 64, "tileheight": 64, "nextlayerid": len(layers) + 1, "nextobjectid": objects.next_id(),
            "properties": [string("generatedBy", script_name(script_file)),
                           integer("level", 1),
                           num("LeftBoundary", 0),
                           num("RightBoundary", width),
                           num("BottomBoundary", 0),
                           num("TopBoundary", height),
                           string("music", "audio/music_level.wav"),
                           string("background", "forest")],
            "tilesets": [{"firstgid": 1, "source": "tilesets/forest.tsj"}],
            "layers": layers}


def save(relpath, tiled, script_file):
    """Writes the map through generated.emit (so --check works), or to $OUT when set, for
    a look at a variant (START_X moves a sandbox's start) without touching the shipped one."""
    text = json.dumps(tiled, indent=1) + "\n"
    if os.environ.get("OUT"):
        with open(os.environ["OUT"], "w") as f: f.write(text)
    else:
        emit(relpath, text, script_file)
