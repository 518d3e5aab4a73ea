#!/usr/bin/env python3
"""Kill storm: her data survives SIGKILL at any moment.

    kill_storm.py PEMI KILLS OUTDIR [--seed N]

A script adds, changes, finishes and deletes schedules, to-dos and cards
(the automation's `pim` steps, each one call of the PIM library that saves
at once) and calls her, waving away what she asks. A reference run of it writes
what the data file holds after every change. Then, KILLS times, the program starts from the same profile, runs
the script and is killed with SIGKILL a random moment after a random one of
its saves; the next start
must find:

  - a data file that reads whole (no damaged copy is made) and holds exactly
    what it held after some change of the reference run (a prefix of the
    changes: nothing half written, nothing from later, nothing lost that
    was saved before);
  - settings that still parse.

Prints how many kills landed, the figure of torn or unreadable files and how
the kills spread over the changes; exits non-zero on any torn file.
"""
import argparse
import configparser
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time

CLOCK = "clock 2026-12-14 10:00"


def changes(rounds):
    """The change steps, each one write of the data file."""
    steps = []
    for i in range(rounds):
        day = 15 + i % 10
        steps += [
            "pim schedule 2026-12-%02d 09:%02d - 會議%d" % (day, i % 60, i),
            "pim todo 2026-12-%02d 1 事項%d" % (day, i),
            "pim card surname=林 given=同學%d phone=02-%04d" % (i, i),
            "pim change schedule 會議%d 會議%d改在下午" % (i, i),
        ]
        if i % 2:
            steps.append("pim finish 事項%d" % i)
        if i >= 1:
            steps.append("pim delete todo 事項%d" % (i - 1) if i % 2 else "pim delete card 同學%d" % (i - 1))
    return steps


def script(steps, dumps):
    lines = [CLOCK, "idle 20000"] + (["pim dump"] if dumps else [])
    for n, step in enumerate(steps):
        lines.append(step)
        if dumps:
            lines.append("pim dump")
        lines.append("wait 15")
        # Now and then she is called and her balloons are waved away, so
        # the settings are written too while the kills land.
        if n % 9 == 4:
            lines += ["command 32826", "wait 40", "dismiss"]
    lines.append("quit")
    return "\n".join(lines) + "\n"


def records(transcript):
    """The record lists of every `pim dump` in a transcript."""
    lists, current = [], None
    for line in open(transcript, encoding="utf-8", errors="replace"):
        m = re.search(r" record (.*)$", line.rstrip("\n"))
        if not m:
            continue
        if m.group(1).startswith("categories"):
            current = []
        if m.group(1) == "end" and current is not None:
            lists.append(tuple(current))
            current = None
        elif current is not None:
            current.append(m.group(1))
    return lists


class Profile:
    def __init__(self, root):
        self.root = root

    def reset(self):
        shutil.rmtree(self.root, ignore_errors=True)
        for sub in ("config/Corvane/Pemi", "data", "run"):
            os.makedirs(os.path.join(self.root, sub), exist_ok=True)
        os.chmod(os.path.join(self.root, "run"), 0o700)
        with open(self.settings(), "w", encoding="utf-8") as f:
            f.write("[Initial]\nname1=王\nname2=小明\n[Last]\nClose=Exit\n")

    def settings(self):
        return os.path.join(self.root, "config", "Corvane", "Pemi", "Pemi.ini")

    def env(self):
        return dict(os.environ, XDG_CONFIG_HOME=self.root + "/config", XDG_DATA_HOME=self.root + "/data",
                    XDG_RUNTIME_DIR=self.root + "/run", QT_QPA_PLATFORM="offscreen", PEMI_AUDIO="null")

    def data_file(self):
        return os.path.join(self.root, "data", "Corvane", "PemiPIM", "PemiPim.rpd")

    def damaged_copies(self):
        return glob.glob(os.path.join(self.root, "data", "**", "*.damaged-*"), recursive=True)


def run(pemi, profile, script_path, transcript, kill_at=None):
    """Runs a script. With `kill_at` = (SAVES, DELAY) the program is killed
    DELAY seconds after it has saved the data file SAVES times (each save
    renames a new file over the old one), and None is returned."""
    p = subprocess.Popen([pemi, "--automation", script_path, "--transcript", transcript],
                         env=profile.env(), cwd=profile.root, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if kill_at is None:
        return p.wait(timeout=300)
    saves, delay = kill_at
    seen, last = 0, None
    while p.poll() is None and seen < saves:
        try:
            st = os.stat(profile.data_file())
            now = (st.st_ino, st.st_mtime_ns)
        except FileNotFoundError:
            now = None
        if now is not None and now != last:
            seen, last = seen + 1, now
        time.sleep(0.0005)
    try:
        return p.wait(timeout=delay)
    except subprocess.TimeoutExpired:
        p.send_signal(signal.SIGKILL)
        p.wait()
        return None


def settings_parse(path):
    parser = configparser.RawConfigParser(strict=False)
    try:
        with open(path, encoding="utf-8") as f:
            parser.read_file(f)
    except (configparser.Error, UnicodeDecodeError) as e:
        return str(e)
    return None if parser.has_section("Initial") else "no [Initial] section"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("pemi")
    ap.add_argument("kills", type=int)
    ap.add_argument("outdir")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--rounds", type=int, default=8)
    a = ap.parse_args()
    pemi = os.path.abspath(a.pemi)
    out = os.path.abspath(a.outdir)
    os.makedirs(out, exist_ok=True)
    steps = changes(a.rounds)
    paths = {}
    for name, dumps in (("reference", True), ("storm", False)):
        paths[name] = os.path.join(out, name + ".pemi")
        with open(paths[name], "w", encoding="utf-8") as f:
            f.write(script(steps, dumps))
    check = os.path.join(out, "check.pemi")
    with open(check, "w", encoding="utf-8") as f:
        f.write(CLOCK + "\npim dump\nquit\n")

    profile = Profile(os.path.join(out, "profile"))
    profile.reset()
    code = run(pemi, profile, paths["reference"], os.path.join(out, "reference.txt"))
    states = records(os.path.join(out, "reference.txt"))  # before the first change, then after each
    if code != 0 or len(states) != len(steps) + 1:
        print("reference run failed: exit %s, %d of %d states dumped" % (code, len(states), len(steps) + 1))
        return 1
    index = {}
    for n, s in enumerate(states):
        index.setdefault(s, n)

    rng = random.Random(a.seed)
    torn, landed, reached = [], 0, []
    for k in range(a.kills):
        profile.reset()
        # The kills land while the changes are made, spread over them
        # whatever the speed of the machine: after some save, within the
        # time a change or two takes.
        saves, delay = rng.randint(1, len(steps)), rng.uniform(0, 0.02)
        ended = run(pemi, profile, paths["storm"], os.path.join(out, "storm.txt"), kill_at=(saves, delay))
        if ended is None:
            landed += 1
        transcript = os.path.join(out, "check-%d.txt" % k)
        run(pemi, profile, check, transcript)
        found = records(transcript)
        problem = None
        if profile.damaged_copies():
            problem = "the data file did not read whole: " + ", ".join(profile.damaged_copies())
        elif len(found) != 1:
            problem = "no dump after the kill"
        elif found[0] not in index:
            problem = "the data file holds no state the changes went through"
        else:
            reached.append(index[found[0]])
        bad_settings = settings_parse(profile.settings())
        if bad_settings:
            problem = (problem + "; " if problem else "") + "settings: " + bad_settings
        if problem:
            torn.append((k, saves, delay, problem))
            shutil.copytree(profile.root, os.path.join(out, "torn-%d" % k), dirs_exist_ok=True)
        else:
            os.remove(transcript)

    print("kills %d (%d landed before the script ended), changes per run %d" % (a.kills, landed, len(steps)))
    if reached:
        print("changes kept at the kill: min %d, median %d, max %d"
              % (min(reached), sorted(reached)[len(reached) // 2], max(reached)))
    print("torn or unreadable: %d" % len(torn))
    for k, saves, delay, problem in torn[:10]:
        print("  kill %d %.3f s after save %d: %s" % (k, delay, saves, problem))
    return 1 if torn else 0


if __name__ == "__main__":
    sys.exit(main())
