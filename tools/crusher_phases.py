#!/usr/bin/env python3
"""Prints, for every pounding stone (`UpAndDownFixedEnemy`) of a map, when a solution's ball
passes under it and how far into its beat the stone then is, and where near it the stone
would stand for that ball to pass under it at the top of its beat, or which stroke near its
own would bring the top there while it stays put.

    tools/crusher_phases.py GAME MAP SCRIPT [--play MAP2] [--reach 7]

A stone keeps its beat from the start of the level: down over `IlerlemeHizi` seconds, up
over as many, so it is at the top at every whole number of full beats. `--play MAP2` plays
another map for the ball's path (the same map written without its stones, so that a stone
that would hurt the ball does not change the path); the stones are read from MAP.
"""
import argparse
import json
import os
import tempfile

import levelrun


def stones(map_path):
    """(name, x, stroke seconds) of every pounding stone of the map, in world units."""
    with open(map_path) as f:
        m = json.load(f)
    out = []
    for layer in m["layers"]:
        for o in layer.get("objects", []):
            if (o.get("class") or o.get("type")) != "UpAndDownFixedEnemy":
                continue
            props = {p["name"]: p["value"] for p in o.get("properties", [])}
            out.append((o["name"], o["x"] / m["tilewidth"], float(props.get("IlerlemeHizi", 1.2))))
    return out


def path(game, map_path, script, seconds):
    """[(t, x)] of the ball in every frame of the script's run."""
    with tempfile.TemporaryDirectory() as d:
        out = levelrun.play(game, map_path, script, seconds, trace="Player.position", store=os.path.join(d, "s.db"),
                            window="320x180", capture_output=True).stdout
    return [(t, x) for t, x, _ in levelrun.track(levelrun.traced(out))]


def passes(track, x):
    """The first time the ball's centre reaches x, or None."""
    for t, bx in track:
        if bx >= x:
            return t
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("map")
    ap.add_argument("script")
    ap.add_argument("--play", help="the map to play for the ball's path (default: MAP)")
    ap.add_argument("--reach", type=float, default=7.0, help="how far either way to look for a better x")
    ap.add_argument("--seconds", type=float, default=120)
    a = ap.parse_args()
    track = path(a.game, a.play or a.map, a.script, a.seconds)
    for name, x, stroke in stones(a.map):
        t = passes(track, x)
        if t is None:
            print("%-10s x %6.1f: the ball never passes it" % (name, x))
            continue
        beat = 2 * stroke
        off = (t + stroke) % beat - stroke      # seconds after the top (negative: before it)
        best = min((abs(((passes(track, cx) or 1e9) + stroke) % beat - stroke), cx)
                   for cx in [x + i / 10 for i in range(int(-a.reach * 10), int(a.reach * 10) + 1)]
                   if passes(track, cx) is not None)
        # Or keep the stone where it is and give it the stroke nearest its own whose top
        # comes when the ball passes: t is then a whole number of full beats.
        strokes = [t / (2 * k) for k in range(1, 200) if 0.8 <= t / (2 * k) <= 2.5]
        stroke_fit = min(strokes, key=lambda s: abs(s - stroke)) if strokes else None
        print("%-10s x %6.1f: the ball passes at %6.2f s, %+.2f s from the top; at x %.1f it would pass "
              "%.2f s from the top; where it is, a stroke of %s s puts the top there" % (
                  name, x, t, off, best[1], best[0], "%.3f" % stroke_fit if stroke_fit else "-"))


if __name__ == "__main__":
    main()
