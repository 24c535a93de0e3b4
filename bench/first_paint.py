#!/usr/bin/env python3
"""First paint of the program against the floor, a bare Qt window with a
Chinese label (bench/floor_window.cpp), on one X display.

    first_paint.py <floor executable> <kelmora executable> <rounds>

Each round starts the floor, then the program, each from process start to
its first frame on the screen, and ends it before the next starts; the two
alternate so that both meet the same load. The program's frame counts once
its pictures are there too: the top bar's blue, the entry panel, the tiled
background and the middle picture, read as screen pixels (window_timing.py
probes them the same way). Prints "floor_ms program_ms" per round.
"""
import subprocess
import sys
import time

from window_timing import pixel, wait_for

FLOOR = [(600, 32, (250, 240, 200)), (100, 900, (250, 240, 200))]
PROGRAM = [
    (600, 32, (157, 163, 200)),   # the top bar
    (1250, 150, (196, 200, 221)),  # the entry panel
    (10, 240, (180, 186, 212)),    # the tiled background
    (640, 560, (36, 30, 28)),      # the middle picture's dark half
]


def time_to(command, points):
    # The screen must not show the frame yet: the last program is gone.
    while all(pixel(x, y) == colour for x, y, colour in points):
        time.sleep(0.01)
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        shown = wait_for(*points)
    finally:
        process.terminate()
        process.wait()
    return (shown - start) * 1000


def main():
    floor, program, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    for _ in range(rounds):
        floor_ms = time_to([floor], FLOOR)
        program_ms = time_to([program], PROGRAM)
        print(f"{floor_ms:.0f} {program_ms:.0f}")


if __name__ == "__main__":
    main()
