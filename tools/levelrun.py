"""Plays a level headless the way the level tools do, and reads the ball's trace.

The game prints one JSON object a frame for --trace ("t", "frame" and the traced items);
those lines begin with "{", the rest of its output is left alone."""
import json
import os
import subprocess
import tempfile

HEADLESS = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def write_script(path, events, digits=3):
    """Writes (time, action) events as an input script, times to `digits` decimals."""
    with open(path, "w") as f:
        for t, action in events:
            f.write("%.*f %s\n" % (digits, t, action))


def play(game, level, script, seconds, trace=None, store=None, report=None, window=None, **run):
    """Runs the game on `level` (a number or a map file) from `script` until it is completed
    or `seconds` have passed; the finished subprocess, its output as text (`run` goes to
    subprocess.run: capture_output, stdout, stderr, check)."""
    cmd = [game, "--level", str(level), "--headless"]
    if window:
        cmd += ["--window", window]
    cmd += ["--seconds", str(seconds), "--input", script, "--exit-on-complete"]
    if store:
        cmd += ["--store", store]
    if report:
        cmd += ["--report", report]
    if trace:
        cmd += ["--trace", trace]
    return subprocess.run(cmd, text=True, env=HEADLESS, **run)


def traced(output):
    """The trace's rows, one dict a frame, from the game's output."""
    return [json.loads(line) for line in output.splitlines() if line.startswith("{")]


def track(rows):
    """[(t, x, y)] of the ball in every traced frame that has its position."""
    return [(r["t"], r["Player.position"][0], r["Player.position"][1]) for r in rows if r.get("Player.position")]


def where(track, t):
    """The ball's position in the first frame at or after game time t (None before it exists)."""
    for ft, x, y in track:
        if ft + 1e-9 >= t:
            return x, y
    return None


def first_trouble(rows, low, low_after=-1e9):
    """(when the ball first came to trouble, or None; the furthest x it reached before):
    trouble is a lost heart, or its centre below `low` once it is past x `low_after`."""
    trouble, furthest, hp = None, 0.0, None
    for r in rows:
        p, h = r.get("Player.position"), r.get("PlayerHealth.currentHealth")
        if trouble is None:
            if hp is not None and h is not None and h < hp:
                trouble = r["t"]
            elif p and p[0] > low_after and p[1] < low:
                trouble = r["t"]
            elif p:
                furthest = max(furthest, p[0])
        hp = h if h is not None else hp
    return trouble, furthest


HEALTH_TRACE = "Player.position,PlayerHealth.currentHealth"


def holding_right(hops):
    """The events of a ball held right from 0.3 s that hops at each of `hops`."""
    return [(0.3, "right down")] + [(t, "jump") for t in sorted(hops)]


def play_traced(game, level, events, seconds, digits=3):
    """Plays (time, action) events with the ball's position and health traced, in a
    temporary folder on a fresh store there (the home folder's store would make the run
    depend on the machine: its lives, its ball, its level reached): (trace rows, report)."""
    with tempfile.TemporaryDirectory() as d:
        script, report = os.path.join(d, "s.txt"), os.path.join(d, "r.json")
        write_script(script, events, digits)
        out = play(game, level, script, seconds, trace=HEALTH_TRACE, report=report,
                   store=os.path.join(d, "s.db"), capture_output=True).stdout
        with open(report) as f:
            return traced(out), json.load(f)
