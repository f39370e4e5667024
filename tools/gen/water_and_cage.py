# A small look-at map for water and cages: a pool with a wooden box dropped into it, the
# ball starting over a cage it breaks on landing, a second cage left whole and a snake.
#   python3 tools/gen/water_and_cage.py      (writes tests/fixtures/objects/water_and_cage.tmj)
import json

from generated import emit

W, H = 24, 10
GRASS, DIRT = 2, 10
POOL = range(3, 11)  # columns of the pool, two tiles deep


def ground():
    data = [0] * (W * H)
    for c in range(W):
        top = 9 if c in POOL else 7
        for r in range(top, H):
            data[r * W + c] = GRASS if r == top else DIRT
    for r in range(H):
        data[r * W] = data[r * W + W - 1] = DIRT
    return data


def point(oid, kind, x, y, props=None):
    o = {"id": oid, "name": "", "type": kind, "x": x * 64.0, "y": (H - y) * 64.0, "width": 0, "height": 0,
         "rotation": 0, "visible": True, "point": True}
    if props:
        o["properties"] = props
    return o


objects = [
    point(1, "StartPosition", 13, 6),
    point(2, "Water", 7, 2.8),
    point(3, "Boxes", 7.5, 5.5),
    point(4, "CaptiveCage", 13, 3.85),
    point(5, "CaptiveCage", 17, 3.85),
    point(6, "FinishPosition", 21, 3.4),
    point(7, "SnakeEnemy", 19.5, 3.6),
]
level = {
    "compressionlevel": -1, "width": W, "height": H, "infinite": False, "orientation": "orthogonal",
    "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
    "tilewidth": 64, "tileheight": 64, "nextlayerid": 3, "nextobjectid": len(objects) + 1,
    "properties": [
        {"name": "generatedBy", "type": "string", "value": "tools/gen/water_and_cage.py"},
        {"name": "level", "type": "int", "value": 1},
        {"name": "LeftBoundary", "type": "float", "value": 0},
        {"name": "RightBoundary", "type": "float", "value": W},
        {"name": "BottomBoundary", "type": "float", "value": 0},
        {"name": "TopBoundary", "type": "float", "value": H},
        {"name": "background", "type": "string", "value": "forest"},
    ],
    "tilesets": [{"firstgid": 1, "source": "../../../assets/levels/tilesets/forest.tsj"}],
    "layers": [
        {"id": 1, "name": "Zemin", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0, "opacity": 1,
         "visible": True, "data": ground(), "properties": [{"name": "tag", "type": "string", "value": "Zemin"}]},
        {"id": 2, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1, "visible": True,
         "draworder": "topdown", "objects": objects},
    ],
}
emit("tests/fixtures/objects/water_and_cage.tmj", json.dumps(level, indent=1) + "\n", __file__)
