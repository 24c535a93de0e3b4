#!/usr/bin/env python3
"""Writes the program's background tunes as Standard MIDI files.

Three short pieces in a traditional Chinese manner, each one to two minutes:
a pentatonic melody in numbered notation (1 宫, 2 商, 3 角, 5 徵, 6 羽) laid
out in four-bar phrases that ask and answer, with cadences on 宫 or 羽, over
a drone and a plucked accompaniment. The scores are written out below; the
script adds the ornaments (grace notes, slides, the opening sweep of the
zither), the accompaniment and the MIDI bytes. Running it again gives the
same bytes. Usage:
    make_music.py OUTPUT_DIR

Score notation: a note is a digit 1-7 (0 is a rest), followed by ' (an
octave up) or , (an octave down), then _ (half as long, may repeat) or .
(half as long again). A note lasts one beat; each "-" adds a beat. "|" marks
a bar and is only for the reader.
"""
import struct
import sys
from pathlib import Path

TICKS = 480  # per beat
DEGREE = {"1": 0, "2": 2, "3": 4, "4": 5, "5": 7, "6": 9, "7": 11}
# General MIDI programs (0-based).
KOTO, HARP, FLUTE, FIDDLE, STRINGS, PIPA = 107, 46, 73, 110, 48, 105
DRUMS_CHANNEL, WOODBLOCK = 9, 76


def parse(score: str, key: int):
    """[(midi note or None, beats)] of a score in numbered notation."""
    notes = []
    for token in score.replace("|", " ").split():
        if token == "-":
            pitch, beats = notes[-1]
            notes[-1] = (pitch, beats + 1)
            continue
        digit, rest = token[0], token[1:]
        beats = 1.0
        octave = 0
        for mark in rest:
            if mark == "'":
                octave += 1
            elif mark == ",":
                octave -= 1
            elif mark == "_":
                beats /= 2
            elif mark == ".":
                beats *= 1.5
            else:
                raise ValueError(f"unknown mark {mark!r} in {token!r}")
        pitch = None if digit == "0" else key + DEGREE[digit] + 12 * octave
        notes.append((pitch, beats))
    return notes


def bar_lengths_ok(notes, beats_per_bar=4):
    total = sum(beats for _, beats in notes)
    return abs(total / beats_per_bar - round(total / beats_per_bar)) < 1e-9


class Song:
    def __init__(self, tempo_bpm: int):
        self.events = []  # (tick, order, bytes)
        self.tempo_bpm = tempo_bpm

    def add(self, tick: float, data: bytes, order: int = 1):
        self.events.append((int(round(tick)), order, data))

    def program(self, channel: int, program: int, volume: int, reverb: int = 60):
        self.add(0, bytes([0xC0 | channel, program]), 0)
        self.add(0, bytes([0xB0 | channel, 7, volume]), 0)
        self.add(0, bytes([0xB0 | channel, 91, reverb]), 0)

    def note(self, channel: int, tick: float, pitch: int, beats: float, velocity: int):
        length = max(1, int(beats * TICKS) - 12)
        self.add(tick, bytes([0x90 | channel, pitch, velocity]), 2)
        self.add(tick + length, bytes([0x80 | channel, pitch, 0]), 0)

    def bend(self, channel: int, tick: float, value: int):
        value += 8192
        self.add(tick, bytes([0xE0 | channel, value & 0x7F, value >> 7]), 1)

    def to_bytes(self) -> bytes:
        def vlq(value: int) -> bytes:
            out = [value & 0x7F]
            value >>= 7
            while value:
                out.append(0x80 | (value & 0x7F))
                value >>= 7
            return bytes(reversed(out))

        track = bytearray()
        tempo = 60_000_000 // self.tempo_bpm
        track += vlq(0) + b"\xFF\x51\x03" + tempo.to_bytes(3, "big")
        last = 0
        end = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            track += vlq(tick - last) + data
            last = tick
            end = max(end, tick)
        track += vlq(TICKS) + b"\xFF\x2F\x00"  # a beat of silence after the last note
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def scale_step(key: int, pitch: int, steps: int) -> int:
    """The pentatonic note `steps` scale steps from pitch (pitch on the scale)."""
    scale = [key + 12 * o + d for o in range(-3, 4) for d in (0, 2, 4, 7, 9)]
    index = min(range(len(scale)), key=lambda i: abs(scale[i] - pitch))
    return scale[index + steps]


def melody(song, channel, notes, start, key, style, velocity=88):
    """Lays the melody down with the ornaments of its instrument."""
    tick = start
    previous = None
    for pitch, beats in notes:
        if pitch is not None:
            long_note = beats >= 2
            if style == "zither" and long_note:
                # 按音: the string pressed after the pluck, a slight rise.
                song.bend(channel, tick + beats * TICKS * 0.55, 700)
                song.bend(channel, tick + beats * TICKS * 0.8, 0)
            if style in ("zither", "flute") and long_note:
                grace = scale_step(key, pitch, 1)
                song.note(channel, tick - TICKS / 8, grace, 1 / 8, velocity - 20)
            if style == "fiddle" and previous is not None and pitch != previous and beats >= 1:
                # 滑音: slide into the note from below.
                song.bend(channel, tick, -2000 if pitch > previous else 1500)
                song.bend(channel, tick + TICKS / 6, 0)
            accent = 8 if (tick - start) % (4 * TICKS) == 0 else 0
            song.note(channel, tick, pitch, beats, min(127, velocity + accent))
            previous = pitch
        tick += beats * TICKS
    return tick


def sweep(song, channel, tick, key):
    """The zither's opening 刮奏: a quick run up the scale into the phrase."""
    pitch = key - 12
    for i in range(8):
        song.note(channel, tick - (8 - i) * TICKS / 16, pitch, 1 / 4, 50 + 4 * i)
        pitch = scale_step(key, pitch, 1)


ROOT_OF = {0: 0, 4: 0, 2: 7, 7: 7, 9: 9}  # the bar's last note → its drone root


def accompany(song, notes, start, key, pluck_channel, drone_channel, pattern, woodblock=False):
    """A drone and a plucked figure under every bar, from the bar's last note."""
    tick = start
    bars = []  # (bar start, last pitch class in the bar)
    bar_start, last = start, 0
    for pitch, beats in notes:
        if pitch is not None:
            last = (pitch - key) % 12
        tick += beats * TICKS
        while tick - bar_start >= 4 * TICKS - 1e-6:
            bars.append((bar_start, last))
            bar_start += 4 * TICKS
    for bar_tick, degree in bars:
        root = key - 24 + ROOT_OF.get(degree, 0)
        song.note(drone_channel, bar_tick, root, 4, 42)
        song.note(drone_channel, bar_tick, root + 7, 4, 34)
        figure = [root + 12, root + 19, root + 24, root + 19] if pattern == "flowing" else [root + 12, root + 19]
        step = 4 / len(figure) if pattern != "eighths" else 0.5
        if pattern == "eighths":
            figure = [root + 12, root + 19, root + 24, root + 19] * 2
        for i, pitch in enumerate(figure):
            song.note(pluck_channel, bar_tick + i * step * TICKS, pitch, step, 46 if i else 56)
        if woodblock:
            for beat in (0, 2):
                song.note(DRUMS_CHANNEL, bar_tick + beat * TICKS, WOODBLOCK, 0.25, 52 if beat else 64)


def compose(tempo, key, tonic, lead_program, style, sections, pattern, woodblock=False, intro_bars=2):
    song = Song(tempo)
    song.program(0, lead_program, 110)
    song.program(1, HARP if style != "zither" else PIPA, 70)
    song.program(2, STRINGS, 64, reverb=80)
    song.add(0, bytes([0xB0 | DRUMS_CHANNEL, 7, 70]), 0)
    notes = []
    for section in sections:
        parsed = parse(section, key)
        if not bar_lengths_ok(parsed):
            raise ValueError("a section is not made of whole bars: " + section)
        notes += parsed
    start = intro_bars * 4 * TICKS
    # The introduction: the accompaniment alone on the mode's tonic.
    intro = [(key + tonic, 4.0)] * intro_bars
    accompany(song, intro, 0, key, 1, 2, pattern, woodblock)
    accompany(song, notes, start, key, 1, 2, pattern, woodblock)
    if style == "zither":
        sweep(song, 0, start, key)
    end = melody(song, 0, notes, start, key, style)
    # The last note rings over a closing tonic drone.
    song.note(2, end, key + tonic - 24, 2, 40)
    return song.to_bytes()


# 春江: zither over a plucked lute, D 宫, moderate.
SPRING_RIVER = [
    # A: question on 商, answer on 宫.
    "3 5_ 6_ 1' 6_ 5_ | 5 - 3_ 5_ 2_ 3_ | 1 2_ 3_ 5 3_ 2_ | 2 - - 0",
    "3 5_ 6_ 1' 2'_ 1'_ | 6 - 5_ 6_ 3_ 5_ | 2 3_ 5_ 3_ 2_ 1_ 6,_ | 1 - - -",
    # B: higher, it opens on 徵 and 角.
    "6 1'_ 2'_ 3' 2'_ 1'_ | 2' - 1'_ 6_ 5 | 6 5_ 3_ 5 6_ 1'_ | 5 - - 0",
    "3' 2'_ 1'_ 2' 1'_ 6_ | 5 6_ 1'_ 6 5 | 3 5_ 3_ 2_ 1_ 2 | 3 - - 0",
    # A again, then the close on 宫.
    "3 5_ 6_ 1' 6_ 5_ | 5 - 3_ 5_ 2_ 3_ | 1 2_ 3_ 5 3_ 2_ | 2 - - 0",
    "3 5_ 6_ 1' 2'_ 1'_ | 6 - 5_ 6_ 3_ 5_ | 2 3_ 5_ 3_ 2_ 1_ 6,_ | 1 - - -",
    "6, 1 2 3 | 5 3 2 1 | 2_ 3_ 2_ 1_ 6, - | 1 - - -",
]

# 竹笛: flute with a wood block, G 徵 (1 = C), lively.
BAMBOO_FLUTE = [
    "5_ 6_ 1'_ 2'_ 1' 6 | 5 - 6_ 5_ 3_ 5_ | 2_ 3_ 5_ 6_ 5 3 | 2 - - 0",
    "5_ 6_ 1'_ 2'_ 3' 2'_ 1'_ | 6 1'_ 6_ 5 3 | 2_ 3_ 2_ 1_ 6,_ 1_ 2 | 5, - - 0",
    "1' 1'_ 2'_ 1'_ 6_ 5 | 6 6_ 1'_ 6_ 5_ 3 | 5_ 6_ 5_ 3_ 2_ 3_ 5_ 6_ | 1' - - 0",
    "2' 1'_ 6_ 5 6_ 1'_ | 5 3_ 5_ 6 5_ 3_ | 2_ 3_ 5_ 3_ 2_ 1_ 6,_ 1_ | 2 - - 0",
    "5_ 6_ 1'_ 2'_ 1' 6 | 5 - 6_ 5_ 3_ 5_ | 2_ 3_ 5_ 6_ 5 3 | 2 - - 0",
    "5_ 6_ 1'_ 2'_ 3' 2'_ 1'_ | 6 1'_ 6_ 5 3 | 2_ 3_ 2_ 1_ 6,_ 1_ 2 | 5, - - 0",
    "1' 1'_ 2'_ 1'_ 6_ 5 | 6 6_ 1'_ 6_ 5_ 3 | 5_ 6_ 5_ 3_ 2_ 3_ 5_ 6_ | 1' - - 0",
    "5_ 6_ 5_ 3_ 2_ 3_ 2_ 1_ | 6,_ 1_ 2_ 3_ 5 - | 5, - - -",
]

# 月夜: a bowed fiddle over harp and strings, A 羽 (1 = C), slow.
MOON_NIGHT = [
    "6, - 1 2_ 3_ | 3 - 2_ 1_ 2 | 1 2_ 1_ 6, 5,_ 6,_ | 5, - - 0",
    "6, - 1 2_ 3_ | 5 - 6_ 5_ 3 | 2 3_ 2_ 1 2_ 1_ | 6, - - -",
    "3 5_ 6_ 1' 6_ 5_ | 6 - 5_ 3_ 5 | 6 1'_ 2'_ 3' 2'_ 1'_ | 6 - - 0",
    "1' 6_ 5_ 3 5_ 6_ | 5 3_ 2_ 1 2 | 3 2_ 1_ 6, 1_ 2_ | 3 - - 0",
    "6, - 1 2_ 3_ | 5 - 6_ 5_ 3 | 2 3_ 2_ 1 2_ 1_ | 6, - - -",
    "1 2_ 3_ 2 1_ 6,_ | 6, - - -",
]

TUNES = {
    "spring-river.mid": dict(tempo=72, key=62, tonic=0, lead_program=KOTO, style="zither",
                             sections=SPRING_RIVER, pattern="flowing"),
    "bamboo-flute.mid": dict(tempo=96, key=72, tonic=7, lead_program=FLUTE, style="flute",
                             sections=BAMBOO_FLUTE, pattern="eighths", woodblock=True),
    "moon-night.mid": dict(tempo=60, key=72, tonic=9, lead_program=FIDDLE, style="fiddle",
                           sections=MOON_NIGHT, pattern="flowing"),
}


def main() -> None:
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, tune in TUNES.items():
        (out / name).write_bytes(compose(**tune))


if __name__ == "__main__":
    main()
