# Gives every pit of the shipped levels a dark back wall, so a gap in the ground reads as
# a drop and not as a grassy dip with the background hills showing through it.
#   python3 tools/gen/pit_walls.py [--check]   (rewrites assets/levels/level*.tmj; --check
#                                               fails if a map's walls are not what it writes)
# Running it again changes nothing: walls already there keep their layer ids.
# A pit is a run of columns with no ground at all. Its back wall is dark dirt (tile 23)
# from the lower rim down to the bottom of the map, in two layers behind the ground:
# the top row in shadow, everything deeper darker still.
import glob
import json
import os

from generated import emit

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../..")
DARK_DIRT = 23
LAYERS = [("PitWallsTop", "#ff8c7064"), ("PitWallsDeep", "#ff4a3a34")]


def surface_row(ground, width, height, col):
    for row in range(height):
        if ground[row * width + col]:
            return row
    return None


def pit_cells(ground, width, height):
    top, deep = set(), set()
    col = 0
    while col < width:
        if surface_row(ground, width, height, col) is not None:
            col += 1
            continue
        start = col
        while col < width and surface_row(ground, width, height, col) is None:
            col += 1
        rims = [surface_row(ground, width, height, c) for c in (start - 1, col) if 0 <= c < width]
        rims = [r for r in rims if r is not None]
        if not rims:
            continue
        rim = max(rims)  # the lower rim: the wall shows below both edges
        for c in range(start, col):
            top.add(rim * width + c)
            for row in range(rim + 1, height):
                deep.add(row * width + c)
    return top, deep


def tile_layer(name, tint, cells, gid, width, height, next_id):
    return {"id": next_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": width, "height": height,
            "opacity": 1, "visible": True, "tintcolor": tint,
            "properties": [{"name": "sortingOrder", "type": "int", "value": -1}],
            "data": [gid if i in cells else 0 for i in range(width * height)]}


def wall_ids(m, layers):
    """The walls' layer ids: the ones they already have, else the map's next free ids."""
    old = {l["name"]: l["id"] for l in m["layers"] if l["name"] in dict(LAYERS)}
    if len(old) == len(LAYERS):
        return [old[name] for name, _ in LAYERS]
    next_id = m.get("nextlayerid", max(l["id"] for l in layers) + 1)
    m["nextlayerid"] = next_id + len(LAYERS)
    return [next_id + i for i in range(len(LAYERS))]


def with_pit_walls(m):
    """The map with its pit walls (re)made from its ground; the map is changed in place."""
    width, height = m["width"], m["height"]
    layers = [l for l in m["layers"] if l["name"] not in dict(LAYERS)]
    ground = next(l for l in layers if l["name"] == "Zemin")["data"]
    top, deep = pit_cells(ground, width, height)
    if top:
        gid = m["tilesets"][0]["firstgid"] + DARK_DIRT
        walls = [tile_layer(name, tint, cells, gid, width, height, layer_id)
                 for (name, tint), cells, layer_id in zip(LAYERS, (top, deep), wall_ids(m, layers))]
        layers = walls + layers
    m["layers"] = layers
    return m


if __name__ == "__main__":
    for path in sorted(glob.glob(os.path.join(ROOT, "assets/levels/level*.tmj"))):
        m = with_pit_walls(json.load(open(path)))
        emit(os.path.relpath(path, ROOT), json.dumps(m, indent=1) + "\n", __file__)
