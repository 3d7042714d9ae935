#!/usr/bin/env python3
"""scripts/bench's CPU meter (tools/bench/cpu_time.py) against a program
whose CPU time is known: it spends a few milliseconds on a CPU in a thread
that was there before and ends (as the window's audio thread ends at rest),
in a thread that comes and goes, in its main thread, or not at all, and the
meter must read those milliseconds, well under one 10 ms tick of /proc's
counts.

    cpu_time_test.py path/to/cpu_time.py
"""
import importlib.util
import subprocess
import sys

# Answers a first line at once; on the second it spends BURN_MS of its own
# CPU time where asked and answers again; it ends at the end of its input.
# "ending": in a thread started at the first line, which ends once it has
# burnt; "new": in a thread started at the second line; "main": in the main
# thread; "none": nowhere.
CHILD = r"""
import sys, threading, time
burn_ms, where = float(sys.argv[1]), sys.argv[2]
go = threading.Event()
def burn():
    end = time.thread_time() + burn_ms / 1000
    while time.thread_time() < end:
        pass
def burn_when_told():
    go.wait()
    burn()
sys.stdin.readline()
waiting = threading.Thread(target=burn_when_told)
if where == "ending":
    waiting.start()
print("ready", flush=True)
sys.stdin.readline()
if where == "ending":
    go.set()
    waiting.join()
elif where == "new":
    t = threading.Thread(target=burn)
    t.start()
    t.join()
elif where == "main":
    burn()
print("done", flush=True)
sys.stdin.read()
"""

CASES = [
    # name, milliseconds burnt, where
    ("a thread that ends", 5, "ending"),
    ("a thread that comes and goes", 5, "new"),
    ("the main thread", 5, "main"),
    ("at rest", 0, "none"),
]
# What the program itself spends beside the burning: reading a line,
# starting a thread, printing.
SLACK_MS = 1.5


def load_meter(path):
    found = importlib.util.spec_from_file_location("cpu_time", path)
    meter = importlib.util.module_from_spec(found)
    found.loader.exec_module(meter)
    return meter


def measure(meter, burn_ms, where):
    child = subprocess.Popen([sys.executable, "-c", CHILD, str(burn_ms), where],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        # Starting up is done before the meter looks.
        child.stdin.write("\n")
        child.stdin.flush()
        if child.stdout.readline() != "ready\n":
            raise RuntimeError("the burning program did not start")
        before = meter.cpu_seconds(child.pid)
        child.stdin.write("\n")
        child.stdin.flush()
        if child.stdout.readline() != "done\n":
            raise RuntimeError("the burning program did not answer")
        after = meter.cpu_seconds(child.pid)
        return (after - before) * 1000
    finally:
        child.stdin.close()
        child.wait(10)


def main():
    meter = load_meter(sys.argv[1])
    failures = 0
    for name, burn_ms, where in CASES:
        got = measure(meter, burn_ms, where)
        ok = burn_ms <= got <= burn_ms + SLACK_MS
        print(f"{name}: {burn_ms} ms burnt, the meter read {got:.3f} ms{'' if ok else ': WRONG'}")
        failures += not ok
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
