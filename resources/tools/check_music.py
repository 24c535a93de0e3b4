#!/usr/bin/env python3
"""Renders every tune of a folder through FluidSynth (the Debian package
fluidsynth, with the soundfont the program uses) and checks that each lasts
one to two minutes and is not silence. Usage:
    check_music.py MUSIC_DIR
"""
import math
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


def main() -> int:
    failures = 0
    with tempfile.TemporaryDirectory() as temp:
        for tune in sorted(Path(sys.argv[1]).glob("*.mid")):
            rendered = Path(temp) / (tune.stem + ".wav")
            subprocess.run(["fluidsynth", "-ni", "-q", "-F", str(rendered), "-r", "44100",
                            SOUNDFONT, str(tune)], check=True, stdout=subprocess.DEVNULL)
            with wave.open(str(rendered)) as w:
                seconds = w.getnframes() / w.getframerate()
                data = w.readframes(w.getnframes())
            samples = struct.unpack(f"<{len(data) // 2}h", data)[::25]
            rms = math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))
            ok = 60 <= seconds <= 120 and rms > 50
            failures += not ok
            print(f"{tune.name}: {seconds:.1f} s, RMS {rms:.0f} {'ok' if ok else 'FAILS'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
