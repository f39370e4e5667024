#!/usr/bin/env python3
"""Prints a playtest table of the shipped levels, a rough difficulty curve: for every level
that has a map and a solution, the solution's own run (the fastest run and the coins it
pays into a fresh store) and ten "careless" runs, the solution with every timing moved at random by up to
3 frames either way (tools/fairness_check.py's jitter, seeds 1 to 10), counted as wins
(completed with every star and no captive left; a boss level has no stars, so there the
fight must be won) and the hits taken and lives lost over all of them.

    tools/playtest_table.py GAME [--levels 1-17,20] [--runs 10] [--frames 3] [--jobs 4] [--work DIR]
                            [--whole-ideas]

Each run plays on a fresh store, as the fairness check does, so the ball has its one life:
a careless run that loses it ends at the failure panel. The ideas come from the level
tables of docs/levels.md (the designer's one-line idea of each level), cut to its headline
before the first colon unless --whole-ideas is given; a level without a row there shows "-".
The fastest run is the time at the end of the solution's run as its report gives it: one
second after the completion panel has opened and credited the coins.
"""
import argparse
import concurrent.futures
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fairness_check  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOSS_LEVELS = (14, 27, 40)     # src/core/LevelKinds.h
BONUS_LEVELS = (10, 20, 30)
BOSS_SECONDS = 600             # a fight runs longer than a level (tests/levels.cmake)
MAX_JOBS = 4                   # the machine is shared
TABLE_ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*(.*?)\s*\|")


def ideas(docs):
    """{level: idea} from every table of DOCS whose header begins '| level | idea |'."""
    found, in_table = {}, False
    with open(docs) as f:
        for line in f:
            if re.match(r"^\|\s*level\s*\|\s*idea\s*\|", line):
                in_table = True
                continue
            if not line.startswith("|"):
                in_table = False
                continue
            m = TABLE_ROW.match(line)
            if in_table and m:
                found[int(m.group(1))] = m.group(2)
    return found


def headline(idea):
    """'hedgehogs on slopes: each waits ...' -> 'hedgehogs on slopes'."""
    return idea.split(": ", 1)[0]


def shipped(wanted):
    """Level numbers with both assets/levels/levelNN.tmj and solutions/levelNN.txt."""
    out = []
    for n in range(1, 100):
        if wanted and n not in wanted:
            continue
        if os.path.exists(map_of(n)) and os.path.exists(solution_of(n)):
            out.append(n)
    return out


def map_of(n):
    return os.path.join(ROOT, "assets", "levels", "level%02d.tmj" % n)


def solution_of(n):
    return os.path.join(ROOT, "assets", "levels", "solutions", "level%02d.txt" % n)


def parse_levels(text):
    """'1-17,20' -> {1, ..., 17, 20}."""
    out = set()
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out.update(range(int(lo), int(hi or lo) + 1))
    return out


def why_not_won(level, report):
    """fairness_check's verdict; a boss level's exit asks for no stars, so they are left out."""
    if report is not None and level in BOSS_LEVELS:
        report = dict(report, stars=report.get("starsInLevel"))
    return fairness_check.verdict(report)


def run(game, level, events, work, name):
    seconds = BOSS_SECONDS if level in BOSS_LEVELS else 120  # room for a slow careless run of a long level
    return fairness_check.play(game, level, events, work, name, seconds=seconds)


def measure(game, levels, runs, frames, jobs, work):
    """{level: (solution report, [careless reports])}, the runs spread over JOBS processes."""
    tasks = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for n in levels:
            events = fairness_check.parse(solution_of(n))
            folder = os.path.join(work, "level%02d" % n)
            os.makedirs(folder, exist_ok=True)
            tasks[(n, 0)] = pool.submit(run, game, n, events, folder, "solution")
            for seed in range(1, runs + 1):
                careless = fairness_check.jittered(events, seed, frames)
                tasks[(n, seed)] = pool.submit(run, game, n, careless, folder, "careless%d" % seed)
    return {n: (tasks[(n, 0)].result(), [tasks[(n, s)].result() for s in range(1, runs + 1)]) for n in levels}


def row(n, idea, solution, careless):
    won = sum(1 for r in careless if not why_not_won(n, r))
    hits = sum((r or {}).get("hits", 0) for r in careless)
    lives = sum((r or {}).get("livesLost", 0) for r in careless)
    if why_not_won(n, solution):
        fastest = "fails: %s" % why_not_won(n, solution)
    else:
        fastest = "%.1f s" % solution["time"]
    paid = ((solution or {}).get("store") or {}).get("Coins")
    coins = "{:,}".format(paid) if paid is not None else "-"
    kind = " (boss)" if n in BOSS_LEVELS else " (bonus)" if n in BONUS_LEVELS else ""
    return "| %d%s | %s | %s | %s | %d of %d | %d | %d |" % (n, kind, idea or "-", fastest, coins, won, len(careless), lives, hits)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("--levels", help="which levels, e.g. 1-17,20 (default: every shipped level with a solution)")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--frames", type=float, default=3)
    ap.add_argument("--jobs", type=int, default=MAX_JOBS, help="parallel games, at most %d" % MAX_JOBS)
    ap.add_argument("--work", help="where the runs' scripts and reports go (default: a new temporary folder)")
    ap.add_argument("--docs", default=os.path.join(ROOT, "docs", "levels.md"))
    ap.add_argument("--whole-ideas", action="store_true", help="print each idea whole, not only its headline")
    a = ap.parse_args()
    if not 1 <= a.jobs <= MAX_JOBS:
        sys.exit("--jobs must be between 1 and %d" % MAX_JOBS)
    if a.runs < 1:
        sys.exit("--runs must be at least 1")
    levels = shipped(parse_levels(a.levels) if a.levels else None)
    if not levels:
        sys.exit("no shipped level with a solution among those asked for")
    work = a.work or tempfile.mkdtemp(prefix="playtest-")
    results = measure(a.game, levels, a.runs, a.frames, a.jobs, work)
    idea = ideas(a.docs)
    if not a.whole_ideas:
        idea = {n: headline(text) for n, text in idea.items()}
    print("| level | idea | fastest run | coins paid | careless wins | lives lost | hits |")
    print("|---|---|---|---|---|---|---|")
    for n in levels:
        print(row(n, idea.get(n), *results[n]))
    print()
    for n in levels:
        for seed, report in enumerate(results[n][1], 1):
            if why_not_won(n, report):
                print("- level %d, careless run %d: %s" % (n, seed, why_not_won(n, report)))
    print()
    print("Careless runs: the solution jittered by up to %g frames, seeds 1 to %d, each on a fresh store "
          "(one life); lives lost and hits are summed over them. Ideas from %s. Runs kept in %s." % (
              a.frames, a.runs, os.path.relpath(a.docs, ROOT), work))
    return 0


if __name__ == "__main__":
    sys.exit(main())
