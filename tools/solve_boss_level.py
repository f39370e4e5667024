#!/usr/bin/env python3
"""Writes a solution script for a boss level by playing it: a short-sighted search that
replays the game headless from the start for every choice.

    python3 tools/solve_boss_level.py build/rollivan assets/levels/level27.tmj \\
        assets/levels/solutions/level27.txt --boss LevelBoss2 --enemies HedgehogEnemy

Every STEP seconds it tries each move (hold left, hold right, let go; each with or without a
jump) for STEP seconds, keeps it LOOK seconds more, and scores where that leaves the game:
hits the ball took weigh most, then the boss's lost health (with --one-hit, one hit a stun);
while the boss is stunned the
ball is drawn to it, otherwise kept off it and drawn to the enemies the boss called (to stomp
them); once the boss is gone, to the exit door. The best move is kept and the search goes on
from there. The game is deterministic headless, so the script replays exactly.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

MOVES = [("R", False), ("L", False), ("N", False), ("R", True), ("L", True), ("N", True)]


def script_lines(plan):
    """plan: list of (t, move, jump) segments -> input script lines."""
    out, held = [], "N"
    for t, move, jump in plan:
        if move != held:
            if held == "R": out.append(f"{t:.3f} right up")
            if held == "L": out.append(f"{t:.3f} left up")
            if move == "R": out.append(f"{t:.3f} right down")
            if move == "L": out.append(f"{t:.3f} left down")
            held = move
        if jump: out.append(f"{t:.3f} jump")
    return out


class Game:
    def __init__(self, args):
        self.args = args
        self.boss = args.boss
        fields = [f"{self.boss}.{f}" for f in ("position", "currentHealth", "isConfused", "hamleTimer", "isDeath")]
        fields += ["Player.position", "PlayerHealth.currentHealth", "PlayerHealth.HealthCount"]
        fields += [f"{e}.positions" for e in args.enemies]
        self.trace = ",".join(fields)
        self.tmp = tempfile.mkdtemp(prefix="solve_boss_")

    def run(self, plan, until, tag):
        script = os.path.join(self.tmp, f"s{tag}.txt")
        store = os.path.join(self.tmp, f"db{tag}.db")
        report = os.path.join(self.tmp, f"r{tag}.json")
        with open(script, "w") as f:
            f.write("\n".join([f"{self.args.start_at:.3f} tap {self.args.start_tap}"] + script_lines(plan)) + "\n")
        for p in (store, report):
            if os.path.exists(p): os.remove(p)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        cmd = [self.args.game, "--level", self.args.map, "--headless", "--window", "320x180", "--seconds", f"{until:.3f}",
               "--exit-on-complete", "--input", script, "--store", store, "--report", report, "--trace", self.trace]
        out = subprocess.run(cmd, capture_output=True, text=True, env=env).stdout
        lines = [json.loads(l) for l in out.splitlines() if l.startswith("{")]
        rep = json.load(open(report)) if os.path.exists(report) else {}
        return lines, rep


def life(line):
    h, n = line.get("PlayerHealth.currentHealth"), line.get("PlayerHealth.HealthCount")
    return (h or 0) + 3 * (n or 0)


def score(args, game, lines, rep, t0):
    if rep.get("exitReason") == "completed":
        return 1e9 - lines[-1]["t"] if lines else 1e9
    if rep.get("failedPanel") or not lines:
        return -1e9
    first = next((l for l in lines if l["t"] >= t0), lines[-1])
    last = lines[-1]
    hits = max(0, life(first) - min(life(l) for l in lines if l["t"] >= t0))
    s = -3000.0 * hits
    b = game.boss
    boss_pos, boss_h = last.get(f"{b}.position"), last.get(f"{b}.currentHealth")
    ball = last.get("Player.position") or [0, 0]
    h0 = first.get(f"{b}.currentHealth")
    if h0 is not None and boss_h is not None:
        dealt = h0 - boss_h
        if args.one_hit:
            # A fair fight: one hit a stun, so the replay meets every phase of the boss (a ball
            # bouncing on its head in the pause after a hit would hit it again and again).
            s += 800.0 * min(dealt, 1) - 5000.0 * max(0, dealt - 1)
        else:
            s += 800.0 * dealt
    if boss_pos is None or last.get(f"{b}.isDeath"):
        s += 800.0 * (h0 or 0)
        return s - 3.0 * abs(ball[0] - args.exit_x)
    d = abs(boss_pos[0] - ball[0])
    if last.get(f"{b}.isConfused") and (last.get(f"{b}.hamleTimer") or 0) > 0.35:
        return s - 12.0 * d
    enemies = [p for e in args.enemies for p in (last.get(f"{e}.positions") or [])]
    before = sum(len(first.get(f"{e}.positions") or []) for e in args.enemies)
    s += 400.0 * max(0, before - len(enemies))
    if enemies:
        s -= args.enemy_pull * min(abs(p[0] - ball[0]) for p in enemies)
    s -= 25.0 * max(0.0, args.keep_off - d)
    return s


def solve(args):
    game = Game(args)
    plan, t = [], args.first_move
    if args.resume:
        # Go on from the moves an earlier search kept (its log), up to --resume-at.
        for line in open(args.resume):
            parts = line.split()
            if len(parts) >= 4 and parts[0].startswith("t=") and float(line[2:line.index("(")]) < args.resume_at:
                t0 = float(line[2:line.index("(")])
                move = line[line.index("('") + 2]
                plan.append((t0, move, "True)" in line))
        t = plan[-1][0] + args.step if plan else t
    jobs = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)
    while t < args.max_seconds:
        def evaluate(i):
            # Each move is kept through the look ahead, once as it is and (with --jump-look) once
            # with a jump halfway: the better of the two is the move's score.
            move, jump = MOVES[i]
            best = None
            for k, follow in enumerate([[]] + ([[(t + args.step + args.look / 2, move, True)]] if args.jump_look else [])):
                trial = plan + [(t, move, jump)] + follow
                lines, rep = game.run(trial, t + args.step + args.look, f"{i}_{k}")
                result = (score(args, game, lines, rep, t), rep)
                if best is None or result[0] > best[0]:
                    best = result
            return best
        results = list(jobs.map(evaluate, range(len(MOVES))))
        best = max(range(len(MOVES)), key=lambda i: results[i][0])
        plan.append((t, *MOVES[best]))
        s, rep = results[best]
        print(f"t={t:6.2f} {MOVES[best]} score={s:10.1f}", file=sys.stderr, flush=True)
        if rep.get("exitReason") == "completed":
            break
        t += args.step
    lines, rep = game.run(plan, args.max_seconds, "final")
    if rep.get("exitReason") != "completed":
        sys.exit(f"no solution found: the run ended by '{rep.get('exitReason')}'")
    header = [f"# {os.path.basename(args.map)}: the boss fight, written by tools/solve_boss_level.py",
              "# (times are seconds since the level started; the first line presses START on the power-up panel)",
              f"{args.start_at:.3f} tap {args.start_tap}"]
    with open(args.out, "w") as f:
        f.write("\n".join(header + script_lines(plan)) + "\n")
    print(f"completed at {lines[-1]['t']:.2f} s; wrote {args.out}", file=sys.stderr)


if __name__ == "__main__":
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("map")
    ap.add_argument("out")
    ap.add_argument("--boss", required=True)
    ap.add_argument("--enemies", nargs="*", default=[])
    ap.add_argument("--start-tap", default="960 1000", help="the START button, reference-canvas pixels")
    ap.add_argument("--start-at", type=float, default=1.6)
    ap.add_argument("--first-move", type=float, default=3.0)
    ap.add_argument("--exit-x", type=float, default=29.8)
    ap.add_argument("--keep-off", type=float, default=4.0)
    ap.add_argument("--enemy-pull", type=float, default=2.0, help="score lost per unit away from the nearest called enemy")
    ap.add_argument("--step", type=float, default=0.4)
    ap.add_argument("--look", type=float, default=1.4)
    ap.add_argument("--max-seconds", type=float, default=400)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--resume", help="a log of an earlier search to go on from")
    ap.add_argument("--resume-at", type=float, default=1e9, help="keep the logged moves before this time")
    ap.add_argument("--jump-look", action="store_true", help="also look ahead with a jump halfway")
    ap.add_argument("--one-hit", action="store_true", help="prefer one hit a stun (the replay meets every phase)")
    solve(ap.parse_args())
