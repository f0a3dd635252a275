#!/usr/bin/env python3
"""Synthesizes every sound of the game into content/sounds/ (mono 16-bit WAV).

Effects are short and sampled at 16000 Hz; the looping effects (mopping, sponging, packing,
running water, the washer) are seamless loops of a second or two; the two music tracks are
eight-bar loops at 11025 Hz. Deterministic: the same script always writes the same files.

    python3 tools/make_sounds.py [--out content/sounds]
"""

import argparse
import math
import os
import random
import struct
import wave

FX_RATE = 16000
MUSIC_RATE = 11025


# --- building blocks (lists of floats in -1..1) ---------------------------------------------------

def silence(seconds, rate=FX_RATE):
    return [0.0] * int(seconds * rate)


def tone(freq, seconds, rate=FX_RATE, shape="sine", vol=1.0, slide=0.0):
    """An oscillator; slide is the frequency change over the whole tone (Hz)."""
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq + slide * i / max(1, n)
        phase += f / rate
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(p * math.tau)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "triangle":
            v = 4 * p - 1 if p < 0.5 else 3 - 4 * p
        else:  # saw
            v = 2 * p - 1
        out.append(v * vol)
    return out


def noise(seconds, seed, rate=FX_RATE, vol=1.0):
    rnd = random.Random(seed)
    return [rnd.uniform(-1, 1) * vol for _ in range(int(seconds * rate))]


def lowpass(x, cutoff, rate=FX_RATE):
    a = 1.0 - math.exp(-math.tau * cutoff / rate)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff, rate=FX_RATE):
    lp = lowpass(x, cutoff, rate)
    return [a - b for a, b in zip(x, lp)]


def envelope(x, attack, release, rate=FX_RATE, hold=None):
    """Linear attack, then an exponential-ish fall to zero at the end."""
    n = len(x)
    a = max(1, int(attack * rate))
    r = max(1, int(release * rate))
    out = []
    for i, v in enumerate(x):
        if i < a:
            g = i / a
        elif i >= n - r:
            g = ((n - i) / r) ** 2
        else:
            g = 1.0
        out.append(v * g)
    return out


def decay(x, tau, rate=FX_RATE):
    return [v * math.exp(-i / (tau * rate)) for i, v in enumerate(x)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def at(track, offset, seconds_total, rate=FX_RATE):
    """track placed offset seconds into a silence of seconds_total."""
    out = [0.0] * int(seconds_total * rate)
    start = int(offset * rate)
    for i, v in enumerate(track):
        if start + i < len(out):
            out[start + i] += v
    return out


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def gain(x, g):
    return [v * g for v in x]


def modulate(x, freq, depth, rate=FX_RATE):
    """Amplitude modulation: 1 - depth/2 + depth/2 * sin."""
    return [v * (1 - depth / 2 + depth / 2 * math.sin(math.tau * freq * i / rate))
            for i, v in enumerate(x)]


def loop_seam(x, fade, rate=FX_RATE):
    """Crossfades the last fade seconds into the start, so the clip loops without a click."""
    f = int(fade * rate)
    body = x[:len(x) - f]
    tail = x[len(x) - f:]
    for i in range(f):
        t = i / f
        body[i] = body[i] * t + tail[i] * (1 - t)
    return body


def normalize(x, peak=0.85):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def write(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for v in samples:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
        w.writeframes(bytes(frames))


# --- effects -----------------------------------------------------------------------------------------

def chime(notes, step, length, shape="sine", tau=0.18):
    parts = []
    for k, f in enumerate(notes):
        parts.append(at(decay(tone(f, length - k * step, shape=shape, vol=0.5), tau),
                        k * step, length))
    return mix(*parts)


def click():
    return envelope(mix(decay(tone(1800, 0.05, shape="square", vol=0.3), 0.008),
                        decay(noise(0.05, 1, vol=0.3), 0.004)), 0.001, 0.01)


def buy():
    return chime([988, 1319, 1976], 0.07, 0.5, shape="triangle", tau=0.12)


def panel_pop():
    whoosh = envelope(lowpass(noise(0.22, 2, vol=0.6), 1800), 0.12, 0.08)
    pop = at(decay(tone(520, 0.12, vol=0.6, slide=380), 0.04), 0.12, 0.26)
    return mix(whoosh, pop)


def mission_appear():
    return envelope(tone(440, 0.16, shape="triangle", vol=0.5, slide=440), 0.005, 0.05)


def pick_tool():
    return chime([784, 1175], 0.08, 0.4, shape="triangle", tau=0.1)


def task_appear():
    return envelope(decay(tone(660, 0.12, vol=0.45, slide=120), 0.05), 0.003, 0.03)


def task_complete():
    return chime([1047, 1568], 0.1, 0.55, tau=0.15)


def mission_pop():
    stab = mix(tone(392, 0.5, shape="saw", vol=0.25), tone(494, 0.5, shape="saw", vol=0.2),
               tone(587, 0.5, shape="saw", vol=0.2))
    return envelope(lowpass(stab, 2500), 0.01, 0.35)


def mission_complete():
    notes = [523, 659, 784, 1047]
    parts = [at(decay(tone(f, 0.9, shape="triangle", vol=0.4), 0.25), k * 0.12, 1.4)
             for k, f in enumerate(notes)]
    chord = at(envelope(mix(tone(523, 0.9, vol=0.2), tone(659, 0.9, vol=0.2),
                            tone(784, 0.9, vol=0.2), tone(1047, 0.9, vol=0.2)), 0.02, 0.6),
               0.48, 1.4)
    return mix(*parts, chord)


def mission_fail():
    notes = [392, 370, 349, 262]
    parts = [at(envelope(tone(f, 0.35 if k < 3 else 0.8, shape="square", vol=0.2), 0.01, 0.1),
                k * 0.3, 1.7) for k, f in enumerate(notes)]
    return lowpass(mix(*parts), 1800)


def computer_on_off():
    return concat(envelope(tone(880, 0.07, shape="square", vol=0.25), 0.002, 0.01),
                  silence(0.03),
                  envelope(tone(1320, 0.09, shape="square", vol=0.25), 0.002, 0.02))


def hidden_collect():
    return chime([1568, 2093, 2637], 0.05, 0.45, tau=0.09)


def scrub_loop(seed, rate_hz, cutoff, length=1.6, tone_hz=None):
    base = lowpass(highpass(noise(length + 0.2, seed, vol=0.9), 300), cutoff)
    strokes = modulate(base, rate_hz, 1.6)
    if tone_hz:
        strokes = mix(strokes, gain(tone(tone_hz, length + 0.2, shape="saw", vol=0.08), 1))
    return loop_seam(normalize(strokes, 0.6), 0.2)


def splash(seed, length=0.6):
    n = lowpass(noise(length, seed, vol=1.0), 2400)
    body = decay(n, 0.15)
    drops = mix(*[at(decay(tone(900 + 250 * k, 0.08, vol=0.25, slide=-300), 0.03), 0.1 + 0.09 * k,
                     length) for k in range(4)])
    return envelope(mix(body, drops), 0.005, 0.12)


def collect_trash():
    rustle = envelope(modulate(highpass(noise(0.3, 7, vol=0.6), 1500), 23, 1.5), 0.01, 0.1)
    thunk = at(decay(lowpass(tone(110, 0.25, vol=0.9, slide=-50), 600), 0.06), 0.22, 0.5)
    return mix(at(rustle, 0, 0.5), thunk)


def running_water():
    n = lowpass(noise(2.2, 8, vol=1.0), 1400)
    bubbles = mix(*[at(decay(tone(600 + (k * 137) % 500, 0.06, vol=0.15, slide=200), 0.02),
                       0.1 + k * 0.13, 2.2) for k in range(15)])
    return loop_seam(normalize(mix(n, bubbles), 0.5), 0.2)


def dead_packing():
    zip_ = modulate(highpass(noise(1.8, 9, vol=0.7), 2500), 38, 1.8)
    rustle = modulate(lowpass(noise(1.8, 10, vol=0.6), 900), 3, 1.2)
    return loop_seam(normalize(mix(zip_, rustle), 0.55), 0.2)


def drop_dead():
    thud = decay(lowpass(mix(tone(70, 0.5, vol=1.0, slide=-25), noise(0.5, 11, vol=0.5)), 400),
                 0.09)
    return envelope(thud, 0.002, 0.1)


def washer_loop():
    hiss = highpass(noise(2.0, 12, vol=0.6), 3000)
    motor = lowpass(mix(tone(55, 2.0, shape="saw", vol=0.5), tone(110, 2.0, shape="square",
                                                                   vol=0.15)), 700)
    return loop_seam(normalize(mix(hiss, modulate(motor, 6, 0.4)), 0.55), 0.2)


# --- music -------------------------------------------------------------------------------------------

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'A4', 'C#5', 'Eb3' -> Hz."""
    letter, rest = name[0], name[1:]
    shift = 0
    if rest and rest[0] in "#b":
        shift = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTE[letter] + shift + (int(rest) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def song(bpm, chords, melody, bass_shape, lead_shape, seed):
    """chords: one per bar (list of note names); melody: (beat, length in beats, note) events."""
    rate = MUSIC_RATE
    beat = 60.0 / bpm
    bars = len(chords)
    total = bars * 4 * beat
    out = [0.0] * int(total * rate)

    def add(track, start):
        s = int(start * rate)
        for i, v in enumerate(track):
            if s + i < len(out):
                out[s + i] += v

    rnd = random.Random(seed)
    for b, chord in enumerate(chords):
        t0 = b * 4 * beat
        root = freq(chord[0])
        for k in range(4):  # bass on each beat, octave up on the off-beats
            f = root / 2 if k % 2 == 0 else root
            add(envelope(tone(f, beat * 0.9, rate, bass_shape, 0.28), 0.005, 0.08, rate),
                t0 + k * beat)
        pad = mix(*[tone(freq(n), 4 * beat, rate, "triangle", 0.07) for n in chord[1:]])
        add(envelope(pad, 0.2, 0.4, rate), t0)
        for k in range(8):  # hats
            h = decay(highpass(noise(0.05, rnd.randrange(1 << 30), rate, 0.12), 3000, rate), 0.01,
                      rate)
            add(h, t0 + k * beat / 2)
        for k in (0, 2):  # kick
            add(decay(tone(90, 0.2, rate, "sine", 0.5, slide=-50), 0.05, rate), t0 + k * beat)
        add(decay(lowpass(noise(0.15, b, rate, 0.3), 1800, rate), 0.04, rate), t0 + 1 * beat)
        add(decay(lowpass(noise(0.15, b + 99, rate, 0.3), 1800, rate), 0.04, rate), t0 + 3 * beat)
    for start, length, note in melody:
        add(envelope(tone(freq(note), length * beat * 0.95, rate, lead_shape, 0.16), 0.01, 0.06,
                     rate), start * beat)
    return normalize(lowpass(out, 3800, rate), 0.8)


def track_a():
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]] * 2
    m = []
    phrase = [(0, 1, "E5"), (1, 0.5, "D5"), (1.5, 0.5, "C5"), (2, 1, "A4"), (3, 1, "C5"),
              (4, 1.5, "F5"), (5.5, 0.5, "E5"), (6, 2, "C5"),
              (8, 1, "G5"), (9, 1, "E5"), (10, 1, "C5"), (11, 1, "E5"),
              (12, 1.5, "D5"), (13.5, 0.5, "B4"), (14, 2, "G4")]
    m += phrase
    m += [(b + 16, l, n) for b, l, n in phrase[:12]] + [(28, 4, "A4")]
    return song(112, chords, m, "triangle", "square", 1)


def track_b():
    chords = [["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["G3", "Bb3", "D4"], ["A3", "C#4", "E4"]] * 2
    m = []
    riff = [(0, 0.5, "D5"), (0.5, 0.5, "F5"), (1, 0.5, "A5"), (1.5, 0.5, "F5"), (2, 1, "D5"),
            (3, 1, "E5"), (4, 0.5, "F5"), (4.5, 0.5, "D5"), (5, 1, "Bb4"), (6, 2, "D5"),
            (8, 0.5, "G5"), (8.5, 0.5, "F5"), (9, 1, "D5"), (10, 1, "Bb4"), (11, 1, "G4"),
            (12, 1, "A4"), (13, 1, "C#5"), (14, 2, "E5")]
    m += riff + [(b + 16, l, n) for b, l, n in riff[:-1]] + [(30, 2, "D5")]
    return song(128, chords, m, "saw", "triangle", 2)


EFFECTS = {
    "click": click,
    "buy": buy,
    "panel_pop": panel_pop,
    "mission_appear": mission_appear,
    "pick_tool": pick_tool,
    "task_appear": task_appear,
    "task_complete": task_complete,
    "mission_pop": mission_pop,
    "mission_complete": mission_complete,
    "mission_fail": mission_fail,
    "computer_on_off": computer_on_off,
    "hidden_collect": hidden_collect,
    "mopping": lambda: scrub_loop(3, 2.5, 1600, 1.6),
    "wash_mop": lambda: splash(4, 0.7),
    "sponging": lambda: scrub_loop(5, 5.0, 3200, 1.2),
    "wash_sponge": lambda: splash(6, 0.5),
    "collect_trash": collect_trash,
    "change_water": running_water,
    "dead_packing": dead_packing,
    "drop_dead": drop_dead,
    "washer": washer_loop,
}

MUSIC = {"music_night_shift": track_a, "music_clean_sweep": track_b}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "content", "sounds"))
    ap.add_argument("names", nargs="*", help="only these sounds (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    chosen = args.names or sorted(EFFECTS) + sorted(MUSIC)
    for name in chosen:
        if name in EFFECTS:
            samples, rate = normalize(EFFECTS[name](), 0.8), FX_RATE
        else:
            samples, rate = MUSIC[name](), MUSIC_RATE
        write(os.path.join(args.out, name + ".wav"), samples, rate)
        print("wrote %s.wav %.2f s" % (name, len(samples) / rate))


if __name__ == "__main__":
    main()
