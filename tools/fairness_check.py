#!/usr/bin/env python3
"""Checks that a level's solution is not frame-perfect: a phone player's thumb is never
exact, so the solution must still finish the level with every star when each of its
timings is moved at random by up to 2 frames (1/30 s) either way.

    tools/fairness_check.py GAME LEVEL SCRIPT [--runs 5] [--need 4] [--frames 2] [--work DIR]
    tools/fairness_check.py GAME LEVEL SCRIPT --windows [--reach 12] [--write]

Each of the RUNS jitters is seeded by its number, so a failure repeats exactly; the
check passes when at least NEED of them complete the level with all its stars and no
captive left. A failing jitter is kept in WORK as jitterK.txt with its report, ready to
replay: rollivan --level LEVEL --headless --input WORK/jitterK.txt.

--windows helps to make a script fair: it moves one line at a time, frame by frame up
to REACH frames either way with every other line kept, and prints the window of frames
in which that line still wins. With --write each line whose window is lopsided goes to
the middle of it (one line at a time, the next line's window measured with the moved
ones), and the script is rewritten, comments kept, if it still wins.
"""
import argparse
import json
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelrun  # noqa: E402

FRAME = 1.0 / 60.0
POSITION = re.compile(r"#\s*x\s+-?[\d.]+\s+y\s+-?[\d.]+\s*$")  # "# x 35.3 y 4.5", as tools/retime_solution.py reads it


def parse(path):
    """The script's action lines as [time, rest of the line] (comments and blanks dropped)."""
    events = []
    with open(path) as f:
        for number, text in enumerate(f, 1):
            body = text.split("#", 1)[0].strip()
            if not body:
                continue
            first, _, rest = body.partition(" ")
            try:
                events.append([float(first), rest.strip()])
            except ValueError:
                sys.exit("%s:%d: not a timed line: %s" % (path, number, body))
    if not events:
        sys.exit("%s: no timed lines" % path)
    return events


def moved(events, shifts):
    """The events with each (line, frames) of `shifts` moved by that many frames, never before 0."""
    out = [list(e) for e in events]
    for line, frames in shifts:
        out[line][0] = max(0.0, out[line][0] + frames * FRAME)
    return [tuple(e) for e in out]


def jittered(events, seed, frames):
    """Every line moved by its own random amount within +-frames frames, never before 0."""
    rng = random.Random(seed)
    reach = frames * FRAME
    return [(max(0.0, t + rng.uniform(-reach, reach)), action) for t, action in events]


def play(game, level, events, work, name, seconds=90):
    """Plays one jittered script on a fresh store for at most SECONDS; the report, or None
    when the game failed."""
    script = os.path.join(work, name + ".txt")
    levelrun.write_script(script, events, digits=4)
    report = os.path.join(work, name + ".json")
    store = os.path.join(work, name + ".db")
    for old in (report, store):
        if os.path.exists(old):
            os.remove(old)
    done = levelrun.play(game, level, script, seconds, store=store, report=report, window="320x180",
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if done.returncode != 0 or not os.path.exists(report):
        print("  %s: rollivan exited with %d: %s" % (name, done.returncode, done.stderr.strip()))
        return None
    with open(report) as f:
        return json.load(f)


def verdict(report):
    """Why this run does not count as a win, or '' when it does."""
    if report is None:
        return "the game failed"
    why = []
    if not report.get("completed") or report.get("exitReason") != "completed":
        player = report.get("player") or {}
        why.append("not completed (ended by '%s' at %.1f s, ball at x %.1f y %.1f)" % (
            report.get("exitReason"), report.get("time", 0), player.get("x", 0), player.get("y", 0)))
    if report.get("stars") != report.get("starsInLevel"):
        why.append("stars %s of %s" % (report.get("stars"), report.get("starsInLevel")))
    if report.get("captivesLeft") not in (None, 0):
        why.append("%s captives left" % report.get("captivesLeft"))
    if report.get("errors"):
        why.append("errors %s" % report.get("errors"))
    return "; ".join(why)


def wins(game, level, events, work):
    return not verdict(play(game, level, events, work, "window"))


def window(game, level, events, k, reach, work):
    """The frames [lo, hi] by which line k can be moved, the others kept, and still win."""
    def moved(d):
        out = list(events)
        out[k] = (max(0.0, events[k][0] + d * FRAME), events[k][1])
        return out
    lo = 0
    while lo > -reach and events[k][0] + (lo - 1) * FRAME >= 0 and wins(game, level, moved(lo - 1), work):
        lo -= 1
    hi = 0
    while hi < reach and wins(game, level, moved(hi + 1), work):
        hi += 1
    return lo, hi


def widen(a, events, work):
    """Reports (and with --write centres) every line in its winning window."""
    events = [tuple(e) for e in events]
    if not wins(a.game, a.level, events, work):
        sys.exit("level %d: the script does not win as it stands; re-time it first" % a.level)
    for k, (t, action) in enumerate(events):
        lo, hi = window(a.game, a.level, events, k, a.reach, work)
        centre = (lo + hi) // 2
        note = ""
        if a.write and centre != 0:
            events[k] = (round(t + centre * FRAME, 3), action)
            note = " -> moved %+d frames to %.3f" % (centre, events[k][0])
        print("  %.3f %-14s wins from %+d to %+d frames%s" % (t, action, lo, hi, note))
    if not a.write:
        return 0
    if not wins(a.game, a.level, events, work):
        print("level %d: the centred script no longer wins; left as it was" % a.level)
        return 1
    rewrite(a.script, events, track(a.game, a.level, events, work))
    print("level %d: %s rewritten" % (a.level, a.script))
    return 0


def track(game, level, events, work):
    """Where the ball is in every frame of a run of these events: [(t, x, y)]."""
    script = os.path.join(work, "traced.txt")
    levelrun.write_script(script, events, digits=4)
    store = os.path.join(work, "traced.db")
    if os.path.exists(store):
        os.remove(store)
    out = levelrun.play(game, level, script, 90, trace="Player.position", store=store, window="320x180",
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return levelrun.track(levelrun.traced(out))


def rewrite(path, events, frames):
    """Puts the new times into the script's action lines, keeping the order and the comments;
    a comment giving where the ball is gets the position of the new run."""
    out, k = [], 0
    with open(path) as f:
        lines = f.read().splitlines()
    for text in lines:
        body, hash_, comment = text.partition("#")
        if not body.strip():
            out.append(text)
            continue
        action = body.strip().split(None, 1)[1]
        line = "%.3f %s" % (events[k][0], action)
        if hash_:
            comment = "#" + comment
            pos = levelrun.where(frames, events[k][0])
            if POSITION.search(comment) and pos:
                comment = POSITION.sub("# x %.1f y %.1f" % pos, comment)
            line += "   " + comment
        out.append(line)
        k += 1
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("level", type=int)
    ap.add_argument("script")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--need", type=int, default=4)
    ap.add_argument("--frames", type=float, default=2)
    ap.add_argument("--work", help="where the jittered scripts and reports go (default: a new temporary folder)")
    ap.add_argument("--windows", action="store_true", help="print each line's winning window of frames")
    ap.add_argument("--reach", type=int, default=12, help="how many frames --windows tries either way")
    ap.add_argument("--write", action="store_true", help="with --windows: centre the lines and rewrite SCRIPT")
    a = ap.parse_args()
    if not 0 < a.need <= a.runs:
        sys.exit("--need must be between 1 and --runs")

    events = parse(a.script)
    work = a.work or tempfile.mkdtemp(prefix="fairness-")
    os.makedirs(work, exist_ok=True)
    if a.windows:
        return widen(a, events, work)
    won = 0
    for k in range(1, a.runs + 1):
        report = play(a.game, a.level, jittered(events, k, a.frames), work, "jitter%d" % k)
        why = verdict(report)
        if not why:
            won += 1
            print("  jitter %d: completed in %.2f s with %s of %s stars" % (
                k, report["time"], report["stars"], report["starsInLevel"]))
        else:
            print("  jitter %d: %s (script %s)" % (k, why, os.path.join(work, "jitter%d.txt" % k)))
    print("level %d: %d of %d jittered runs (+-%g frames) finished with every star; %d needed" % (
        a.level, won, a.runs, a.frames, a.need))
    return 0 if won >= a.need else 1


if __name__ == "__main__":
    sys.exit(main())
