#!/usr/bin/env python3
# Writes assets/levels/sandbox_temple.tmj: every piece of the temple caves' tileset on one
# short floor, to look at how they join: ledge ends, a hill of slopes, floating stone with its
# rounded underside, slabs and a beam, carved and mossy blocks, back rock in a pit, and each
# decoration (torch, crystals, mushrooms, rubble, moss, sign, urn) standing on the ledge.
#   python3 tools/gen/sandbox_temple.py [--check]   (--check: fail if the committed file differs)
import json

from generated import emit, script_name
from levelkit import Level, prop

W, H = 48, 12
L = Level(1, W, H)
L.flat(0, 2, 9)
L.flat(W - 2, W, 9)
top = L.slope(8, 4, 6)          # a hill: up two, flat, down two
L.flat(top, top + 3, 6)
L.slope(top + 3, 6, 4)
L.block(17, 21, 8, 6)           # floating stone
L.pit(23, 26)
for c in (28, 29):
    L.stone(c, 4)
for c, t in zip(range(31, 39), range(24, 32)):
    L.deco(c, t)
L.obj("StartPosition", 4, 4.65)
L.obj("FinishPosition", W - 4, 4.65)


def with_slabs(relpath, text, script_file):
    """Adds a row of slabs, the beam and the mossy block over the floor (indices 16-20, 22)."""
    m = json.loads(text)
    zemin = next(layer for layer in m["layers"] if layer["name"] == "Zemin")
    row = H - 1 - 7                      # the cell whose bottom is at y 7
    for c, idx in [(39, 16), (40, 17), (41, 18), (43, 19), (45, 20)]:
        zemin["data"][row * W + c] = idx + 1
    zemin["data"][(H - 1 - 4) * W + 30] = 22 + 1
    m["properties"] = [p for p in m["properties"] if p["name"] != "generatedBy"]
    m["properties"].insert(0, prop("generatedBy", script_name(script_file)))
    emit(relpath, json.dumps(m, indent=1) + "\n", script_file)


L.write(__file__, lambda p, t, s: with_slabs("assets/levels/sandbox_temple.tmj", t, s),
        music="audio/music_temple.wav", background="temple", tileset="temple")
