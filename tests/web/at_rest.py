#!/usr/bin/env python3
"""What the whole browser spends while the game waits for a key: headless
Chromium plays the built page up to the first pitch with real keys, waits
until the sound has been let go, then sums the processor time of all of
Chromium's processes over some seconds, and the same for the browser with a
blank tab before. A figure, not a test:

    tests/web/at_rest.py --page build-web/web [--seconds 20]
"""
import argparse
import os
import shutil
import tempfile
import time

import browser_test as bt

STARTUP = "\r\r\r10\r10\rVisitors\rHome\r"


def processes_of(root):
    """The process `root` and all of its descendants."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(parent, []).append(int(pid))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total / os.sysconf("SC_CLK_TCK")


def spent_over(tools, seconds):
    """The share of a core all of Chromium's processes spend over `seconds`, in %."""
    pids = processes_of(tools.process.pid)
    used = cpu_seconds(pids)
    began = time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pids) - used) / (time.monotonic() - began), len(pids)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page (build-web/web)")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--seconds", type=float, default=20)
    args = parser.parse_args()
    server = bt.serve(args.page)
    profile = tempfile.mkdtemp(prefix="korvex-chromium-")
    tools = bt.DevTools(args.chromium, profile)
    try:
        tab = bt.Tab(tools)
        time.sleep(3)
        blank, _ = spent_over(tools, args.seconds)
        tab.send("Page.navigate", {"url": f"http://127.0.0.1:{server.server_address[1]}/index.html?test"})
        bt.check_cover(tab)
        tab.click(640, 480)
        for index, ch in enumerate(STARTUP):
            bt.await_wait(tab, index, None)
            tab.type(ch)
        bt.await_wait(tab, len(STARTUP), None)
        # The start-up tune ends a few seconds later, the sound two seconds after it.
        time.sleep(4)
        bt.await_idle(tab)
        time.sleep(1)
        share, count = spent_over(tools, args.seconds)
        print(f"at a key wait, Chromium's {count} processes spend {share:.2f} % of a core "
              f"(with a blank tab: {blank:.2f} %)")
    finally:
        tools.close()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()


if __name__ == "__main__":
    main()
