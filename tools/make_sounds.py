#!/usr/bin/env python3
"""Synthesises the two run sounds into assets/sounds/ (16-bit mono WAV, standard library only).

pouring-coffee.wav: filtered noise whose resonance rises as the cup fills, with a few gurgles.
tiger_roar.wav: a low, rough growl that swells and falls away.

The random generator is seeded, so running this again gives the same bytes.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def resonator(samples, centre_at, bandwidth):
    """Two-pole band-pass whose centre frequency follows centre_at(time)."""
    out, y1, y2 = [], 0.0, 0.0
    for n, x in enumerate(samples):
        f = centre_at(n / RATE)
        r = math.exp(-math.pi * bandwidth / RATE)
        c = 2 * r * math.cos(2 * math.pi * f / RATE)
        y = (1 - r) * x + c * y1 - r * r * y2
        out.append(y)
        y1, y2 = y, y1
    return out


def normalise(samples, peak=0.8):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def fade(samples, fade_in, fade_out):
    count = len(samples)
    result = []
    for n, s in enumerate(samples):
        t = n / RATE
        gain = min(1.0, t / fade_in) * min(1.0, (count - n) / RATE / fade_out)
        result.append(s * gain)
    return result


def pouring_coffee(rng):
    duration = 1.8
    noise = [rng.uniform(-1, 1) for _ in range(int(RATE * duration))]
    stream = resonator(noise, lambda t: 350 + 500 * (t / duration) ** 1.3, 180)
    gurgle_times = sorted(rng.uniform(0.1, duration - 0.2) for _ in range(14))
    gurgles = [0.0] * len(stream)
    for start in gurgle_times:
        pitch = rng.uniform(500, 1100)
        first = int(start * RATE)
        for n in range(int(0.05 * RATE)):
            if first + n < len(gurgles):
                t = n / RATE
                gurgles[first + n] += math.sin(2 * math.pi * pitch * (1 + 6 * t) * t) * math.exp(-t * 70)
    mixed = [s * 40 + g * 0.35 for s, g in zip(stream, gurgles)]
    return fade(normalise(mixed, 0.7), 0.08, 0.35)


def tiger_roar(rng):
    duration = 1.6
    samples, phase = [], 0.0
    for n in range(int(RATE * duration)):
        t = n / RATE
        pitch = 95 + 45 * math.sin(math.pi * min(1.0, t / duration)) - 25 * t + rng.uniform(-6, 6)
        phase += 2 * math.pi * pitch / RATE
        # A sum of falling harmonics gives the buzz of the throat; the 28 Hz flutter the growl.
        voice = sum(math.sin(k * phase) / k ** 1.2 for k in range(1, 14))
        flutter = 0.65 + 0.35 * math.sin(2 * math.pi * 28 * t)
        breath = rng.uniform(-1, 1) * 0.35
        envelope = min(1.0, t / 0.18) * math.exp(-max(0.0, t - 0.55) * 2.2)
        samples.append((voice * flutter + breath) * envelope)
    rough = resonator(samples, lambda t: 420 - 120 * t / duration, 500)
    mixed = [0.6 * s + 25 * r for s, r in zip(samples, rough)]
    return fade(normalise(mixed, 0.85), 0.02, 0.3)


def write_wav(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    folder.mkdir(parents=True, exist_ok=True)
    write_wav(folder / "pouring-coffee.wav", pouring_coffee(random.Random(7)))
    write_wav(folder / "tiger_roar.wav", tiger_roar(random.Random(11)))


if __name__ == "__main__":
    main()
