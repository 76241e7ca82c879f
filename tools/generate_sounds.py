#!/usr/bin/env python3
"""Writes the game's sound cues (data/sounds/<Cue>.wav, variants <Cue>_<n>.wav), the music
loop (data/sounds/Music.wav) and data/sounds/cues.json, which maps each cue to the clips the
game plays for it in rotation (resource names, e.g. "sounds/DropCoin_2").

Run from anywhere: python3 tools/generate_sounds.py [--check]
  --check  also prints each file's length, peak and RMS in dBFS.

Everything is synthesised here from sine partials, filtered noise and envelopes; the same
seed gives the same bytes. Files are mono, 22050 Hz, 16-bit PCM. Each cue starts and ends
with a short fade so nothing clicks; the music loop is rendered circularly (a note that
rings past the end continues at the start), so it is one exact period and loops without a
click, and it begins just before its first beat, where its wave crosses zero.
"""

import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

SOUNDS = Path(__file__).resolve().parent.parent / "data" / "sounds"
RATE = 22050
NYQUIST = RATE / 2
TAU = 2.0 * math.pi

FADE_IN = 0.003
FADE_OUT = 0.02


# --- building blocks -------------------------------------------------------------------

def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(into, sound, at=0.0, gain=1.0):
    """Adds `sound` into `into` from `at` seconds on, growing `into` when needed."""
    start = samples(at)
    end = start + len(sound)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, value in enumerate(sound):
        into[start + i] += gain * value
    return into


def partial(freq, seconds, amp=1.0, decay=0.1, attack=0.001, phase=0.0):
    """A sine that rises over `attack` seconds and decays with time constant `decay`."""
    if freq >= NYQUIST * 0.95:
        return silence(seconds)
    out = []
    step = TAU * freq / RATE
    for i in range(samples(seconds)):
        t = i / RATE
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(amp * rise * math.exp(-t / decay) * math.sin(phase + step * i))
    return out


def glide(f0, f1, seconds, amp=1.0, decay=0.1, attack=0.001, harmonics=(1.0,)):
    """A tone whose pitch moves exponentially from f0 to f1, with optional harmonics."""
    out = []
    phase = 0.0
    n = samples(seconds)
    for i in range(n):
        t = i / RATE
        freq = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += TAU * freq / RATE
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        value = 0.0
        for k, weight in enumerate(harmonics, start=1):
            if freq * k < NYQUIST * 0.95:
                value += weight * math.sin(k * phase)
        out.append(amp * rise * math.exp(-t / decay) * value)
    return out


def tone(freq, seconds, amp=1.0, harmonics=(1.0,), attack=0.01, release=0.05, decay=None, vibrato=0.0):
    """A held note with harmonics (weights per harmonic), an attack, an optional decay
    (time constant) and a release at its end."""
    out = []
    n = samples(seconds)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        wobble = 1.0 + vibrato * math.sin(TAU * 5.5 * t)
        phase += TAU * freq * wobble / RATE
        value = 0.0
        for k, weight in enumerate(harmonics, start=1):
            if freq * k < NYQUIST * 0.95:
                value += weight * math.sin(k * phase)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        left = seconds - t
        if left < release:
            env *= max(0.0, left / release)
        out.append(amp * env * value)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def envelope(sound, attack, decay):
    """Shapes `sound` with a linear rise over `attack` and an exponential decay."""
    out = []
    for i, value in enumerate(sound):
        t = i / RATE
        rise = min(1.0, t / attack) if attack > 0 else 1.0
        out.append(value * rise * math.exp(-t / decay))
    return out


def lowpass(sound, cutoff):
    """One-pole low-pass; `cutoff` in Hz, or a function of time giving Hz."""
    out = []
    y = 0.0
    for i, x in enumerate(sound):
        fc = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * min(fc, NYQUIST * 0.9) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sound, cutoff):
    low = lowpass(sound, cutoff)
    return [x - l for x, l in zip(sound, low)]


def bandpass(sound, center, q=2.0):
    """A resonant band-pass (constant peak gain); `center` in Hz or a function of time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(sound):
        fc = center(i / RATE) if callable(center) else center
        w = TAU * min(max(fc, 20.0), NYQUIST * 0.9) / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def sweep(f0, f1, seconds):
    """An exponential sweep from f0 to f1 Hz over `seconds`, as a function of time."""
    return lambda t: f0 * (f1 / f0) ** min(1.0, t / seconds)


def arch(seconds, peak_at=0.5):
    """An envelope that rises smoothly to 1 at `peak_at` of `seconds` and falls back to 0."""
    def shape(t):
        x = min(max(t / seconds, 0.0), 1.0)
        if x < peak_at:
            return math.sin(0.5 * math.pi * x / peak_at) ** 2
        return math.cos(0.5 * math.pi * (x - peak_at) / (1.0 - peak_at)) ** 2
    return shape


def shaped(sound, shape):
    return [value * shape(i / RATE) for i, value in enumerate(sound)]


def finish(sound, peak, fade_in=FADE_IN, fade_out=FADE_OUT):
    """Drops the inaudible tail (below -50 dB of the peak), fades both ends with raised
    cosines and scales to `peak` (of full scale)."""
    top = max(abs(v) for v in sound)
    floor = top * 10.0 ** (-50.0 / 20.0)
    end = max(i for i, v in enumerate(sound) if abs(v) > floor) + 1
    out = sound[:end]
    n_in, n_out = samples(fade_in), samples(fade_out)
    for i in range(min(n_in, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    scale = peak / max(abs(v) for v in out)
    return [v * scale for v in out]


def note(name):
    """Frequency of a note name like 'C5', 'F#4' or 'Bb3' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semitone, rest = semitone + 1, rest[1:]
    elif rest[0] == "b":
        semitone, rest = semitone - 1, rest[1:]
    return 440.0 * 2.0 ** ((semitone + 12 * (int(rest) - 4)) / 12.0)


# --- instruments -----------------------------------------------------------------------

# Partials of a struck coin relative to its lowest mode: close, inharmonic, bright.
COIN_RATIOS = (1.0, 1.47, 2.09, 2.56, 3.22)


def clink(base, rng, seconds=0.3, decay=0.09):
    """A coin striking metal: close inharmonic partials, each doubled a hair sharp so they
    shimmer, higher ones dying faster, over a tiny noise strike."""
    out = silence(seconds)
    for k, ratio in enumerate(COIN_RATIOS):
        freq = base * ratio * rng.uniform(0.99, 1.01)
        amp = 1.0 / (1.0 + 0.6 * k)
        life = decay / (1.0 + 0.45 * k)
        mix(out, partial(freq, seconds, amp, life, phase=rng.uniform(0, TAU)))
        mix(out, partial(freq * 1.004, seconds, amp * 0.5, life * 0.8, phase=rng.uniform(0, TAU)))
    strike = envelope(highpass(noise(0.01, rng), 4000.0), 0.0005, 0.0015)
    return mix(out, strike, gain=0.6)


def thud(rng, low=55.0, high=150.0, seconds=0.18, weight=1.0):
    """Something landing on a padded table: a falling low sine and a muffled noise knock."""
    body = glide(high, low, seconds, amp=weight, decay=0.045, attack=0.002, harmonics=(1.0, 0.25))
    knock = envelope(lowpass(noise(seconds, rng), 500.0), 0.001, 0.015)
    return mix(body, knock, gain=2.5 * weight)


def bell(freq, seconds, amp=1.0, decay=0.35, rng=None):
    """A small bell or chime: a fundamental with a few softer, faster-dying overtones."""
    out = partial(freq, seconds, amp, decay, attack=0.002)
    for ratio, weight, life in ((2.0, 0.35, 0.5), (2.76, 0.2, 0.3), (4.07, 0.12, 0.2), (5.4, 0.06, 0.15)):
        phase = rng.uniform(0, TAU) if rng else 0.0
        mix(out, partial(freq * ratio, seconds, amp * weight, decay * life, attack=0.001, phase=phase))
    return out


def brass(freq, seconds, amp=1.0, release=0.08):
    """A bright, round horn-like note: falling harmonics, a little vibrato."""
    return tone(freq, seconds, amp, harmonics=(1.0, 0.6, 0.4, 0.25, 0.15, 0.08), attack=0.02,
                release=release, vibrato=0.004)


def pluck(freq, seconds, amp=1.0, decay=0.4):
    """A soft plucked string: harmonics that die faster the higher they are."""
    out = silence(seconds)
    for k in range(1, 9):
        if freq * k >= NYQUIST * 0.9:
            break
        mix(out, partial(freq * k, seconds, amp / (k ** 1.3), decay / (1.0 + 0.5 * (k - 1)), attack=0.003))
    # Whatever still rings at the end is let go smoothly, not cut.
    tail = min(samples(0.1), len(out) // 4)
    for i in range(tail):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / tail)
    return out


def whoosh(rng, seconds, f0, f1, q=1.5, peak_at=0.6):
    """Air moving past: noise through a band that sweeps from f0 to f1, swelling and fading."""
    air = bandpass(noise(seconds, rng), sweep(f0, f1, seconds), q)
    return shaped(air, arch(seconds, peak_at))


def click(rng, freq=1800.0, seconds=0.03):
    """A small mechanical click: a short tick of tone over a breath of noise."""
    tick = partial(freq, seconds, 1.0, 0.004)
    breath = envelope(bandpass(noise(seconds, rng), freq * 1.5, 1.0), 0.0003, 0.003)
    return mix(tick, breath, gain=0.8)


def pop(rng, f0, f1, seconds=0.09):
    """A bubble-like pop: a quick pitch glide with a soft tail."""
    body = glide(f0, f1, seconds, 1.0, decay=seconds / 3.0, attack=0.002, harmonics=(1.0, 0.15))
    return mix(body, envelope(highpass(noise(0.01, rng), 2000.0), 0.0003, 0.002), gain=0.3)


# --- the cues ---------------------------------------------------------------------------

def logo_type(rng):
    out = silence(1.1)
    for i, name in enumerate(("C5", "E5", "G5", "C6")):
        mix(out, bell(note(name), 1.1 - 0.09 * i, 0.7, 0.45, rng), at=0.09 * i)
    mix(out, tone(note("C4"), 1.0, 0.25, harmonics=(1.0, 0.3), attack=0.05, release=0.5), at=0.05)
    return finish(out, 0.7, fade_out=0.1)


def drop_coin(variant):
    def make(rng):
        out = silence(0.34)
        mix(out, thud(rng, weight=0.6))
        base = (2150.0, 2400.0, 1950.0)[variant]
        mix(out, clink(base, rng, seconds=0.3, decay=0.07), at=0.012, gain=0.8)
        mix(out, clink(base * 1.06, rng, seconds=0.2, decay=0.04), at=0.075, gain=0.3)
        return finish(out, 0.7)
    return make


def drop_collectable(sparkle_notes, weight, length):
    def make(rng):
        out = silence(length)
        mix(out, thud(rng, low=50.0, high=120.0, seconds=0.22, weight=weight))
        for i, name in enumerate(sparkle_notes):
            mix(out, bell(note(name), length - 0.05 - 0.07 * i, 0.45, 0.25, rng), at=0.05 + 0.07 * i)
        return finish(out, 0.7, fade_out=0.05)
    return make


def drop_special_coin(rng):
    out = silence(0.55)
    mix(out, thud(rng, low=45.0, high=130.0, seconds=0.25, weight=1.0))
    mix(out, clink(1750.0, rng, seconds=0.45, decay=0.12), at=0.012, gain=0.8)
    mix(out, bell(note("E6"), 0.45, 0.35, 0.2, rng), at=0.06)
    mix(out, bell(note("B6"), 0.4, 0.25, 0.15, rng), at=0.11)
    return finish(out, 0.72, fade_out=0.05)


def collect_coin(variant):
    def make(rng):
        out = silence(0.3)
        base = (2600.0, 2850.0, 2450.0)[variant]
        mix(out, clink(base, rng, seconds=0.28, decay=0.08))
        mix(out, clink(base * 1.12, rng, seconds=0.2, decay=0.05), at=0.06, gain=0.55)
        return finish(out, 0.65)
    return make


def double_coin(rng):
    out = silence(0.45)
    mix(out, clink(2300.0, rng, seconds=0.3, decay=0.08))
    mix(out, clink(3050.0, rng, seconds=0.33, decay=0.1), at=0.11)
    mix(out, bell(note("E7"), 0.3, 0.2, 0.12, rng), at=0.11)
    return finish(out, 0.68)


def collect_collectable(rng):
    out = silence(0.55)
    mix(out, bell(note("E6"), 0.5, 0.6, 0.25, rng))
    mix(out, bell(note("B6"), 0.45, 0.6, 0.25, rng), at=0.09)
    return finish(out, 0.68, fade_out=0.05)


def lose_collectable(rng):
    out = silence(0.5)
    mix(out, tone(note("E5"), 0.22, 0.6, harmonics=(1.0, 0.3, 0.1), attack=0.01, release=0.06, decay=0.2))
    mix(out, glide(note("C5"), note("G4"), 0.3, 0.6, decay=0.15, attack=0.01, harmonics=(1.0, 0.3, 0.1)), at=0.17)
    return finish(out, 0.6, fade_out=0.06)


def click_common_button(rng):
    return finish(click(rng, 1900.0, 0.04), 0.5, fade_in=0.001, fade_out=0.01)


def powerup_tower(rng):
    out = whoosh(rng, 0.65, 300.0, 2500.0, q=1.2, peak_at=0.7)
    for i in range(5):
        mix(out, click(rng, 900.0 * 1.2 ** i, 0.05), at=0.08 + 0.1 * i, gain=0.5)
    mix(out, bell(note("G6"), 0.2, 0.4, 0.1, rng), at=0.5)
    return finish(out, 0.6, fade_out=0.04)


def powerup_walls_appearing(rng):
    out = whoosh(rng, 0.45, 250.0, 1800.0, q=1.3, peak_at=0.8)
    mix(out, thud(rng, low=60.0, high=180.0, seconds=0.2, weight=0.9), at=0.36)
    mix(out, click(rng, 1200.0, 0.04), at=0.37, gain=0.4)
    return finish(out, 0.65, fade_out=0.03)


def powerup_walls_disappearing(rng):
    out = whoosh(rng, 0.55, 2000.0, 200.0, q=1.3, peak_at=0.35)
    mix(out, glide(600.0, 150.0, 0.4, 0.35, decay=0.15, attack=0.02), at=0.05)
    return finish(out, 0.6, fade_out=0.05)


def powerup_shake(rng):
    seconds = 0.75
    rumble = lowpass(lowpass(noise(seconds, rng), 160.0), 160.0)
    tremolo = [v * (0.6 + 0.4 * math.sin(TAU * 14.0 * i / RATE)) for i, v in enumerate(rumble)]
    out = shaped(tremolo, arch(seconds, 0.2))
    mix(out, shaped(glide(70.0, 45.0, seconds, 0.15, decay=1.0, attack=0.05), arch(seconds, 0.2)))
    for i in range(6):
        mix(out, clink(2000.0 + 150.0 * rng.uniform(-1, 1), rng, seconds=0.12, decay=0.03), at=0.05 + 0.1 * i,
            gain=0.03)
    return finish(out, 0.65, fade_in=0.01, fade_out=0.05)


def powerup_token(rng):
    out = silence(0.6)
    for i, name in enumerate(("G5", "B5", "D6", "G6", "B6")):
        mix(out, bell(note(name), 0.6 - 0.06 * i, 0.5, 0.15, rng), at=0.06 * i)
    mix(out, whoosh(rng, 0.35, 3000.0, 7000.0, q=2.0), gain=0.4)
    return finish(out, 0.65, fade_out=0.05)


def powerup_giant_coin(rng):
    out = silence(0.85)
    mix(out, thud(rng, low=38.0, high=110.0, seconds=0.35, weight=1.2))
    mix(out, clink(700.0, rng, seconds=0.8, decay=0.3), at=0.015, gain=0.8)
    mix(out, clink(1400.0, rng, seconds=0.5, decay=0.12), at=0.02, gain=0.35)
    return finish(out, 0.72, fade_out=0.08)


def powerup_pusher_attack(rng):
    out = whoosh(rng, 0.3, 400.0, 1500.0, q=1.0, peak_at=0.85)
    mix(out, thud(rng, low=50.0, high=160.0, seconds=0.28, weight=1.1), at=0.26)
    mix(out, clink(1600.0, rng, seconds=0.25, decay=0.06), at=0.27, gain=0.35)
    return finish(out, 0.7, fade_out=0.05)


def powerup_refreshing_shop(rng):
    out = whoosh(rng, 0.45, 800.0, 3000.0, q=1.5, peak_at=0.5)
    for i in range(4):
        mix(out, click(rng, 1500.0 + 300.0 * i, 0.04), at=0.04 + 0.08 * i, gain=0.6)
    mix(out, bell(note("A6"), 0.2, 0.4, 0.08, rng), at=0.36)
    return finish(out, 0.6, fade_out=0.04)


def popup_close_button(rng):
    return finish(pop(rng, 700.0, 320.0, 0.1), 0.55, fade_out=0.015)


def popup_claim_reward(rng):
    out = silence(0.9)
    for i, (name, length) in enumerate((("C5", 0.14), ("E5", 0.14), ("G5", 0.14))):
        mix(out, brass(note(name), length, 0.5, release=0.04), at=0.13 * i)
    for name in ("C5", "E5", "G5", "C6"):
        mix(out, brass(note(name), 0.5, 0.25, release=0.3), at=0.39)
    mix(out, bell(note("C7"), 0.4, 0.2, 0.15, rng), at=0.39)
    return finish(out, 0.68, fade_out=0.06)


def popup_level_up(rng):
    out = silence(1.25)
    for i, name in enumerate(("G4", "C5", "E5", "G5", "C6")):
        mix(out, pluck(note(name), 0.5, 0.6, 0.2), at=0.08 * i)
        mix(out, bell(note(name) * 2.0, 0.3, 0.15, 0.08, rng), at=0.08 * i)
    for name in ("C5", "E5", "G5", "C6"):
        mix(out, brass(note(name), 0.75, 0.22, release=0.45), at=0.42)
    mix(out, whoosh(rng, 0.5, 4000.0, 8000.0, q=2.0), at=0.4, gain=0.3)
    return finish(out, 0.68, fade_out=0.08)


def popup_reward_popup(rng):
    out = pop(rng, 300.0, 750.0, 0.1)
    for i, name in enumerate(("E6", "G#6", "B6")):
        mix(out, bell(note(name), 0.35, 0.4, 0.12, rng), at=0.06 + 0.05 * i)
    return finish(out, 0.62, fade_out=0.05)


def panel_opening(rng):
    out = whoosh(rng, 0.28, 500.0, 1800.0, q=1.2, peak_at=0.45)
    return finish(out, 0.45, fade_in=0.01, fade_out=0.03)


def coin_collect(rng):
    out = silence(0.6)
    for i in range(7):
        base = rng.uniform(2200.0, 3000.0)
        mix(out, clink(base, rng, seconds=0.22, decay=0.06), at=0.06 * i + rng.uniform(0.0, 0.02),
            gain=1.0 - 0.08 * i)
    return finish(out, 0.65, fade_out=0.05)


def ads_offer(rng):
    out = silence(0.6)
    mix(out, bell(note("G5"), 0.3, 0.6, 0.2, rng))
    mix(out, bell(note("D6"), 0.45, 0.6, 0.25, rng), at=0.14)
    return finish(out, 0.62, fade_out=0.05)


def popup_collectable_collect(rng):
    out = pop(rng, 350.0, 800.0, 0.09)
    for i, name in enumerate(("C6", "E6", "G6", "C7")):
        mix(out, bell(note(name), 0.4, 0.4, 0.14, rng), at=0.05 + 0.045 * i)
    return finish(out, 0.62, fade_out=0.05)


def rozerov_hit_obstacles(variant):
    def make(rng):
        f = (520.0, 600.0, 460.0)[variant]
        out = glide(f * 1.6, f, 0.22, 0.8, decay=0.06, attack=0.001, harmonics=(1.0, 0.4, 0.2))
        mix(out, click(rng, 2400.0, 0.03), gain=0.5)
        return finish(out, 0.62, fade_in=0.001)
    return make


def rozerov_collect_coins(rng):
    out = silence(0.35)
    mix(out, bell(note("B5"), 0.18, 0.5, 0.08, rng))
    mix(out, bell(note("E6"), 0.3, 0.55, 0.12, rng), at=0.07)
    mix(out, clink(2700.0, rng, seconds=0.2, decay=0.05), gain=0.3)
    return finish(out, 0.62, fade_out=0.04)


def rozerov_ball_release(rng):
    out = whoosh(rng, 0.2, 600.0, 2500.0, q=1.5, peak_at=0.4)
    spring = glide(180.0, 330.0, 0.35, 0.5, decay=0.12, attack=0.005, harmonics=(1.0, 0.5, 0.3, 0.2))
    wobble = [v * (0.75 + 0.25 * math.sin(TAU * 28.0 * i / RATE)) for i, v in enumerate(spring)]
    mix(out, wobble, at=0.02)
    mix(out, click(rng, 1300.0, 0.03), gain=0.5)
    return finish(out, 0.6, fade_out=0.04)


def rozerov_ball_hit_target(rng):
    out = tone(note("A5"), 0.09, 0.4, harmonics=(1.0, 0.0, 0.33, 0.0, 0.2), attack=0.002, release=0.02)
    mix(out, tone(note("E6"), 0.3, 0.4, harmonics=(1.0, 0.0, 0.33, 0.0, 0.2), attack=0.002, release=0.05,
                  decay=0.12), at=0.08)
    mix(out, click(rng, 2000.0, 0.03), gain=0.4)
    return finish(out, 0.6, fade_out=0.03)


def chest_reward_open(rng):
    out = silence(0.95)
    creak = bandpass(noise(0.32, rng), sweep(350.0, 600.0, 0.32), q=8.0)
    creak = [v * (0.5 + 0.5 * math.sin(TAU * 30.0 * i / RATE)) ** 2 for i, v in enumerate(creak)]
    mix(out, shaped(creak, arch(0.32, 0.4)), gain=2.0)
    mix(out, click(rng, 1100.0, 0.04), at=0.3, gain=0.8)
    mix(out, thud(rng, low=70.0, high=160.0, seconds=0.15, weight=0.6), at=0.31)
    for i, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        mix(out, bell(note(name), 0.55 - 0.05 * i, 0.35, 0.18, rng), at=0.36 + 0.05 * i)
    mix(out, whoosh(rng, 0.45, 3000.0, 7000.0, q=2.0), at=0.34, gain=0.35)
    return finish(out, 0.68, fade_out=0.08)


def chest_counting_short(rng):
    out = click(rng, 2600.0, 0.035)
    mix(out, partial(note("E7"), 0.05, 0.4, 0.012))
    return finish(out, 0.5, fade_in=0.001, fade_out=0.01)


def chest_counting_long(rng):
    out = silence(0.9)
    ticks = 14
    for i in range(ticks):
        at = 0.85 * (i / ticks) ** 0.8
        tick = click(rng, 2200.0 * 2.0 ** (i / (ticks * 1.5)), 0.035)
        mix(out, tick, at=at, gain=0.6 + 0.4 * i / ticks)
    mix(out, bell(note("C7"), 0.2, 0.5, 0.08, rng), at=0.7)
    return finish(out, 0.55, fade_out=0.04)


def holes_fire_burst(rng):
    seconds = 0.65
    cutoff = sweep(3500.0, 250.0, seconds)
    roar = shaped(lowpass(lowpass(noise(seconds, rng), cutoff), cutoff), arch(seconds, 0.12))
    whoomph = shaped(bandpass(noise(seconds, rng), sweep(400.0, 120.0, seconds), q=1.5), arch(seconds, 0.15))
    mix(roar, whoomph, gain=1.5)
    out = mix(roar, thud(rng, low=40.0, high=120.0, seconds=0.2, weight=0.5))
    for _ in range(10):
        crackle = envelope(highpass(noise(0.012, rng), 2500.0), 0.0003, 0.002)
        mix(out, crackle, at=rng.uniform(0.03, 0.5), gain=rng.uniform(0.3, 0.7))
    return finish(out, 0.66, fade_in=0.005, fade_out=0.06)


# Cue name → its makers (one file each; more than one are variants played in rotation).
CUES = [
    ("LogoType", [logo_type]),
    ("DropCoin", [drop_coin(0), drop_coin(1), drop_coin(2)]),
    ("DropCollectableCommon", [drop_collectable(("A6",), 0.8, 0.4)]),
    ("DropCollectableRare", [drop_collectable(("E6", "B6"), 0.9, 0.55)]),
    ("DropCollectableLegendary", [drop_collectable(("C6", "E6", "G6", "C7"), 1.0, 0.8)]),
    ("DropSpecialCoin", [drop_special_coin]),
    ("CollectCoin", [collect_coin(0), collect_coin(1), collect_coin(2)]),
    ("DoubleCoin", [double_coin]),
    ("CollectCollectable", [collect_collectable]),
    ("LoseCollectable", [lose_collectable]),
    ("ClickCommonButton", [click_common_button]),
    ("Powerup_Tower", [powerup_tower]),
    ("Powerup_WallsApearing", [powerup_walls_appearing]),
    ("Powerup_WallsDesapearing", [powerup_walls_disappearing]),
    ("Powerup_Shake", [powerup_shake]),
    ("Powerup_Token", [powerup_token]),
    ("Powerup_GiantCoin", [powerup_giant_coin]),
    ("Powerup_PusherAttack", [powerup_pusher_attack]),
    ("Powerup_refreshingPowerupShop", [powerup_refreshing_shop]),
    ("Popup_CloseBtn", [popup_close_button]),
    ("Popup_ClaimReward", [popup_claim_reward]),
    ("Popup_Levelup", [popup_level_up]),
    ("Popup_RewardPopup", [popup_reward_popup]),
    ("PanelOpening", [panel_opening]),
    ("CoinCollect", [coin_collect]),
    ("AdsOffer", [ads_offer]),
    ("Popup_CollectableCollect", [popup_collectable_collect]),
    ("Rozerov_HitObstacles", [rozerov_hit_obstacles(0), rozerov_hit_obstacles(1), rozerov_hit_obstacles(2)]),
    ("Rozerov_CollectCoins", [rozerov_collect_coins]),
    ("Rozerov_BallRelease", [rozerov_ball_release]),
    ("Rozerov_BallHitTarget", [rozerov_ball_hit_target]),
    ("Chest_RewardOpen", [chest_reward_open]),
    ("Chest_RewardCounting_Short", [chest_counting_short]),
    ("Chest_RewardCounting_Long", [chest_counting_long]),
    ("Holes_FireBurst", [holes_fire_burst]),
]


# --- the music loop ---------------------------------------------------------------------

BEAT = 60.0 / 96.0
BAR = 4 * BEAT
CHORDS = [("C3", ("C4", "E4", "G4", "C5", "E5")),
          ("A2", ("A3", "C4", "E4", "A4", "C5")),
          ("F2", ("F3", "A3", "C4", "F4", "A4")),
          ("G2", ("G3", "B3", "D4", "G4", "B4"))]
# Which chord tone each eighth of a bar plucks; the last bar turns back towards the first.
ARPEGGIO = (0, 2, 1, 3, 4, 3, 2, 1)
LAST_ARPEGGIO = (0, 2, 1, 3, 4, 2, 3, 1)


def wrap_mix(into, sound, at):
    """Adds `sound` into the circular buffer `into` from `at` seconds: what runs past the
    end continues at the start, so the buffer is exactly one period of a seamless loop."""
    start = samples(at)
    n = len(into)
    for i, value in enumerate(sound):
        into[(start + i) % n] += value


def pad(chord, seconds):
    """A soft sustained chord: each tone a pair of slightly detuned sines with a faint
    octave, swelling in and out."""
    out = silence(seconds)
    for name in chord[:3]:
        freq = note(name)
        for detune in (0.998, 1.002):
            mix(out, tone(freq * detune, seconds, 0.1, harmonics=(1.0, 0.12), attack=0.001, release=0.001))
    return shaped(lowpass(out, 1500.0), arch(seconds, 0.3))


def quietest_zero(sound, within):
    """The sample nearest zero at a rising zero crossing in the last `within` seconds."""
    best = len(sound) - 1
    for i in range(len(sound) - samples(within), len(sound)):
        if sound[i - 1] <= 0.0 < sound[i]:
            nearest = i - 1 if -sound[i - 1] < sound[i] else i
            if abs(sound[nearest]) < abs(sound[best]):
                best = nearest
    return best


def music():
    length = BAR * len(CHORDS)
    out = [0.0] * samples(length)
    for bar, (bass, chord) in enumerate(CHORDS):
        start = bar * BAR
        last = bar == len(CHORDS) - 1
        # Each chord's pad and bass ring on into the next (the last into the first), so the
        # harmony never drops out, at the seam either.
        wrap_mix(out, pad(chord, BAR + 0.5 * BEAT), start)
        wrap_mix(out, pluck(note(bass), BAR * 1.2, 0.5, 0.9), start)
        wrap_mix(out, pluck(note(bass) * 2.0, BAR * 0.5, 0.18, 0.4), start + 2 * BEAT)
        for step, index in enumerate(LAST_ARPEGGIO if last else ARPEGGIO):
            accent = 1.0 if step % 2 == 0 else 0.75
            wrap_mix(out, pluck(note(chord[index]), 1.2, 0.3 * accent, 0.35), start + step * BEAT / 2)
    # Starts a hair before the first downbeat, where the wave crosses zero, so the first play
    # does not click; the loop stays one exact period.
    begin = quietest_zero(out, 0.03)
    out = out[begin:] + out[:begin]
    top = max(abs(v) for v in out)
    return [0.45 * v / top for v in out]


# --- files ------------------------------------------------------------------------------

def write_wav(path, sound):
    frames = bytearray()
    for value in sound:
        frames += struct.pack("<h", max(-32767, min(32767, int(round(value * 32767.0)))))
    with wave.open(str(path), "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(bytes(frames))


def describe(path, sound):
    peak = max(abs(v) for v in sound)
    rms = math.sqrt(sum(v * v for v in sound) / len(sound))
    db = lambda x: 20.0 * math.log10(x) if x > 0 else float("-inf")
    print(f"{path.name:36s} {len(sound) / RATE:5.2f} s  peak {db(peak):6.1f} dBFS  rms {db(rms):6.1f} dBFS")


def main():
    check = "--check" in sys.argv[1:]
    SOUNDS.mkdir(parents=True, exist_ok=True)
    cues = {}
    for index, (name, makers) in enumerate(CUES):
        clips = []
        for variant, make in enumerate(makers):
            clip = name if variant == 0 else f"{name}_{variant + 1}"
            # A seed per file, so changing one cue leaves every other file as it was.
            sound = make(random.Random(1000 * index + variant))
            write_wav(SOUNDS / f"{clip}.wav", sound)
            if check:
                describe(SOUNDS / f"{clip}.wav", sound)
            clips.append(f"sounds/{clip}")
        cues[name] = clips
    loop = music()
    write_wav(SOUNDS / "Music.wav", loop)
    if check:
        describe(SOUNDS / "Music.wav", loop)
    with open(SOUNDS / "cues.json", "w", encoding="utf-8") as file:
        json.dump(cues, file, indent=2)
        file.write("\n")


if __name__ == "__main__":
    main()
