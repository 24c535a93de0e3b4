#!/usr/bin/env python3
"""Times the real program on an X display (scripts/bench runs it under Xvfb).

    window_timing.py <kelmora executable> <runs>

Each run starts the program, waits until the main window is painted, clicks
"推算" with xdotool, waits until the result window is painted, reads the
resident memory, and ends the program. "Painted" is seen by reading single
screen pixels through Xlib (a probe takes well under a millisecond) at
points of the window design, doubled for a 1280-wide screen: the top bar's
blue at (300, 16) and the entry panel at (625, 75), which the result
window's panel covers. The click comes a second and a half after the main
window shows, as a person's would. Then "预览" opens the preview over the
result window and the resident memory is read again. Prints "start_ms
calculate_ms rss_kib rss_with_preview_kib" per run.
"""
import ctypes
import subprocess
import sys
import time

from proc_status import resident_kib

TOP_BAR = (600, 32, (157, 163, 200))
ENTRY_PANEL = (1250, 150, (196, 200, 221))
RESULT_PANEL = (1250, 150, (157, 163, 200))
PREVIEW_GROUND = (1100, 500, (0, 128, 128))
CALCULATE = (1104, 136)  # 推算
PREVIEW = (1150, 44)  # 预览 of the result window
TIMEOUT_S = 60

xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.c_void_p
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XGetPixel.restype = ctypes.c_ulong
xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
# The click goes through the XTEST extension from this process, so the time
# measured starts when the button goes down, not when a helper program has
# started.
xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("window_timing: no X display")
root = xlib.XDefaultRootWindow(display)
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


def pixel(x, y):
    image = xlib.XGetImage(display, root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    value = xlib.XGetPixel(image, 0, 0)
    xlib.XDestroyImage(image)
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def wait_for(*points):
    end = time.monotonic() + TIMEOUT_S
    while not all(pixel(x, y) == colour for x, y, colour in points):
        if time.monotonic() > end:
            sys.exit(f"window_timing: the screen never showed {points}")
        time.sleep(0.002)
    return time.monotonic()


def click():
    xtest.XTestFakeButtonEvent(display, 1, 1, 0)
    xtest.XTestFakeButtonEvent(display, 1, 0, 0)
    xlib.XFlush(display)




def one_run(program):
    subprocess.run(["xdotool", "mousemove", "--sync", str(CALCULATE[0]), str(CALCULATE[1])],
                   check=True)
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        painted = wait_for(TOP_BAR, ENTRY_PANEL)
        # A person reads the window before pressing 推算: the start-up's
        # own late work (the first tune's pause, the ticker) has begun.
        time.sleep(1.5)
        clicked = time.monotonic()
        click()
        shown = wait_for(RESULT_PANEL)
        time.sleep(1)
        rss = resident_kib(process.pid)
        subprocess.run(["xdotool", "mousemove", "--sync", str(PREVIEW[0]), str(PREVIEW[1])],
                       check=True)
        click()
        wait_for(PREVIEW_GROUND)
        time.sleep(1)
        rss_preview = resident_kib(process.pid)
    finally:
        process.terminate()
        process.wait()
    return (painted - start) * 1000, (shown - clicked) * 1000, rss, rss_preview


def main():
    program, runs = sys.argv[1], int(sys.argv[2])
    for _ in range(runs):
        start_ms, calculate_ms, rss, rss_preview = one_run(program)
        print(f"{start_ms:.0f} {calculate_ms:.0f} {rss} {rss_preview}")


if __name__ == "__main__":
    main()
