#!/usr/bin/env python3
"""desktop_probe.py [--warm S] [--idle S] [--env K=V ...] -- COMMAND [ARGS...]

Starts COMMAND on the X display of $DISPLAY and measures what a user feels:

  map    seconds from just before exec to the first top-level window mapped,
         taken from the X server's MapNotify on the root's substructure (the
         watch is in place before the fork, so nothing is missed and no
         polling delay is added);
  rss    resident and peak resident memory (MB) after the warm-up;
  cpu    processor time of the process and its threads over the idle window,
         in % of one core.

Prints one line `map=… rss=… hwm=… cpu=…` and ends the command (SIGTERM, then
SIGKILL).  Only the process itself is measured, not helpers it spawns.
"""
import ctypes
import ctypes.util
import os
import select
import signal
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


def open_display():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    dpy = x.XOpenDisplay(None)
    if not dpy:
        sys.exit("desktop_probe: cannot open the display " + os.environ.get("DISPLAY", "(unset)"))
    x.XSelectInput(dpy, x.XDefaultRootWindow(dpy), SUBSTRUCTURE_NOTIFY_MASK)
    x.XSync(dpy, 0)
    return x, dpy


def wait_for_map(x, dpy, deadline):
    """Monotonic time of the first MapNotify of a managed (not override-redirect)
    window, or None at the deadline."""
    fd = x.XConnectionNumber(dpy)
    ev = XEvent()
    while True:
        while x.XPending(dpy):
            x.XNextEvent(dpy, ctypes.byref(ev))
            if ev.type == MAP_NOTIFY:
                mapped = ctypes.cast(ctypes.byref(ev), ctypes.POINTER(XMapEvent)).contents
                if not mapped.override_redirect:
                    return time.monotonic()
        left = deadline - time.monotonic()
        if left <= 0:
            return None
        select.select([fd], [], [], left)


def proc_status(pid):
    rss = hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
            elif line.startswith("VmHWM:"):
                hwm = int(line.split()[1])
    return rss / 1024, hwm / 1024


def proc_cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main(argv):
    warm, idle, env = 5.0, 30.0, dict(os.environ)
    while argv and argv[0] != "--":
        opt = argv.pop(0)
        if opt == "--warm":
            warm = float(argv.pop(0))
        elif opt == "--idle":
            idle = float(argv.pop(0))
        elif opt == "--env":
            k, v = argv.pop(0).split("=", 1)
            env[k] = v
        else:
            sys.exit(__doc__)
    if not argv or len(argv) < 2:
        sys.exit(__doc__)
    command = argv[1:]
    x, dpy = open_display()
    start = time.monotonic()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = wait_for_map(x, dpy, start + warm)  # none when no window by then
    try:
        time.sleep(max(0.0, warm - (time.monotonic() - start)))
        if child.poll() is not None:
            sys.exit(f"desktop_probe: {command[0]} ended early with {child.returncode}")
        rss, hwm = proc_status(child.pid)
        cpu0, t0 = proc_cpu_seconds(child.pid), time.monotonic()
        time.sleep(idle)
        cpu1, t1 = proc_cpu_seconds(child.pid), time.monotonic()
        _, hwm = proc_status(child.pid)
    finally:
        child.send_signal(signal.SIGTERM)
        try:
            child.wait(5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    map_s = "none" if mapped is None else f"{mapped - start:.3f}"
    print(f"map={map_s} rss={rss:.1f} hwm={hwm:.1f} cpu={100 * (cpu1 - cpu0) / (t1 - t0):.3f}")


if __name__ == "__main__":
    main(sys.argv[1:])
