#!/usr/bin/env python3
"""Writes the program's two background tunes as Standard MIDI files.

The tunes are composed here from a pentatonic scale (宫 商 角 徵 羽) with a
fixed random seed, so running the script again gives the same bytes. Usage:
    make_music.py OUTPUT_DIR
"""
import random
import struct
import sys
from pathlib import Path

PENTATONIC = [0, 2, 4, 7, 9]  # 宫 商 角 徵 羽 above the tonic


def vlq(value: int) -> bytes:
    """MIDI variable-length quantity."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def tune(seed: int, tonic: int, program: int, tempo_us: int, bars: int) -> bytes:
    rng = random.Random(seed)
    ticks = 480
    events = bytearray()
    events += vlq(0) + b"\xFF\x51\x03" + tempo_us.to_bytes(3, "big")
    events += vlq(0) + bytes([0xC0, program])      # melody instrument
    events += vlq(0) + bytes([0xC1, 89])           # a soft pad below it
    degree = 0
    for bar in range(bars):
        # A sustained fifth in the pad under every bar.
        root = tonic - 12 + PENTATONIC[(bar * 3) % 5]
        events += vlq(0) + bytes([0x91, root, 40]) + vlq(0) + bytes([0x91, root + 7, 36])
        beats = 0
        first = True
        while beats < 4:
            length = rng.choice([1, 1, 2, 0.5, 0.5]) if beats < 3.5 else 4 - beats
            length = min(length, 4 - beats)
            degree = max(0, min(9, degree + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
            octave, step = divmod(degree, 5)
            note = tonic + 12 * octave + PENTATONIC[step]
            events += vlq(0) + bytes([0x90, note, 78 if first else 64])
            events += vlq(int(length * ticks)) + bytes([0x80, note, 0])
            beats += length
            first = False
        events += vlq(0) + bytes([0x81, root, 0]) + vlq(0) + bytes([0x81, root + 7, 0])
    # Close on the tonic.
    events += vlq(0) + bytes([0x90, tonic, 70]) + vlq(ticks * 4) + bytes([0x80, tonic, 0])
    events += vlq(0) + b"\xFF\x2F\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks)
    return header + b"MTrk" + struct.pack(">I", len(events)) + bytes(events)


def main() -> None:
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "kelmora1.mid").write_bytes(tune(seed=1, tonic=67, program=77, tempo_us=750000, bars=24))
    (out / "kelmora2.mid").write_bytes(tune(seed=2, tonic=62, program=107, tempo_us=850000, bars=24))


if __name__ == "__main__":
    main()
