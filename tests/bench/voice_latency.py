#!/usr/bin/env python3
"""voice_latency.py ONSET_LIB -- COMMAND [ARGS...]

Runs COMMAND (Pemi under an automation script that makes her say lines) on
the X display of $DISPLAY with ONSET_LIB (pcm_onset.so) preloaded, and
measures for every balloon she shows how long it takes her voice to leave
the process:

  shown   the X server's MapNotify of the balloon's window (every top-level
          window mapped after her own), watched from before the fork;
  heard   the first pa_stream_write() after it that carries a sample other
          than silence on a mono stream (pcm_onset.so, same monotonic clock;
          her voices are mono, the tunes FluidSynth renders are stereo).

A balloon with no sound before the next balloon (a line without a voice)
is not counted.  Prints one line per voiced balloon: `latency N` (ms).
"""
import os
import select
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_probe import MAP_NOTIFY, XEvent, open_display  # noqa: E402
import ctypes  # noqa: E402


def main(argv):
    if len(argv) < 3 or argv[1] != "--":
        sys.exit(__doc__)
    lib, command = argv[0], argv[2:]
    onsets = tempfile.NamedTemporaryFile(prefix="pcm_onset", delete=False).name
    env = dict(os.environ, LD_PRELOAD=os.path.abspath(lib), PCM_ONSET_FILE=onsets)
    x, dpy = open_display()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL)
    fd = x.XConnectionNumber(dpy)
    ev = XEvent()
    maps = []
    while child.poll() is None:
        select.select([fd], [], [], 0.05)
        while x.XPending(dpy):
            x.XNextEvent(dpy, ctypes.byref(ev))
            if ev.type == MAP_NOTIFY:
                maps.append(time.monotonic())
    heard = []
    with open(onsets) as f:
        heard = sorted(int(line.split()[0]) / 1e9 for line in f if line.split()[2:3] == ["1"])
    os.unlink(onsets)
    balloons = maps[1:]  # the first window mapped is her own
    latencies = []
    for i, shown in enumerate(balloons):
        until = balloons[i + 1] if i + 1 < len(balloons) else float("inf")
        first = next((t for t in heard if shown <= t < until), None)
        if first is not None:
            latencies.append(1000 * (first - shown))
            print(f"latency {latencies[-1]:.1f}")
    if child.returncode != 0:
        sys.exit(f"voice_latency: the command ended with {child.returncode}")
    if not latencies:
        sys.exit("voice_latency: no voiced balloon seen")


if __name__ == "__main__":
    main(sys.argv[1:])
