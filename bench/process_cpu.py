#!/usr/bin/env python3
"""Whole-process CPU time and resident memory of the idle program on an X
display (scripts/bench runs it under its own Xvfb, one per screen size).

    process_cpu.py [--one-cpu] <kelmora executable> <seconds> [settle seconds, default 3]

Starts the program, leaves it alone for the settle time (the start-up's own
late work ends: the first paint, the ticker's start), then reads the
process's user and system time and its resident memory from /proc, again
after <seconds>, and ends it. What it measures is the running status text
above all: the window is idle and nobody touches it; music is off when the
settings store says "Sound"="0". Prints "cpu_percent rss_start_kib
rss_end_kib" (percent of one core over the window).

With --one-cpu every thread of the program runs on the first CPU (taskset):
what is left is the program's own work. On a virtual machine, waking a
thread on another CPU costs an interrupt between CPUs, which some minutes
are many times dearer than others; the ticker wakes the window's thread
fifty times a second, so a run on all CPUs varies with them.
"""
import os
import subprocess
import sys
import time

from proc_status import resident_kib

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the line, cover all threads.
    return (int(fields[11]) + int(fields[12])) / TICKS




def main():
    args = sys.argv[1:]
    one_cpu = bool(args) and args[0] == "--one-cpu"
    if one_cpu:
        args = args[1:]
    program, seconds = args[0], float(args[1])
    settle = float(args[2]) if len(args) > 2 else 3.0
    command = (["taskset", "-c", "0"] if one_cpu else []) + [program]
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            sys.exit("process_cpu: the program ended early")
        rss_start = resident_kib(process.pid)
        cpu_start, wall_start = cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        cpu_end, wall_end = cpu_seconds(process.pid), time.monotonic()
        rss_end = resident_kib(process.pid)
    finally:
        process.terminate()
        process.wait()
    percent = 100 * (cpu_end - cpu_start) / (wall_end - wall_start)
    print(f"{percent:.2f} {rss_start} {rss_end}")


if __name__ == "__main__":
    main()
