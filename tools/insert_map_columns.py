#!/usr/bin/env python3
"""Widens a hand-made Tiled map (levels 1-5 have no generator): inserts columns at a
column of the map, each a copy of the column just before it (so flat ground stays flat),
and moves every object at or past that column right by as many units; the map's width and
a `RightBoundary` at or past the column grow with it. Run tools/gen/pit_walls.py after it.
   python3 tools/insert_map_columns.py assets/levels/level02.tmj 76:4 84:3
inserts 4 columns at column 76 and 3 at column 84 (both counted on the map as it was)."""
import argparse
import json
import sys

TILE = 64


def insert_columns(m, col, count):
    """Inserts `count` copies of column col-1 at column `col` of map `m` (changed in place)."""
    width, height = m["width"], m["height"]
    if not 1 <= col <= width:
        sys.exit("column %d is outside the map (1 to %d)" % (col, width))
    for layer in m["layers"]:
        if layer["type"] == "tilelayer":
            rows = [layer["data"][r * width:(r + 1) * width] for r in range(height)]
            layer["data"] = [t for row in rows for t in row[:col] + [row[col - 1]] * count + row[col:]]
            layer["width"] = width + count
        elif layer["type"] == "objectgroup":
            for o in layer["objects"]:
                if o["x"] + o.get("width", 0) / 2 >= col * TILE:   # a rectangle goes by its centre
                    o["x"] += count * TILE
    m["width"] = width + count
    for p in m.get("properties", []):
        if p["name"] == "RightBoundary" and p["value"] >= col:
            p["value"] += count


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("map")
    ap.add_argument("inserts", nargs="+", help="COLUMN:COUNT, columns of the map as it was")
    a = ap.parse_args()
    with open(a.map) as f:
        m = json.load(f)
    inserts = sorted((int(c), int(n)) for c, n in (s.split(":") for s in a.inserts))
    for col, count in reversed(inserts):   # right to left, so the columns named stay where they were
        insert_columns(m, col, count)
    with open(a.map, "w") as f:
        f.write(json.dumps(m, indent=1) + "\n")


if __name__ == "__main__":
    main()
