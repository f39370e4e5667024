#!/usr/bin/env python3
# Writes assets/levels/level14.tmj, the first boss arena: a walled stone pit whose floor
# runs from x -28 to -8 (world units) with its top at y 2, where the frog walks wall to
# wall and its stones fall between x -26.45 and -9.52. The tile layers are shifted left by
# 34 tiles so the map's own coordinates are the arena's; objects are placed in world units.
#   python3 tools/gen/level14.py [--check]
import json

from generated import emit

W, H = 28, 14
SHIFT = 34           # tiles the map is moved left: column c is world x c - SHIFT
FLOOR_TOP = 2        # world y of the floor's surface
LEFT_WALL, RIGHT_WALL = -28, -8  # the walls' inner faces
GRASS_L, GRASS, GRASS_R, DIRT, STONE, MOSSY, DARK = 0, 1, 2, 9, 21, 22, 23
BUSH, RED, YELLOW, SHROOM, ROCK, TUFT = 24, 25, 26, 27, 28, 29


def col(x):
    return x + SHIFT


def row(y):
    """Tiled row of the cell whose bottom is at world y."""
    return H - 1 - y


def ground():
    g = [[-1] * W for _ in range(H)]
    for c in range(W):
        x = c - SHIFT
        wall = x < LEFT_WALL or x >= RIGHT_WALL
        for y in range(H):
            if wall:
                g[row(y)][c] = MOSSY if (x + y) % 3 == 0 else STONE
            elif y < FLOOR_TOP:
                top = y == FLOOR_TOP - 1
                g[row(y)][c] = (GRASS_L if x == LEFT_WALL else GRASS_R if x == RIGHT_WALL - 1 else GRASS) if top else DIRT
    return g


def decor():
    g = [[-1] * W for _ in range(H)]
    for x, t in [(-27, ROCK), (-25, TUFT), (-22, BUSH), (-20, RED), (-17, TUFT), (-15, YELLOW), (-13, SHROOM),
                 (-11, TUFT), (-9, ROCK)]:
        g[row(FLOOR_TOP)][col(x)] = t
    return g


def layer(lid, name, grid, props, tint=None):
    data = [t + 1 if t >= 0 else 0 for r in grid for t in r]
    l = {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": W, "height": H, "opacity": 1,
         "visible": True, "offsetx": -SHIFT * 64, "offsety": 0, "data": data, "properties": props}
    if tint:
        l["tintcolor"] = tint
    return l


def px(x, y):
    return {"x": round(x * 64, 2), "y": round((H - y) * 64, 2)}


OBJECTS = []


def obj(oid, cls, x, y, name="", props=None, visible=True):
    o = {"id": oid, "name": name, "type": cls, **px(x, y), "width": 0, "height": 0, "rotation": 0,
         "visible": visible, "point": True}
    if props:
        o["properties"] = props
    OBJECTS.append(o)


def prop(name, value, kind="string"):
    return {"name": name, "type": kind, "value": value}


MANAGER, FROG, EFFECT, DOOR, COINS = 2, 3, 4, 5, 6
FROG_X, FROG_Y = -12.5, FLOOR_TOP + 1.3
ref = lambda oid, path="": json.dumps({"ref": f"#{oid}" + (f"/{path}" if path else "")})

obj(1, "StartPosition", -25, FLOOR_TOP + 0.5)
obj(MANAGER, "BossLevelManager", -18, 6, "BossLevelManager", [
    prop("BossCharacter", FROG, "object"), prop("StartEffect", EFFECT, "object"), prop("Coins", COINS, "object"),
    prop("LevelFinishParticle", ref(DOOR, "LevelFinishParticle"))])
obj(FROG, "LevelBoss", FROG_X, FROG_Y, "Frog", [
    prop("scale", 0, "float"), prop("Coins", COINS, "object"),
    prop("HealthSlider", ref(MANAGER, "BossHealthCanvas/Stats/Bar")),
    prop("BossHealthStats", ref(MANAGER, "BossHealthCanvas/Stats")),
    prop("tempKonum", ref(MANAGER, "BossHealthCanvas/Away"))])
obj(EFFECT, "BossStartEffect", FROG_X, FROG_Y, "StartEffect", [prop("active", False, "bool")])
obj(DOOR, "BossExitDoor", -10.2, FLOOR_TOP + 1.25, "Exit")
obj(COINS, "BossCoins", -18, FLOOR_TOP, "BossCoins", [prop("active", False, "bool")])

tmj = {
    "compressionlevel": -1, "width": W, "height": H, "infinite": False, "orientation": "orthogonal",
    "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
    "tilewidth": 64, "tileheight": 64, "nextlayerid": 5, "nextobjectid": len(OBJECTS) + 1,
    "properties": [prop("level", 14, "int"), prop("LeftBoundary", LEFT_WALL - 1.5, "float"),
                   prop("RightBoundary", RIGHT_WALL + 1.5, "float"), prop("BottomBoundary", 0, "float"),
                   prop("TopBoundary", H, "float"), prop("music", "audio/music_level.wav"),
                   prop("background", "forest")],
    "tilesets": [{"firstgid": 1, "source": "tilesets/forest.tsj"}],
    "layers": [
        layer(2, "Zemin", ground(), [prop("tag", "Zemin"), prop("layer", 8, "int")]),
        layer(3, "Decor", decor(), [prop("sortingOrder", 5, "int")]),
        {"id": 4, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1, "visible": True,
         "draworder": "topdown", "objects": OBJECTS},
    ],
}

if __name__ == "__main__":
    emit("assets/levels/level14.tmj", json.dumps(tmj, indent=1) + "\n", __file__)
