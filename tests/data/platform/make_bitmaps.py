#!/usr/bin/env python3
"""Writes the small .bmp fixtures of the bitmap tests: one per bit depth, with
odd widths (row padding), a short palette and a top-down picture."""
import struct


def bmp(name, width, height, bits, palette, rows, top_down=False):
    stride = (width * bits + 31) // 32 * 4
    pixels = b"".join(row.ljust(stride, b"\0") for row in rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                       0, len(pixels), 2835, 2835, len(palette), 0)
    colours = b"".join(bytes([b, g, r, 0]) for (r, g, b) in palette)
    offset = 14 + len(info) + len(colours)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    with open(name, "wb") as f:
        f.write(header + info + colours + pixels)


# Rows are listed bottom row first unless top_down.
bmp("pic1.bmp", 5, 3, 1, [(200, 30, 30), (20, 40, 220)],
    [bytes([0b10101000]), bytes([0b01010000]), bytes([0b11111000])])
bmp("pic4.bmp", 3, 2, 4, [(i * 16, 255 - i * 16, (i * 40) % 256) for i in range(16)],
    [bytes([0x01, 0x20]), bytes([0xF7, 0x30])])
bmp("pic8.bmp", 4, 2, 8, [(255, 0, 0), (0, 255, 0), (0, 0, 255)],
    [bytes([0, 1, 2, 1]), bytes([2, 2, 0, 0])])
bmp("pic24.bmp", 3, 2, 24, [],
    [bytes([10, 20, 30, 40, 50, 60, 70, 80, 90]), bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])])
bmp("pic32top.bmp", 2, 2, 32, [],
    [bytes([1, 2, 3, 0, 4, 5, 6, 0]), bytes([7, 8, 9, 0, 250, 251, 252, 0])], top_down=True)
