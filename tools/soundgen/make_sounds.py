#!/usr/bin/env python3
"""Writes the game's short sound effects to resources/Sounds/ as 16-bit mono WAV.

The sounds are synthesised (sine partials with soft attack and exponential
decay), so they carry no outside licence. Run again after changing a recipe
and commit the WAV files; the build does not depend on this script.
"""
import math
import os
import struct
import wave

RATE = 22050


def tone(freq, dur, vol=0.5, attack=0.005, decay=8.0, partials=((1, 1.0), (2, 0.25), (3, 0.1))):
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        s = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials)
        out.append(vol * env * s)
    return out


def mix(*tracks):
    length = max(start + len(samples) for start, samples in tracks)
    buf = [0.0] * length
    for start, samples in tracks:
        for i, s in enumerate(samples):
            buf[start + i] += s
    return buf


def at(seconds):
    return int(RATE * seconds)


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    path = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Sounds", name)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def main():
    # Button click: a short, dry wooden tick.
    write("button_click.wav", tone(1400, 0.06, vol=0.6, attack=0.001, decay=70.0, partials=((1, 1.0), (2.7, 0.3))))
    # Word found: two bright rising notes (E6, B6).
    write("word_found.wav", mix((0, tone(1318.5, 0.18, decay=14.0)), (at(0.07), tone(1975.5, 0.28, decay=10.0))))
    # Board completed: a rising C-major arpeggio ending on a held chord.
    notes = [523.25, 659.25, 783.99, 1046.5]
    tracks = [(at(0.09 * i), tone(f, 0.5, vol=0.4, decay=5.0)) for i, f in enumerate(notes)]
    tracks += [(at(0.36), tone(f, 0.65, vol=0.25, decay=4.0)) for f in (523.25, 659.25, 783.99, 1046.5)]
    write("board_completed.wav", mix(*tracks))
    # Time up: two falling notes.
    write("time_up.wav", mix((0, tone(659.25, 0.3, decay=7.0)), (at(0.2), tone(440.0, 0.5, decay=5.0))))
    # Coins: a quick double ping.
    write("coins.wav", mix((0, tone(2093.0, 0.12, vol=0.4, decay=25.0)), (at(0.06), tone(2637.0, 0.25, vol=0.4, decay=14.0))))


if __name__ == "__main__":
    main()
