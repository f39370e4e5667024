#!/usr/bin/env python3
# Writes the arenas of the second and third bosses:
#   assets/levels/level27.tmj  the spider's temple cave, in the temple tiles and backdrop:
#                              a carved floor between stone walls, two hedgehog holes
#   assets/levels/level40.tmj  the digger's mountain pass, in the mountain tiles and the peaks
#                              backdrop: two mushroom holes, two hidden centipedes
# Both take their world's tile sheet and backdrop (the same 32 tile indices as the forest's).  Each arena is a floor between two walls with the exit door at the
# right; the boss level's pieces (manager with the power-up panel and health bar, entrance
# effect, coin reward, the exit door the manager opens) are level 14's templates.
#   python3 tools/gen/boss_arenas.py [--check]
import json

from generated import emit, script_name

W, H = 34, 14
TOP = 4             # world y of the floor's top
WALL = 2            # wall thickness in columns at either side
HOLE_X = 3.1        # the spider's holes, this far from the map's edges (just off the walls)
# The digger's: it waits for its mushrooms with its back to a wall, covering the floor up to
# about 5 from the map's edge, so its holes lie beyond, where a called mushroom can be reached.
DIGGER_HOLE_X = 6.5
BOSS_X = 19         # where the boss waits for the fight

# forest tiles (gid = index + 1)
GRASS_L, GRASS, GRASS_R = 1, 2, 3
DIRT = 10
STONE, MOSSY, DARK = 22, 23, 24
ROCK, MUSHROOM, TUFT, FLOWER_Y, BUSH = 29, 28, 30, 27, 25


def ground(floor_tile, fill_tile, wall_tile):
    data = [0] * (W * H)
    for c in range(W):
        for y in range(H):
            row = (H - 1 - y) * W + c
            wall = c < WALL or c >= W - WALL
            if wall:
                data[row] = wall_tile
            elif y < TOP:
                data[row] = floor_tile if y == TOP - 1 else fill_tile
    return data


def decor(items):
    data = [0] * (W * H)
    for c, tile in items:
        data[(H - 1 - TOP) * W + c] = tile
    return data


class Objects:
    def __init__(self):
        self.items, self.next = [], 1

    def add(self, cls, x, y, name="", props=None, visible=True):
        o = {"id": self.next, "name": name, "type": cls, "x": x * 64.0, "y": (H - y) * 64.0,
             "width": 0, "height": 0, "rotation": 0, "visible": visible, "point": True}
        if props: o["properties"] = props
        self.items.append(o)
        self.next += 1
        return o["id"]


def boss_level(o, manager_cls, boss_cls, boss_x, boss_y, boss_props, boss_visible=True):
    """The boss and the boss level's pieces, wired as level 14 wires them: the manager (with
    the power-up panel and the boss's health bar), the entrance effect where the boss stands,
    the exit door the manager opens and the coin reward, hidden."""
    manager, boss, effect, door, coins = (o.next + i for i in range(5))
    ref = lambda oid, path: json.dumps({"ref": f"#{oid}/{path}"})
    o.add(manager_cls, boss_x, TOP + 2, "BossLevelManager", [
        prop("BossCharacter", "object", boss), prop("StartEffect", "object", effect), prop("Coins", "object", coins),
        prop("LevelFinishParticle", "string", ref(door, "LevelFinishParticle"))])
    o.add(boss_cls, boss_x, boss_y, boss_cls.replace("Boss", ""), boss_props + [
        prop("Coins", "object", coins),
        prop("HealthSlider", "string", ref(manager, "BossHealthCanvas/Stats/Bar")),
        prop("BossHealthStats", "string", ref(manager, "BossHealthCanvas/Stats")),
        prop("tempKonum", "string", ref(manager, "BossHealthCanvas/Away"))], visible=boss_visible)
    o.add("BossStartEffect", boss_x, boss_y, "StartEffect", [prop("active", "bool", False)])
    o.add("BossExitDoor", W - WALL - 2.2, TOP + 1.25, "Exit")
    o.add("BossCoins", boss_x, TOP, "BossCoins", [prop("active", "bool", False)])


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def refs(ids):
    return json.dumps([{"ref": f"#{i}"} for i in ids])


def tile_layer(lid, name, data, props, tint=None):
    layer = {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": data, "properties": props}
    if tint: layer["tintcolor"] = tint
    return layer


def arena(level, music, background, layers, objects, tileset="forest"):
    m = {"compressionlevel": -1, "width": W, "height": H, "infinite": False, "orientation": "orthogonal",
         "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
         "tilewidth": 64, "tileheight": 64, "nextlayerid": len(layers) + 2, "nextobjectid": objects.next,
         "properties": [prop("generatedBy", "string", script_name(__file__)), prop("level", "int", level),
                        prop("LeftBoundary", "float", 0), prop("RightBoundary", "float", W),
                        prop("BottomBoundary", "float", 0), prop("TopBoundary", "float", H),
                        prop("music", "string", music), prop("background", "string", background)],
         "tilesets": [{"firstgid": 1, "source": f"tilesets/{tileset}.tsj"}],
         "layers": layers + [{"id": len(layers) + 1, "name": "Objects", "type": "objectgroup", "draworder": "topdown",
                              "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objects.items}]}
    return json.dumps(m, indent=1) + "\n"


GROUND_PROPS = [prop("tag", "string", "Zemin"), prop("layer", "int", 8)]
DECOR_PROPS = [prop("sortingOrder", "int", 5)]

# Where the rain falls and the warnings stand in these arenas (the boss's fields).
RAIN = [prop("rainLeft", "float", 6.5), prop("rainRight", "float", 27.5), prop("rainHeight", "float", TOP + 0.75)]


def level27():
    o = Objects()
    o.add("StartPosition", 5, TOP + 0.6)
    o.add("FinishPosition", W - WALL - 1.2, TOP + 0.6)
    holes = [o.add("SpawnHole", HOLE_X, TOP + 0.05, "HoleLeft"), o.add("SpawnHole", W - HOLE_X, TOP + 0.05, "HoleRight")]
    boss_level(o, "SpiderLevelManager", "SpiderBoss", BOSS_X, TOP + 1.15 * 0.95 + 0.05, [prop("EnemySpawnTransform", "string", refs(holes))] + RAIN)
    layers = [
        tile_layer(1, "Zemin", ground(GRASS, DIRT, STONE), GROUND_PROPS),
        tile_layer(2, "Decor", decor([(3, ROCK), (8, MUSHROOM), (12, TUFT), (15, ROCK), (22, MUSHROOM),
                                      (25, TUFT), (27, ROCK)]), DECOR_PROPS),
    ]
    return arena(27, "audio/music_temple.wav", "temple", layers, o, tileset="temple")  # the caves' loop plays on from level 26


def level40():
    o = Objects()
    o.add("StartPosition", 5, TOP + 0.6)
    o.add("FinishPosition", W - WALL - 1.2, TOP + 0.6)
    holes = [o.add("SpawnHole", DIGGER_HOLE_X, TOP + 0.05, "HoleLeft"),
             o.add("SpawnHole", W - DIGGER_HOLE_X, TOP + 0.05, "HoleRight")]
    # The centipedes wait hidden in the floor until the digger releases them.
    legs = [o.add("CentipedeEnemy", 11, TOP, "CentipedeLeft", [prop("attackDikey", "bool", True)], visible=False),
            o.add("CentipedeEnemy", 23, TOP, "CentipedeRight", [prop("attackDikey", "bool", True)], visible=False)]
    boss_level(o, "DiggerLevelManager", "DiggerBoss", BOSS_X, TOP + 1.25 * 0.72 + 0.05,
               [prop("EnemySpawnTransform", "string", refs(holes)), prop("KirkAyaks", "string", refs(legs)),
                prop("centipedeWarningHeight", "float", TOP + 0.75)] + RAIN, boss_visible=False)
    layers = [
        tile_layer(1, "Zemin", ground(GRASS, DIRT, STONE), GROUND_PROPS),
        tile_layer(2, "Decor", decor([(3, ROCK), (7, TUFT), (9, FLOWER_Y), (14, ROCK), (17, TUFT), (21, ROCK),
                                      (26, BUSH), (28, TUFT)]), DECOR_PROPS),
    ]
    return arena(40, "audio/music_mountain.wav", "peaks", layers, o, tileset="mountain")  # the mountain's loop plays on


emit("assets/levels/level27.tmj", level27(), __file__)
emit("assets/levels/level40.tmj", level40(), __file__)
