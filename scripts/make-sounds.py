#!/usr/bin/env python3
"""Makes every sound of the game into resources/Sounds/ as small WAV files.

All of them are synthesised here from sine, square and noise voices, so the
game's sounds are our own and can be remade: edit a recipe, run the script,
commit the files it writes. The noise comes from a seeded generator, so a
run writes the same bytes every time. Needs only the standard library.

    scripts/make-sounds.py [output folder]

Effects are 16-bit at 16000 Hz and a second or less; the water and fire
loops are 8-bit, which their noise hides, and the two music loops 8-bit at
11025 Hz, which their low, soft voices do not miss: the files stay small.
A loop's last sample runs smoothly into its first.
"""
import math
import os
import random
import struct
import sys

RATE = 16000
MUSIC_RATE = 11025


def write_wav(path, samples, rate, bits):
    if bits == 16:
        data = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767)))) for s in samples)
    else:
        data = bytes(max(0, min(255, round(128 + s * 127))) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, rate,
                         rate * bits // 8, bits // 8, bits, b"data", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def envelope(t, length, attack=0.005, release=None):
    """A quick rise, then an exponential fall to silence at `length`."""
    if t < attack:
        return t / attack
    release = release or length
    fall = math.exp(-4.0 * (t - attack) / release)
    tail = max(0.0, min(1.0, (length - t) / 0.01))  # no click at the very end
    return fall * tail


def render(length, voice, rate=RATE):
    return [voice(i / rate) for i in range(int(length * rate))]


def mix(*tracks):
    size = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(size)]


def place(track, start, rate=RATE):
    return [0.0] * int(start * rate) + track


def sweep(f0, f1, length, shape=math.sin, volume=0.5):
    """A tone gliding from f0 to f1 Hz over `length` seconds."""
    phase = [0.0]

    def voice(t):
        f = f0 + (f1 - f0) * t / length
        phase[0] += 2 * math.pi * f / RATE
        return volume * envelope(t, length) * shape(phase[0])
    return render(length, voice)


def square(x):
    return 1.0 if math.sin(x) >= 0 else -1.0


def soft_square(x):
    # Odd harmonics rolled off: a square's buzz without its harshness.
    return math.sin(x) + math.sin(3 * x) / 5 + math.sin(5 * x) / 12


def tone(freq, length, shape=math.sin, volume=0.4, release=None):
    return render(length, lambda t: volume * envelope(t, length, release=release) * shape(2 * math.pi * freq * t))


def noise(length, seed, cutoff, volume=0.5, env=None, rate=RATE):
    """Noise through a one-pole low-pass at `cutoff` Hz."""
    rng = random.Random(seed)
    k = 1 - math.exp(-2 * math.pi * cutoff / rate)
    out, y = [], 0.0
    for i in range(int(length * rate)):
        y += k * (rng.uniform(-1, 1) - y)
        t = i / rate
        out.append(volume * y * (env(t) if env else 1.0))
    return out


def looped(samples, overlap):
    """The tail cross-faded over the head, so the loop has no seam."""
    n = int(overlap * RATE)
    body = samples[:len(samples) - n]
    for i in range(n):
        w = i / n
        body[i] = body[i] * w + samples[len(samples) - n + i] * (1 - w)
    return body


def normalise(samples, peak=0.9):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def pop(step):
    # Each recruit a little higher than the last few: a third of a tone a step.
    base = note(3 + step * 0.7)
    return sweep(base * 0.8, base * 1.5, 0.09, volume=0.7)


def water_loop():
    rng = random.Random(11)
    rush = noise(1.2, 12, 2600, volume=1.0)
    # A slow wobble in the rush, as a jet's spray breaks up.
    wobble = [0.75 + 0.25 * math.sin(2 * math.pi * 3 * i / RATE + rng.random() * 0.02) for i in range(len(rush))]
    return normalise(looped([a * b for a, b in zip(rush, wobble)], 0.3), 0.5)


def fire_loop():
    rng = random.Random(21)
    roar = noise(1.8, 22, 300, volume=1.0)
    crackle = [0.0] * len(roar)
    for _ in range(30):
        at = rng.randrange(len(roar) - 800)
        size = rng.uniform(0.3, 1.0)
        for i, s in enumerate(noise(0.025, rng.randrange(1 << 30), 5000, volume=size,
                                    env=lambda t: math.exp(-t * 220))):
            crackle[at + i] += s
    return normalise(looped(mix(roar, crackle), 0.3), 0.6)


def fire_out():
    hiss = noise(0.7, 31, 7000, volume=0.5, env=lambda t: envelope(t, 0.7, attack=0.02, release=0.5))
    chime = mix(tone(note(15), 0.8, volume=0.25), place(tone(note(22), 0.7, volume=0.25), 0.12))
    return normalise(mix(hiss, place(chime, 0.25)))


def arpeggio(semitones, gap, length, shape=math.sin, volume=0.3):
    return mix(*[place(tone(note(s), length, shape, volume), i * gap) for i, s in enumerate(semitones)])


def rescue():
    return normalise(arpeggio([3, 7, 10, 15], 0.07, 0.25, soft_square), 0.7)


def rival_down():
    return normalise(mix(sweep(note(5), note(-10), 0.35, soft_square, 0.5),
                         noise(0.15, 41, 1500, 0.4, lambda t: math.exp(-t * 30))), 0.8)


def leader_down():
    return normalise(mix(sweep(note(-2), note(-22), 0.7, soft_square, 0.5),
                         noise(0.3, 51, 800, 0.5, lambda t: math.exp(-t * 12))), 0.85)


def key_pickup():
    return normalise(arpeggio([24, 31], 0.06, 0.25), 0.6)


def chest_open():
    thud = noise(0.2, 61, 400, 0.8, lambda t: math.exp(-t * 25))
    creak = sweep(180, 320, 0.3, soft_square, 0.25)
    return normalise(mix(thud, place(creak, 0.05)), 0.8)


def prize():
    return normalise(mix(arpeggio([3, 7, 10], 0.08, 0.3, soft_square, 0.25),
                         place(mix(tone(note(15), 0.5, volume=0.3), tone(note(19), 0.5, volume=0.2)), 0.24)), 0.8)


def tick():
    return tone(1500, 0.05, volume=0.5, release=0.02)


def tap():
    return tone(900, 0.035, soft_square, volume=0.4, release=0.012)


def level_end_sting():
    run = arpeggio([3, 7, 10, 15], 0.1, 0.3, soft_square, 0.25)
    chord = mix(*[tone(note(s), 0.8, soft_square, 0.15) for s in (3, 7, 10, 15)])
    return normalise(mix(run, place(chord, 0.42)), 0.85)


def game_over_sting():
    return normalise(mix(arpeggio([7, 3, 0, -5], 0.16, 0.35, soft_square, 0.3),
                         place(tone(note(-9), 0.6, soft_square, 0.3), 0.64)), 0.85)


def music(bass_line, lead_line, beat, lead_shape):
    """Eighth-note bass and a lead of (semitones or None) per beat, at MUSIC_RATE."""
    length = len(lead_line) * beat
    size = int(length * MUSIC_RATE)
    out = [0.0] * size

    def add(freq, start, dur, volume, shape):
        first = int(start * MUSIC_RATE)
        for i in range(int(dur * MUSIC_RATE)):
            t = i / MUSIC_RATE
            if first + i < size:
                out[first + i] += volume * envelope(t, dur, attack=0.01, release=dur * 1.5) * shape(2 * math.pi * freq * t)

    for i, s in enumerate(bass_line):
        step = length / len(bass_line)
        add(note(s), i * step, step * 0.9, 0.35, soft_square)
    for i, s in enumerate(lead_line):
        if s is not None:
            add(note(s), i * beat, beat * 0.95, 0.22, lead_shape)
    return normalise(out, 0.8)


def play_music():
    # Four bars at 120 beats a minute in A minor, bass in eighths.
    bass = [s for root in (-24, -24, -28, -26) for s in (root, root + 12) * 4]
    lead = [12, None, 15, 12, 10, None, 7, None, 8, None, 7, 8, 10, None, None, None]
    return music(bass, lead, 0.5, math.sin)


def menu_music():
    # Slower and softer, for the menus: the same key, long notes.
    bass = [s for root in (-24, -19, -21, -17) for s in (root, root + 7)]
    lead = [None, 12, None, 10, None, 8, None, 7]
    return music(bass, lead, 1.0, math.sin)


EFFECTS = {
    **{f"Pop{i}": (lambda i=i: pop(i)) for i in range(8)},
    "FireOut": fire_out,
    "Rescue": rescue,
    "RivalDown": rival_down,
    "LeaderDown": leader_down,
    "Key": key_pickup,
    "ChestOpen": chest_open,
    "Prize": prize,
    "Tick": tick,
    "Tap": tap,
    "LevelEnd": level_end_sting,
    "GameOver": game_over_sting,
}

LOOPS = {
    "WaterLoop": water_loop,
    "FireLoop": fire_loop,
}

MUSIC = {
    "MusicPlay": play_music,
    "MusicMenu": menu_music,
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Sounds")
    os.makedirs(out, exist_ok=True)
    for table, rate, bits in ((EFFECTS, RATE, 16), (LOOPS, RATE, 8), (MUSIC, MUSIC_RATE, 8)):
        for name, make in table.items():
            path = os.path.join(out, name + ".wav")
            write_wav(path, make(), rate, bits)
            print("wrote", path, os.path.getsize(path), "bytes")


if __name__ == "__main__":
    main()
