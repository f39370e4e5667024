"""What the temple levels (21-26) share: the temple's decoration tiles, the map's walls with
the start, and the close: the exit door near the map's end and the map written with the
temple's tiles, backdrop and music, its ground on physics layer 8, where the heads' shots
burst (on layer 0 they would fly through the pillars that shelter the ball)."""
import os

from . import ground_on_layer8

# The temple tiles share the forest's indices; named for what they show here.
TORCH, VIOLET_CRYSTAL, TEAL_CRYSTAL, GLOW_MUSHROOM, RUBBLE, MOSS, SIGN, URN = range(24, 32)


def start(L):
    """The map's walls and the start; START_X=<x> moves the start (for screenshots)."""
    L.flat(0, 2, 11)
    L.flat(L.W - 2, L.W, 11)
    L.obj("StartPosition", float(os.environ.get("START_X", "3")), 4.65)




def finish(L, script_file, emit):
    """The exit door near the map's end, then the map written (with `emit`, or to $OUT)."""
    L.obj("ExitDoor", L.W - 10, 5.25, "Exit")
    L.write(script_file, ground_on_layer8(emit), music="audio/music_temple.wav", background="temple", tileset="temple")
