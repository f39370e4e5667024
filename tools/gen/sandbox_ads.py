#!/usr/bin/env python3
# Writes assets/levels/sandbox_ads.tmj: the rewarded-video sandbox. Rolling right, the ball
# meets a health pickup and then a coin pickup, each offering a video, before the exit; to
# the left of the start a pit takes a life (from the last one the revive and failure panels
# follow, with their videos).
#   python3 tools/gen/sandbox_ads.py [--check]   (--check: fail if the committed file differs)
import json

from generated import emit, script_name
from pit_walls import with_pit_walls

W, H = 40, 12
GROUND_ROW = 8             # the grass row; its top is world y = H - GROUND_ROW = 4
TOP = H - GROUND_ROW
pits = [(3, 9)]            # [from, to) columns without ground
def is_pit(c): return any(a <= c < b for a, b in pits)
data = [0] * (W * H)
def put(c, r, idx): data[r * W + c] = idx + 1
for c in range(W):
    if c < 2 or c >= W - 2:
        for r in range(0, H): put(c, r, 9)
        continue
    if is_pit(c): continue
    left, right = is_pit(c - 1) or c == 2, is_pit(c + 1) or c == W - 3
    put(c, GROUND_ROW, 0 if left and not right else 2 if right and not left else 3 if left and right else 1)
    for r in range(GROUND_ROW + 1, H): put(c, r, 8 if left and not right else 10 if right and not left else 9)
decor = [0] * (W * H)
for c, idx in [(11, 24), (15, 25), (20, 29), (27, 26), (31, 28)]:
    decor[(GROUND_ROW - 1) * W + c] = idx + 1

objects = []
nid = [1]
def obj(cls, x, y, name="", props=None):
    o = {"id": nid[0], "name": name, "type": cls, "x": x * 64.0, "y": (H - y) * 64.0,
         "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
    if props: o["properties"] = props
    objects.append(o)
    nid[0] += 1
    return o["id"]
def integer(name, v): return {"name": name, "type": "int", "value": v}

obj("StartPosition", 12, TOP + 0.6)
# The two pickups hang at the ball's height, each with its own id.
obj("AdsRewardItem", 17, TOP + 0.9, "HealthVideo", [integer("odulID", 1)])
obj("AdsRewardCoin", 23, TOP + 0.9, "CoinVideo", [integer("odulID", 2)])
obj("ExitDoor", W - 5, TOP + 1.25)

m = {"compressionlevel": -1, "width": W, "height": H, "infinite": False, "orientation": "orthogonal",
     "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
     "tilewidth": 64, "tileheight": 64, "nextlayerid": 4, "nextobjectid": nid[0],
     "properties": [{"name": "generatedBy", "type": "string", "value": script_name(__file__)},
                    {"name": "level", "type": "int", "value": 1},
                    {"name": "LeftBoundary", "type": "float", "value": 0},
                    {"name": "RightBoundary", "type": "float", "value": W},
                    {"name": "BottomBoundary", "type": "float", "value": 0},
                    {"name": "TopBoundary", "type": "float", "value": H},
                    {"name": "music", "type": "string", "value": "audio/music_level.wav"},
                    {"name": "background", "type": "string", "value": "forest"}],
     "tilesets": [{"firstgid": 1, "source": "tilesets/forest.tsj"}],
     "layers": [
        {"id": 1, "name": "Zemin", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
         "opacity": 1, "visible": True, "data": data,
         "properties": [{"name": "tag", "type": "string", "value": "Zemin"}]},
        {"id": 2, "name": "Decor", "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
         "opacity": 1, "visible": True, "data": decor,
         "properties": [{"name": "sortingOrder", "type": "int", "value": 5}]},
        {"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
         "opacity": 1, "visible": True, "objects": objects}]}
# The pit reads as a drop: a dark back wall, as in the shipped levels.
emit("assets/levels/sandbox_ads.tmj", json.dumps(with_pit_walls(m), indent=1) + "\n", __file__)
