#!/usr/bin/env python3
"""Writes a solution script for the first boss arena (level 14) by playing it headless:
every STEP seconds it tries a few moves (roll left, roll right, stand, jump towards the
frog), replays each a little way ahead, and keeps the one that costs the ball least and
brings it nearest its aim: the frog while it stands stunned, a safe distance otherwise,
and the exit door once the frog is gone.
    python3 tools/solve_level14.py build/rollivan assets/levels/solutions/level14.txt
The game is deterministic headless, so the script replays as it was found."""
import json
import os
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

GAME, OUT = sys.argv[1], sys.argv[2]
START_TAP = "1.6 tap 960 1000   # the power-up panel's START button\n"
STEP, AHEAD = 0.3, 1.5
DOOR_X = -10.2
FIELDS = ("LevelBoss.position,LevelBoss.currentHealth,LevelBoss.isConfused,LevelBoss.hamleTimer,"
          "LevelBoss.Direction,LevelBoss.isDeath,PlayerHealth.currentHealth,Player.position")
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
work = tempfile.mkdtemp()
slot = threading.local()


def run(lines, seconds):
    if not hasattr(slot, "dir"):
        slot.dir = tempfile.mkdtemp(dir=work)
    script = os.path.join(slot.dir, "s.txt")
    with open(script, "w") as f:
        f.write(START_TAP + "".join(lines))
    store = os.path.join(slot.dir, "store.db")
    for p in (store, store + "-wal", store + "-shm"):
        if os.path.exists(p):
            os.remove(p)
    out = subprocess.run([GAME, "--level", "14", "--headless", "--window", "320x180", "--seconds", f"{seconds:.3f}",
                          "--input", script, "--store", store, "--trace", FIELDS],
                         capture_output=True, text=True, env=ENV).stdout
    return [json.loads(l) for l in out.splitlines() if l.startswith("{")]


def act(t, move, jump):
    lines = []
    for key in ("left", "right"):
        lines.append(f"{t:.3f} {key} {'down' if move == key else 'up'}\n")
    if jump:
        lines.append(f"{t:.3f} jump\n")
    return lines


def score(frames, hits0, boss0):
    last = frames[-1]
    hurt = hits0 - last.get("PlayerHealth.currentHealth", 0)
    boss = last.get("LevelBoss.currentHealth") or 0
    hit = (boss0 or 0) - boss
    bx = last["Player.position"][0]
    if not last.get("LevelBoss.position") or last.get("LevelBoss.isDeath"):
        aim = abs(bx - DOOR_X)
    else:
        fx = last["LevelBoss.position"][0]
        stunned = last["LevelBoss.isConfused"] and last["LevelBoss.hamleTimer"] > 0.6
        aim = abs(bx - fx) if stunned else abs(abs(bx - fx) - 6.5)
    return hurt * 100 - hit * 40 + aim


POOL = ThreadPoolExecutor(4)


def main():
    lines, t = [], 2.0
    now = run(lines, t)[-1]
    while t < 170:
        hits0 = now.get("PlayerHealth.currentHealth", 0)
        boss0 = now.get("LevelBoss.currentHealth") or 0
        alive = now.get("LevelBoss.position") and not now.get("LevelBoss.isDeath")
        fx = now["LevelBoss.position"][0] if alive else DOOR_X
        bx = now["Player.position"][0]
        toward = "right" if fx > bx else "left"
        cands = [act(t, move, jump) for move, jump in
                 (("right", False), ("left", False), (None, False), (toward, True))]
        results = list(POOL.map(lambda c: run(lines + c, t + AHEAD), cands))
        best = min(zip((score(f, hits0, boss0) for f in results), range(len(cands))))
        lines += cands[best[1]]
        t += STEP
        # The kept move's own replay already shows the game at the next decision.
        now = [f for f in results[best[1]] if f["t"] <= t + 1e-6][-1]
        if not alive and abs(bx - DOOR_X) < 1.0:
            break
        with open(OUT + ".partial", "w") as f:
            f.write("".join(lines))
        print(f"t {t:.1f} ball {bx:.1f} frog {fx:.1f} boss {boss0} ball hits {hits0}", file=sys.stderr)
    # The exit opens on the first frame that is a multiple of 200 once the frog has gone:
    # roll back into the door then (the ball has waited pressed against the wall beyond it).
    frames = run(lines + act(t, None, False), t + 15)
    gone = next(f["frame"] for f in frames if f["t"] > t - STEP and f.get("LevelBoss.currentHealth") is None)
    opens = (gone // 200 + 1) * 200
    at = [f for f in frames if f["frame"] == opens][0]
    way = "left" if at["Player.position"][0] > DOOR_X else "right"
    go = (opens + 24) / 60.0
    lines.append(f"{go:.3f} {way} down   # the exit opened at frame {opens}: into the door\n")
    lines.append(f"{go + 0.3:.3f} {way} up\n")
    # Drop the presses that change nothing (a key already up, a key already down).
    held, kept = {"left": False, "right": False}, []
    for l in lines:
        parts = l.split("#")[0].split()
        if parts[1] in held and len(parts) == 3:
            down = parts[2] == "down"
            if held[parts[1]] == down:
                continue
            held[parts[1]] = down
        kept.append(l)
    with open(OUT, "w") as f:
        f.write("# level 14, the frog: written by tools/solve_level14.py (rerun it after changing the fight)\n")
        f.write(START_TAP + "".join(kept))


main()
