#!/usr/bin/env python3
"""Re-times a level's solution script after a change to the ball's physics.

A solution line may end in a comment giving where the ball is when it acts
("6.633 jump   # x 35.3 y 4.6"). Taking the lines in order, the tool replays the
level with the lines before the current one, looks where the ball is at the line's
time and, when it is not where the comment says, moves the line to the frame at which
the ball crosses the comment's x. Lines without a position keep their distance to the
line before them.

When the level is still not completed with every star (or the script has no positions),
the tool looks for the nearest timings that do complete it: the run's furthest point
(where the ball got furthest right, the moment it was there) tells where it went wrong,
and the lines before that moment, the latest first, are moved a frame at a time, up to
--reach frames either way, alone or with every later line moved along. The smallest
move that completes the level, or else gets the ball furthest, is kept, and the search
goes on from there (at most --rounds times). Every move is printed with its reason.

The comments are rewritten with the positions of the new run, and a last replay checks
that the level is completed with every star; only then does --write keep the file.

    tools/retime_solution.py GAME LEVEL SCRIPT [--write] [--tolerance 0.15] [--reach 15] [--rounds 4]

GAME is the rollivan binary, LEVEL the level number, SCRIPT its solution
(assets/levels/solutions/levelNN.txt). Without --write the new script is printed.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelrun  # noqa: E402

FRAME = 1.0 / 60.0
ANCHOR = re.compile(r"#\s*x\s+(-?[\d.]+)\s+y\s+(-?[\d.]+)\s*$")


class Line:
    def __init__(self, text):
        self.text = text.rstrip("\n")
        body = self.text.split("#", 1)[0].strip()
        self.event = bool(body)
        self.time = self.action = None
        self.x = self.y = None
        if self.event:
            first, self.action = body.split(None, 1)
            self.time = float(first)
            m = ANCHOR.search(self.text)
            if m:
                self.x, self.y = float(m.group(1)), float(m.group(2))

    def render(self, time, pos):
        out = "%.3f %s" % (time, self.action)
        if self.x is not None and pos is not None:
            out += "   # x %.1f y %.1f" % pos
        return out


def run(game, level, events, seconds, work):
    """Plays the level with these (time, action) events; the ball's track and the report."""
    script = os.path.join(work, "script.txt")
    levelrun.write_script(script, events)
    report = os.path.join(work, "report.json")
    store = os.path.join(work, "store.db")
    if os.path.exists(store):
        os.remove(store)
    out = levelrun.play(game, level, script, "%.3f" % seconds, trace="Player.position", store=store, report=report,
                        window="320x180", stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    with open(report) as f:
        return levelrun.track(levelrun.traced(out)), json.load(f)


def crossing(track, start, x_from, x_to):
    """The first frame time after `start` at which the ball has reached x_to coming from x_from."""
    for ft, x, _ in track:
        if ft + 1e-9 < start:
            continue
        if (x_to >= x_from and x >= x_to) or (x_to < x_from and x <= x_to):
            return ft
    return None


def retime(game, level, lines, tolerance, work):
    events = [l for l in lines if l.event]
    new_times = []
    for k, ev in enumerate(events):
        prev_old = events[k - 1].time if k else 0.0
        prev_new = new_times[-1] if k else 0.0
        kept = prev_new + (ev.time - prev_old)  # the same gap as before
        if ev.x is None:
            new_times.append(kept)
            continue
        done = [(new_times[i], events[i].action) for i in range(k)]
        track, _ = run(game, level, done, min(90.0, max(ev.time, kept) + 6.0), work)
        here = levelrun.where(track, kept)
        if here and abs(here[0] - ev.x) <= tolerance:
            new_times.append(kept)
            continue
        start = levelrun.where(track, prev_new)
        t = crossing(track, prev_new, start[0] if start else ev.x, ev.x) if start else None
        if t is None:
            sys.exit("line '%s': the ball never reaches x %.1f" % (ev.text, ev.x))
        # The input script fires a line in the first frame at or after its time.
        new_times.append(round(t - FRAME / 2 + 1e-6, 3) if t > FRAME else t)
        print("  %-40s -> %.3f (%+.0f frames): the ball now reaches x %.1f then" % (
            ev.text, new_times[-1], (new_times[-1] - kept) / FRAME, ev.x), file=sys.stderr)
    return new_times


def won(report):
    return bool(report.get("completed")) and report.get("stars") == report.get("starsInLevel") \
        and report.get("captivesLeft") in (None, 0)


def furthest(track):
    """(x, t): the furthest right the ball got and the first moment it was there."""
    best = (float("-inf"), 0.0)
    for t, x, _ in track:
        if x > best[0] + 0.05:
            best = (x, t)
    return best


def shifted(times, k, frames, along):
    out = list(times)
    for i in range(k, len(times) if along else k + 1):
        out[i] = max(0.0, round(times[i] + frames * FRAME, 3))
    return out


def nearest(game, level, events, times, reach, rounds, work):
    """Moves lines by the fewest frames until the level is won (or the ball gets furthest)."""
    actions = [e.action for e in events]
    track, report = run(game, level, list(zip(times, actions)), 90.0, work)
    for _ in range(rounds):
        if won(report):
            return times, report
        far_x, far_t = furthest(track)
        print("  not won: the ball gets no further than x %.1f (at %.2f s)" % (far_x, far_t), file=sys.stderr)
        suspects = [k for k in range(len(times)) if times[k] <= far_t][::-1][:4]
        best = None
        for m in range(1, reach + 1):
            for k in suspects:
                for frames in (-m, m):
                    for along in (False, True):
                        trial = shifted(times, k, frames, along)
                        if trial == times:
                            continue
                        tr, rep = run(game, level, list(zip(trial, actions)), 90.0, work)
                        x = furthest(tr)[0]
                        if won(rep):
                            best = (trial, tr, rep, k, frames, along, "the level is completed with every star")
                            break
                        if x > far_x + 0.5 and (best is None or x > best[6]):
                            best = (trial, tr, rep, k, frames, along, x)
                    if best and won(best[2]):
                        break
                if best and won(best[2]):
                    break
            if best and (won(best[2]) or m >= 3):
                break  # a win, or the furthest the ball gets within three frames
        if best is None:
            print("  no move of up to %d frames of the lines before %.2f s helps" % (reach, far_t), file=sys.stderr)
            return times, report
        times, track, report, k, frames, along, why = best
        if not isinstance(why, str):
            why = "the ball now gets to x %.1f" % why
        print("  moved '%s %s'%s by %+d frames (%+.3f s): %s" % (
            "%.3f" % events[k].time, events[k].action, " and every line after it" if along else "",
            frames, frames * FRAME, why), file=sys.stderr)
    return times, report


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("level", type=int)
    ap.add_argument("script")
    ap.add_argument("--write", action="store_true", help="rewrite SCRIPT in place")
    ap.add_argument("--tolerance", type=float, default=0.15, help="how far (x units) a line may be off its comment")
    ap.add_argument("--reach", type=int, default=15, help="how many frames the search may move a line either way")
    ap.add_argument("--rounds", type=int, default=4, help="how many moves the search may make")
    a = ap.parse_args()

    with open(a.script) as f:
        lines = [Line(t) for t in f]
    work = tempfile.mkdtemp(prefix="retime-")
    times = retime(a.game, a.level, lines, a.tolerance, work)
    events = [l for l in lines if l.event]
    times, report = nearest(a.game, a.level, events, times, a.reach, a.rounds, work)
    track, report = run(a.game, a.level, [(t, e.action) for t, e in zip(times, events)], 90.0, work)

    out, i = [], 0
    for l in lines:
        if not l.event:
            out.append(l.text)
            continue
        pos = levelrun.where(track, times[i])
        out.append(l.render(times[i], pos))
        i += 1
    text = "\n".join(out) + "\n"
    ok = won(report)
    print("level %d: completed %s, stars %s of %s" % (a.level, report.get("completed"), report.get("stars"),
                                                     report.get("starsInLevel")), file=sys.stderr)
    if a.write and ok:
        with open(a.script, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
