#!/usr/bin/env python3
"""Writes the pictures of the settings dialog's small resource library: a
default background and foreground, and six borders whose strips each have a
colour of their own, so a test can tell by one pixel which picture it sees."""
import struct


def bmp(name, width, height, colour):
    r, g, b = colour
    stride = (width * 3 + 3) // 4 * 4
    row = bytes([b, g, r] * width).ljust(stride, b"\0")
    pixels = row * height
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(name, "wb") as f:
        f.write(header + info + pixels)


bmp("back.bmp", 24, 16, (10, 120, 30))
bmp("front.bmp", 30, 20, (200, 40, 40))
for n in range(1, 7):
    bmp(f"ln{n}1.bmp", 48, 6, (n * 40, 0, 100))
    bmp(f"ln{n}2.bmp", 6, 48, (n * 40, 100, 0))
