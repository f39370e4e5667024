#!/usr/bin/env python3
# Writes assets/levels/sandbox_ads.tmj: the rewarded-video sandbox. Rolling right, the ball
# meets a health pickup and then a coin pickup, each offering a video, before the exit; to
# the left of the start a pit takes a life (from the last one the revive and failure panels
# follow, with their videos).
#   python3 tools/gen/sandbox_ads.py [--check]   (--check: fail if the committed file differs)
from pit_walls import with_pit_walls
from tiled_map import (MapObjects, decor_row, flat_ground, forest_map, ground_layer, integer, object_layer, save,
                       tile_layer)

W, H = 40, 12
GROUND_ROW = 8             # the grass row; its top is world y = H - GROUND_ROW = 4
TOP = H - GROUND_ROW
pits = [(3, 9)]            # [from, to) columns without ground
data = flat_ground(W, H, GROUND_ROW, pits)
decor = decor_row(W, H, GROUND_ROW - 1, [(11, 24), (15, 25), (20, 29), (27, 26), (31, 28)])

objects = MapObjects(H)
obj = objects.add

obj("StartPosition", 12, TOP + 0.6)
# The two pickups hang at the ball's height, each with its own id.
obj("AdsRewardItem", 17, TOP + 0.9, "HealthVideo", [integer("odulID", 1)])
obj("AdsRewardCoin", 23, TOP + 0.9, "CoinVideo", [integer("odulID", 2)])
obj("ExitDoor", W - 5, TOP + 1.25)

m = forest_map(W, H, [ground_layer(1, W, H, data),
                     tile_layer(2, "Decor", W, H, decor, [integer("sortingOrder", 5)]),
                     object_layer(3, objects)], objects, __file__)
# The pit reads as a drop: a dark back wall, as in the shipped levels.
save("assets/levels/sandbox_ads.tmj", with_pit_walls(m), __file__)
