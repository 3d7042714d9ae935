#!/usr/bin/env python3
"""The CPU time a running program has had, in seconds to the nanosecond:
the kernel's sum of every thread's time on a CPU, the threads that have
ended included. scripts/bench reads it before and after a stretch of the
window at rest or pitching; the window's audio thread ends after 2 s of
silence, and /proc's utime and stime count only 10 ms ticks.

    cpu_time.py PID

Prints the seconds, or nothing (exit status 1) when the program is gone or
its clock cannot be read.
"""
import sys
import time

# The CPU-time clock of a whole process as Linux numbers it for
# clock_gettime: the complement of the pid shifted by three, and 2 for the
# scheduler's own count of nanoseconds on a CPU.
CPUCLOCK_SCHED = 2


def process_clock(pid):
    return ((~pid) << 3) | CPUCLOCK_SCHED


def cpu_seconds(pid):
    return time.clock_gettime_ns(process_clock(pid)) / 1e9


if __name__ == "__main__":
    try:
        print(f"{cpu_seconds(int(sys.argv[1])):.9f}")
    except (OSError, ValueError, IndexError):
        sys.exit(1)
