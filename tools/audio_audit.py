#!/usr/bin/env python3
"""Listens to every shipped level: replays each level's solution in a real (offscreen)
window with SDL's disk audio driver, so the whole mix lands in a raw file, and measures
it with sox.

    tools/audio_audit.py GAME [--levels 1-17,21] [--jobs 3] [--work DIR] [--menu]

For each level it prints:
- the music in the first seconds: the mix's RMS over the first 1.5 s after the level
  starts and the quietest 0.5 s (sox's "RMS Tr") of the next 3 s; a level whose music is
  missing shows a trough near silence;
- for each kind of moment (coin, star, jump, hit, captive freed, completion panel) how
  many happened, how many stood alone (no other moment in the second before them, so the
  "before" window is music only), and for those the mix's loudness step: its mean level
  (sox's "RMS lev") over the 0.3 s from the moment (1.5 s for the panel, whose fanfare
  follows its slide) against the second before it, which averages the music's beats. A
  moment whose step is under 1 dB was not heard above the music;
- the same moments in a second recording with the music switched off (the store's
  "MusicOnOff" 0, as the pause menu sets it): the effects' own level over each moment's
  window. A moment under -50 dB there made no sound at all: for a coin or a star that is
  a fault, and the tool exits 1.

The moments come from the run's trace (--trace, one line per frame): a coin gone from
the scene, the level's star tally rising, the ball's dust timer restarting (a jump), its
invulnerability timer restarting (a hit), a captive set free (its cage broke a little
before; the scene's first captive is traced), the completion panel's coin text filled in. Each trace line is stamped with the size of the raw audio file the moment it
arrives, so moments are placed in the audio by the driver's own clock (within one
buffer), whatever the load time or drift.

--menu also records the main menu: its music, and the clicks of the shop, the wheel and
their buttons (taps at the reference canvas positions of the shipped menu).
"""
import argparse
import concurrent.futures
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOSS_LEVELS = (14, 27, 40)
BYTES_PER_SECOND = 44100 * 2 * 2          # 16-bit stereo at 44.1 kHz
RAW = ["-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c", "2"]
TRACE = ["CoinScript.count", "PlayerBilgiler.bolumdetoplananstar", "Player.DustTimer", "PlayerHealth.HealthDamageTimer",
         "CaptiveBall.isCaptive", "LevelComplete.coins"]
KINDS = ["coin", "star", "jump", "hit", "captive", "panel"]
HEARD_DB = 1.0          # a step below this is not heard above the music
SILENT_DB = -50.0       # the effects alone quieter than this over a moment: it made no sound
WINDOW = 0.3            # seconds measured from each moment
PANEL_WINDOW = 1.5      # the completion panel slides in before its fanfare
BEFORE = 1.0            # seconds measured before each moment
ALONE_SECONDS = BEFORE + 0.05  # a moment with no other this long before it stands alone
CAGE_TO_FLIGHT = 0.1 + 1 / 60  # a freed captive starts hopping this long after its cage breaks
AFTER_PANEL = 6.0       # seconds recorded after the completion panel opens
MAX_JOBS = 4            # the machine is shared


def shipped(wanted):
    out = []
    for n in range(1, 100):
        nn = "%02d" % n
        if (os.path.exists(os.path.join(ROOT, "assets/levels/level%s.tmj" % nn))
                and os.path.exists(os.path.join(ROOT, "assets/levels/solutions/level%s.txt" % nn))
                and (not wanted or n in wanted)):
            out.append(n)
    return out


def parse_levels(text):
    wanted = set()
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            wanted.update(range(int(a), int(b) + 1))
        elif part:
            wanted.add(int(part))
    return wanted


def sox_stats(raw, start, length, window=None):
    """{'lev': RMS dB, 'pk': loudest window's RMS dB, 'tr': quietest window's} of the mix."""
    if start < 0:
        length += start
        start = 0
    if length <= 0.01:
        return None
    cmd = ["sox"] + RAW + [raw, "-n", "trim", "%.3f" % start, "%.3f" % length, "stats"]
    if window:
        cmd += ["-w", "%.3f" % window]
    out = subprocess.run(cmd, capture_output=True, text=True).stderr
    found = {}
    for key, name in (("lev", "RMS lev dB"), ("pk", "RMS Pk dB"), ("tr", "RMS Tr dB")):
        m = re.search(re.escape(name) + r"\s+(\S+)", out)
        if m:
            try:
                found[key] = float(m.group(1))
            except ValueError:      # "-inf": digital silence
                found[key] = -120.0
    return found


def record(game, args, raw, store_level, work, seconds, env_extra=None, store=None):
    """Runs GAME with ARGS recording into RAW; returns the trace lines, each with 'audio'
    (seconds of audio written when the line arrived)."""
    db = os.path.join(work, "store.db")
    for path in (db, db + "-wal", db + "-shm"):
        if os.path.exists(path):
            os.remove(path)  # every run starts on a fresh store
    settings = dict(store or {})
    if store_level:
        settings["currentLevel"] = store_level
    if settings:
        pairs = [str(x) for kv in settings.items() for x in kv]
        subprocess.run([os.path.join(os.path.dirname(game), "store_set"), db] + pairs, check=True, capture_output=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
    env.update(env_extra or {})
    cmd = [game, "--window", "640x360", "--seed", "1", "--store", db, "--seconds", str(seconds),
           "--report", os.path.join(work, "report.json"), "--trace", ",".join(TRACE)] + args
    with open(os.path.join(work, "stderr.txt"), "w") as err:
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=err)
        lines, stop_at = [], None
        for text in proc.stdout:
            size = os.path.getsize(raw) if os.path.exists(raw) else 0
            line = json.loads(text)
            line["audio"] = size / BYTES_PER_SECOND
            lines.append(line)
            if stop_at is None and line.get("LevelComplete.coins"):
                stop_at = time.monotonic() + AFTER_PANEL
            if stop_at is not None and time.monotonic() >= stop_at:
                proc.send_signal(signal.SIGTERM)
                stop_at = float("inf")
        proc.wait()
    with open(os.path.join(work, "trace.jsonl"), "w") as f:
        for line in lines:
            f.write(json.dumps(line) + "\n")
    return lines


def solution_seconds(game, n, solution, work):
    """How long the solution's headless replay runs to its finish: the recorded run is cut
    a little after that, should a real window's timing lead the ball astray."""
    os.makedirs(work, exist_ok=True)
    store, report = os.path.join(work, "quick.db"), os.path.join(work, "quick.json")
    for path in (store, store + "-wal", store + "-shm"):
        if os.path.exists(path):
            os.remove(path)
    subprocess.run([os.path.join(os.path.dirname(game), "store_set"), store, "currentLevel", str(n)],
                   check=True, capture_output=True)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([game, "--headless", "--level", str(n), "--input", solution, "--store", store, "--seconds",
                    str(600 if n in BOSS_LEVELS else 150), "--exit-on-complete", "--report", report],
                   env=env, capture_output=True)
    with open(report) as f:
        return json.load(f)["time"]


def moments(lines):
    """[(kind, audio seconds)] found in the trace."""
    found = []
    for prev, line in zip(lines, lines[1:]):
        def dropped(field):
            a, b = prev.get(field), line.get(field)
            return isinstance(a, int) and isinstance(b, int) and b < a

        def rose(field):
            a, b = prev.get(field), line.get(field)
            return isinstance(a, int) and isinstance(b, int) and b > a

        def restarted(field):
            a, b = prev.get(field), line.get(field)
            return isinstance(a, (int, float)) and isinstance(b, (int, float)) and b > a + 1e-6

        at = line["audio"]
        if dropped("CoinScript.count"):
            found.append(("coin", at))
        if rose("PlayerBilgiler.bolumdetoplananstar"):  # the tally: a star flies a while before it goes
            found.append(("star", at))
        if restarted("Player.DustTimer"):
            found.append(("jump", at))
        if restarted("PlayerHealth.HealthDamageTimer"):
            found.append(("hit", at))
        if line.get("CaptiveBall.isCaptive") is True and prev.get("CaptiveBall.isCaptive") is False:
            found.append(("captive", at - CAGE_TO_FLIGHT))
        if line.get("LevelComplete.coins") and not prev.get("LevelComplete.coins"):
            found.append(("panel", at))
    return sorted(found, key=lambda m: m[1])


def loudness_steps(raw, found):
    """{kind: [steps in dB of the moments that stood alone]}: the mix's mean level over
    the moment's window (longer for the panel, whose fanfare follows its slide) against
    its mean level over the second before, which averages the music's beats."""
    steps = {k: [] for k in KINDS}
    for i, (kind, at) in enumerate(found):
        alone = all(not (0 < at - other <= ALONE_SECONDS) for _, other in found[:i])
        if not alone:
            continue
        before = sox_stats(raw, at - BEFORE - 0.05, BEFORE)
        after = sox_stats(raw, at - 0.02, PANEL_WINDOW if kind == "panel" else WINDOW)
        if before and after and "lev" in before and "lev" in after:
            steps[kind].append(after["lev"] - before["lev"])
    return steps


def effects_levels(raw, found):
    """{kind: [the effects-only mix's level in dB over each moment's window]}."""
    levels = {k: [] for k in KINDS}
    for kind, at in found:
        got = sox_stats(raw, at - 0.02, PANEL_WINDOW if kind == "panel" else WINDOW)
        levels[kind].append(got.get("lev", -120.0) if got else -120.0)
    return levels


def audit_level(game, n, work_root):
    """Two recordings of the solution: the whole mix, and the effects alone (the music
    switched off in the store as the pause menu does)."""
    solution = os.path.join(ROOT, "assets/levels/solutions/level%02d.txt" % n)
    result = {"level": n}
    seconds = solution_seconds(game, n, solution, os.path.join(work_root, "level%02d" % n)) + AFTER_PANEL
    for name, store in (("mix", {}), ("effects", {"MusicOnOff": 0})):
        work = os.path.join(work_root, "level%02d" % n, name)
        os.makedirs(work, exist_ok=True)
        raw = os.path.join(work, "mix.raw")
        if os.path.exists(raw):
            os.remove(raw)
        lines = record(game, ["--level", str(n), "--input", solution], raw, n, work, seconds, store=store)
        found = moments(lines)
        with open(os.path.join(work, "report.json")) as f:
            completed = json.load(f).get("completed")
        with open(os.path.join(work, "moments.json"), "w") as f:
            json.dump(found, f)
        if name == "mix":
            start = next((l["audio"] for l in lines if l.get("frame", 0) >= 1), 0.0)
            result.update(start=(sox_stats(raw, start, 1.5) or {}).get("lev", -120.0),
                          trough=(sox_stats(raw, start + 1.5, 3.0, 0.5) or {}).get("tr", -120.0),
                          completed=completed, found=found, steps=loudness_steps(raw, found))
        else:
            result.update(effects=effects_levels(raw, found), effectsCompleted=completed)
    return result


def describe(kind, count, steps, effects):
    if count == 0 and not effects:
        return "-"
    silent = sum(1 for e in effects if e < SILENT_DB)
    text = "%3d in the mix, %3d alone" % (count, len(steps))
    if steps:
        quiet = sum(1 for s in steps if s < HEARD_DB)
        text += ": step min %+5.1f median %+5.1f dB%s" % (min(steps), sorted(steps)[len(steps) // 2],
                                                         " (%d under %g dB)" % (quiet, HEARD_DB) if quiet else "")
    if effects:
        text += " | effects alone: %d, median %.1f dB%s" % (len(effects), sorted(effects)[len(effects) // 2],
                                                          ", %d SILENT" % silent if silent else "")
    return text


def print_level(result):
    counts = {k: sum(1 for kind, _ in result["found"] if kind == k) for k in KINDS}
    music = "music" if result["trough"] > -50 else "NO MUSIC"
    print("level %2d  %s  first 1.5 s %.1f dB, trough %.1f dB  completed %s (effects-only run %s)" % (
        result["level"], music, result["start"], result["trough"], result["completed"], result["effectsCompleted"]))
    for k in KINDS:
        print("    %-8s %s" % (k, describe(k, counts[k], result["steps"][k], result["effects"][k])))
    sys.stdout.flush()


# The shipped menu, reference canvas positions: the shop, its close button, the wheel, its
# free spin, its close button.
MENU_SCRIPT = """\
4 tap 1690 830
8 tap 1790 146
11 tap 1732 502
14 tap 1440 592
24 tap 1810 56
"""


def audit_menu(game, work_root):
    work = os.path.join(work_root, "menu")
    os.makedirs(work, exist_ok=True)
    raw = os.path.join(work, "mix.raw")
    if os.path.exists(raw):
        os.remove(raw)
    script = os.path.join(work, "input.txt")
    with open(script, "w") as f:
        f.write(MENU_SCRIPT)
    lines = record(game, ["--level", "0", "--input", script], raw, None, work, 28)
    start = next((l["audio"] for l in lines if l.get("frame", 0) >= 1), 0.0)
    at_time = lambda t: next((l["audio"] for l in lines if l["t"] >= t), None)
    print("menu  first 1.5 s %.1f dB, trough of 1.5-3.5 s %.1f dB" % (
        sox_stats(raw, start, 1.5)["lev"], sox_stats(raw, start + 1.5, 2.0, 0.5)["tr"]))
    for line in MENU_SCRIPT.splitlines():
        t = float(line.split()[0])
        at = at_time(t)
        if at is None:
            continue
        before = sox_stats(raw, at - BEFORE - 0.05, BEFORE)
        after = sox_stats(raw, at - 0.02, WINDOW)
        later = sox_stats(raw, at + 1.0, 2.0, 0.5)
        print("    %-22s step %+.1f dB, music after it: trough %.1f dB" % (
            line.strip(), after["lev"] - before["lev"], later["tr"]))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("game")
    ap.add_argument("--levels", default="")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--work", default="")
    ap.add_argument("--menu", action="store_true")
    args = ap.parse_args()
    game = os.path.abspath(args.game)
    work = args.work or tempfile.mkdtemp(prefix="audio_audit.")
    if args.menu:
        audit_menu(game, work)
    levels = shipped(parse_levels(args.levels))
    faults = 0
    with concurrent.futures.ThreadPoolExecutor(min(args.jobs, MAX_JOBS)) as pool:
        for result in pool.map(lambda n: audit_level(game, n, work), levels):
            print_level(result)
            faults += result["trough"] <= -50
            faults += sum(1 for k in ("coin", "star") for e in result["effects"][k] if e < SILENT_DB)
    print("work files in", work)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
