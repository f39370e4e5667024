#!/usr/bin/env python3
"""Every shipped level plays its world's music loop, boss arenas too: the world is told by the
map's tile sheet, so a level that follows another of its world keeps the same loop going
instead of switching to another world's for the moment before the boss music starts.
   python3 tests/levels/world_music.py ASSETS_DIR"""
import glob
import json
import os
import sys

LOOP = {"forest": "audio/music_level.wav", "lake": "audio/music_lake.wav",
        "temple": "audio/music_temple.wav", "mountain": "audio/music_mountain.wav"}


def world(tileset_source):
    """The world of a map's tile sheet: tilesets/mountain_evening.tsj is the mountain's."""
    name = os.path.splitext(os.path.basename(tileset_source))[0]
    return next((w for w in LOOP if name == w or name.startswith(w + "_")), None)


def main():
    assets = sys.argv[1]
    faults = []
    maps = sorted(glob.glob(os.path.join(assets, "levels", "level[0-9][0-9].tmj")))
    for path in maps:
        m = json.load(open(path))
        props = {p["name"]: p["value"] for p in m.get("properties", [])}
        w = world(m["tilesets"][0]["source"])
        if w is None:
            faults.append("%s: tile sheet %s belongs to no known world" % (path, m["tilesets"][0]["source"]))
        elif props.get("music") != LOOP[w]:
            faults.append("%s: a %s level plays %s, not %s" % (path, w, props.get("music"), LOOP[w]))
    for f in faults:
        print(f)
    print("%d maps, %d with another world's music" % (len(maps), len(faults)))
    sys.exit(1 if faults or not maps else 0)


if __name__ == "__main__":
    main()
